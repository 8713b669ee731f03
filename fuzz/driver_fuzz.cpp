// Fuzz target: whole headless runs from generated scripts, each in a child process with a fresh home.
//
// The program keeps global state and ends through exit(), so one run per input
// cannot share this process: the child executes the sanitizer-built headless
// driver. A child that dies of a signal, stops with a sanitizer's exit status,
// reports a frozen loop or outlives its time limit aborts this process, so
// libFuzzer keeps the input. The child's coverage does not reach libFuzzer:
// inputs are judged only by the generator's own coverage.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "driver_script.h"

namespace {

constexpr int sanitizerExitStatus = 86;
std::string workFolder;

int timeLimitSeconds() {
  const char* limit = std::getenv("PIMAFLO_FUZZ_CHILD_SECONDS");
  int n = limit ? std::atoi(limit) : 0;
  return n > 0 ? n : 60;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Everything a run may touch lives under one home, made afresh for every run.
std::string freshHome() {
  std::string home = workFolder + "/home";
  std::system(("rm -rf '" + home + "'").c_str());
  for (const char* dir : {"", "/Documents", "/Documents/Pimaflo", "/Documents/Pimaflo/listes",
                          "/Documents/Pimaflo/utilisateur", "/bin"})
    mkdir((home + dir).c_str(), 0755);
  for (int i = 0; i < driverPreferenceVariants; i++)
    writeFile(home + "/prefs" + std::to_string(i) + ".txt", driverPreferencesText(i));
  writeFile(home + "/Documents/Pimaflo/listes/liste.txt", "chat\r\nchien\r\nlapin\r\nune petite phrase\r\n");
  writeFile(home + "/Documents/Pimaflo/listes/binaire.txt", std::string("\xff\xfe\x00\xd8\x01\x00\x0d\x00", 8));
  writeFile(home + "/vide.txt", "");
  // A desktop opener that opens nothing, in case a run reaches it.
  writeFile(home + "/bin/xdg-open", "#!/bin/sh\nexit 0\n");
  chmod((home + "/bin/xdg-open").c_str(), 0755);
  return home;
}

// Everything the child needs is made before fork: after it, only calls that
// allocate nothing run until execve.
struct ChildSetup {
  std::string logPath, outPath, scriptPath, envHome, envPath, asan, ubsan;
};

[[noreturn]] void runChild(ChildSetup& c) {
  int fd = open(c.logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int out = open(c.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) dup2(fd, 2);
  if (out >= 0) dup2(out, 1);
  setpgid(0, 0);
  char* env[] = {c.envHome.data(), c.envPath.data(), c.asan.data(), c.ubsan.data(), nullptr};
  char* argv[] = {(char*)PIMAFLO_HEADLESS, c.scriptPath.data(), nullptr};
  execve(PIMAFLO_HEADLESS, argv, env);
  _exit(127);
}

// Why the run failed, or "" when it ended as a run should.
std::string waitForChild(pid_t child) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds());
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(-child, SIGKILL);
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return "the run outlived its time limit";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFSIGNALED(status)) return std::string("the run died of signal ") + strsignal(WTERMSIG(status));
  int code = WEXITSTATUS(status);
  if (code == 0) return "";
  if (code == sanitizerExitStatus) return "a sanitizer stopped the run";
  if (code == 3) return "the program stopped presenting frames";
  return "the run ended with status " + std::to_string(code);
}

void printFile(const std::string& path) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) std::fprintf(stderr, "%s\n", line.c_str());
}

void reportAndAbort(const std::string& why, const std::string& script, const std::string& log) {
  std::fprintf(stderr, "fuzz_driver: %s\n---- script\n%s---- the run's standard error (tail)\n", why.c_str(),
               script.c_str());
  std::ifstream in(log);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (size_t i = lines.size() > 60 ? lines.size() - 60 : 0; i < lines.size(); i++)
    std::fprintf(stderr, "%s\n", lines[i].c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/pimaflo-fuzz-driver-XXXXXX";
  if (!mkdtemp(pattern)) return 0;
  workFolder = pattern;
  std::atexit([] { std::system(("rm -rf '" + workFolder + "'").c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (workFolder.empty()) std::abort();
  std::string home = freshHome();
  std::string script = driverScriptFromBytes(data, size, home);
  const std::string status = std::to_string(sanitizerExitStatus);
  ChildSetup c{workFolder + "/stderr.txt", workFolder + "/stdout.txt", workFolder + "/run.pfs", "HOME=" + home,
               "PATH=" + home + "/bin:/usr/bin:/bin", "ASAN_OPTIONS=detect_leaks=1:exitcode=" + status,
               "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=" + status};
  writeFile(c.scriptPath, script);
  pid_t child = fork();
  if (child < 0) return 0;
  if (child == 0) runChild(c);
  std::string why = waitForChild(child);
  if (!why.empty()) reportAndAbort(why, script, c.logPath);
  // PIMAFLO_FUZZ_SHOW=1: each run's script and what it printed, to see what inputs do.
  if (std::getenv("PIMAFLO_FUZZ_SHOW")) {
    std::fprintf(stderr, "---- script\n%s---- printed\n", script.c_str());
    printFile(c.outPath);
  }
  return 0;
}

// Helpers of the word-list tests: a scratch folder, whole-file reads and writes, UTF-8 literals as texts.
#pragma once
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/text.h"

inline Text T(const char* utf8) { return fromUtf8(utf8); }

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh folder under the temporary directory, removed with everything in it.
struct ScratchFolder {
  std::string path;
  ScratchFolder() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/pimaflo-lists-XXXXXX";
    path = mkdtemp(pattern.data()) ? pattern : "";
    chmod(path.c_str(), 0755);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    for (auto& entry : std::filesystem::recursive_directory_iterator(path, ignored)) {
      if (entry.is_directory(ignored)) chmod(entry.path().c_str(), 0755);
    }
    std::filesystem::remove_all(path, ignored);
  }
  std::string operator/(const std::string& name) const { return path + "/" + name; }
  // Names of the entries, sorted: shows stray temporary files.
  std::string listing(const std::string& sub = "") const {
    std::string folder = sub.empty() ? path : path + "/" + sub;
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    std::string out;
    for (auto& n : names) out += n + ";";
    return out;
  }
};

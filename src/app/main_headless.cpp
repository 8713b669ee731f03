// The headless driver: the whole program on an off-screen platform, run by a script.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "frame/layout.h"
#include "frame/startup.h"
#include "driver/inspect_lists.h"
#include "platform/headless/headless.h"
#include "driver/inspect.h"
#include "driver/scriptset.h"

// Scalar values are tried before list values, so a name both know prints the scalar.
static bool inspectAnything(const std::string& name, std::string& value) {
  return inspectValue(name, value) || inspectListValue(name, value);
}

// "--help" alone prints the usage and exits with 0; a wrong argument count or an unreadable script
// exits with 2. The handlers are set before startUp, which runs the whole program.
int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
    std::fprintf(stderr, "usage: pimaflo-headless SCRIPT\n");
    return argc == 2 ? 0 : 2;
  }
  if (!headlessLoadScript(argv[1])) {
    std::fprintf(stderr, "pimaflo-headless: cannot read the script %s: %s\n", argv[1], std::strerror(errno));
    return 2;
  }
  setPrintHandler(inspectAnything);
  setSetHandler(scriptSetValue);
  setPlaceHandler(areaCentre);
  return startUp();
}

// Test-only front end for the generate and count subcommands until they join pimaflo-text.
#include <cstdio>
#include <cstring>
#include "subcommands.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "generate") == 0) return runGenerate(argc - 1, argv + 1);
  if (argc >= 2 && std::strcmp(argv[1], "count") == 0) return runCount(argc - 1, argv + 1);
  std::fputs("usage: pimaflo-text-generator generate|count [OPTIONS]\n", stderr);
  return 2;
}

// Subcommands of pimaflo-text: each takes its own arguments (argv[0] is its name).
#pragma once

// Exit statuses shared by every subcommand.
constexpr int exitOk = 0;
constexpr int exitFailure = 1;  // a file could not be read or written
constexpr int exitUsage = 2;    // unknown subcommand, option or argument

int runCut(int argc, char** argv);
int runGenerate(int argc, char** argv);
int runCount(int argc, char** argv);

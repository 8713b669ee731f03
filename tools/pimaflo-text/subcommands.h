// The pimaflo-text subcommands built on the pseudo-word generator.
#pragma once

// argv[0] is the subcommand's name, the options follow. Each returns the exit status:
// 0 done, 2 for a wrong option or a label that is not in the grapheme grid.
int runGenerate(int argc, char** argv);
int runCount(int argc, char** argv);

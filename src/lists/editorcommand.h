// Starting the user's text editor on a file: the command split into words, never run through a shell.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Splits a command line at spaces and tabs; double quotes group a word and are
// dropped ("\"/opt/mon éditeur/ed\" -n" gives two words). No other character is special.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

// Starts the words of `editorCommand` with `path` added as one more argument,
// through the PATH search of posix_spawnp, without a shell and without waiting.
// The editor runs in a session of its own and is handed to init by a short-lived
// middle process (reaped here), so no zombie stays. True when the editor
// program could be started.
bool startEditor(std::string_view editorCommand, const std::string& path);

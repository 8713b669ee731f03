// Files about a child: readable by this account only, whatever the umask.
#pragma once
#include <cstdio>
#include <string>

// The line the program shows once it took other accounts' access away.
constexpr const char* tightenedRecordLine =
    "Le dossier Documents/Pimaflo et le suivi ne sont plus lisibles que par ce compte.";

// Makes `folder`, 0700, with any missing folder above it in the usual modes (a
// missing Documents is made as the desktop would make it). A folder already there
// is left as it is. True when it exists afterwards.
bool makePrivateFolder(const std::string& folder);

// Creates `path` empty and 0600 when it does not exist, so that SQLite, which gives
// its WAL, shared-memory and journal files the main file's mode, makes them 0600
// too. A file already there is left as it is. False with errno when it could not be
// made (EEXIST is no failure).
bool createPrivateFile(const std::string& path);

// Opens `path` for writing from its start, created 0600; a regular file of this
// account that is overwritten becomes 0600 too (a device or a pipe keeps its mode).
// Null with errno on failure.
FILE* openPrivateFile(const std::string& path);

// Takes group and other access off the record's folder and off the record's own
// files in it (the record, its WAL, shared memory, journals and files set aside
// under its name). Other files, files of other accounts and symbolic links are left
// alone, and so is the folder above. True when it changed a mode.
bool tightenRecordFiles(const std::string& recordPath);

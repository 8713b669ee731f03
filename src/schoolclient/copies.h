// The school-wide copy a window or a command reads: a record file beside the local
// record (in its private folder, 0600), never under /tmp, named after the process
// that asked for it, removed when read and, should that process die first, at the
// next start of the program or of pimaflo-record.
#pragma once
#include <string>

// A new copy's path beside `recordPath`, for this process ("…/.ecole-PID-N.sqlite").
std::string schoolCopyPath(const std::string& recordPath);
// Removes a copy and the files SQLite keeps beside it.
void schoolRemoveCopy(const std::string& copyPath);
// Removes the copies beside `recordPath` whose process has ended.
void schoolRemoveStaleCopies(const std::string& recordPath);

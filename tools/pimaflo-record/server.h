// pimaflo-record's school-server commands (server-init, sync) and its reading of the school-wide record.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "record/record.h"

// Runs server-init and sync, and delete-learner when a server is configured;
// false for any other command (then `status` is untouched).
bool runServerCommand(const std::string& command, const std::vector<std::string>& rest, const std::string& recordPath,
                      int& status);
// With a server configured, opens the school-wide record (unsent local series
// included) into `r` for the commands that show readings, and says so on standard
// error. False to read the local record: another command, no server, or the
// server could not be read (said).
bool openSchoolRecord(Record& r, const std::string& command, const std::string& recordPath);
// sync --follow, the program's sender (follow.cpp).
int runFollow(const std::string& recordPath);
// The program's school-wide reads (schoolread.cpp): school-learners, school-copy FILE.
int runSchoolLearners(const std::string& recordPath);
int runSchoolCopy(const std::string& recordPath, const std::string& copyPath);
// The server commands' lines of --help.
void serverUsage(FILE* out);

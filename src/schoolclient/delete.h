// A learner deleted from the school's server and from this machine, by pimaflo-record
// delete-learner as a child; the caller's window keeps drawing meanwhile.
#pragma once
#include <functional>
#include <string>

// Runs the deletion; `meanwhile` is called between waits of at most 50 ms (a window's
// loop). True when it was done; `said` then says what was deleted, else why nothing was.
bool schoolDeleteLearner(const std::string& recordPath, const std::string& name, std::string& said,
                         const std::function<void()>& meanwhile);

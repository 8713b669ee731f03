// Sample word lists that the first run writes into a new lists folder.
#pragma once
#include <string>

// When nothing exists at `folder`, makes it and writes the sample lists into
// it (UTF-8 behind a byte-order mark, CR LF line ends). An existing folder, or
// anything else at that path, is left exactly as it is. True when the lists
// were written.
bool installSampleLists(const std::string& folder);

// The save dialog of the editor and the export.
#pragma once
#include <string>

// The save dialog of the editor and the export: the path chosen, its final
// ".0" turned into ".txt"; when that makes it name another file that exists,
// the user is asked again before it is replaced ("" when cancelled or declined).
std::string askSavePath(const char* title, const std::string& folder, const std::string& fileName);

// The lines pimaflo-record writes for the program: tab-separated fields, one record a line.
//
// A field's backslash, tab, newline and carriage return are written \\, \t, \n and \r;
// nothing else is changed, so any UTF-8 name or message passes. The first field
// names the line; readers skip lines they do not know.
#pragma once
#include <string>
#include <vector>

// The fields joined into one line, escaped, with its final newline.
std::string lineOf(const std::vector<std::string>& fields);
// A line (without its newline) split into its fields, unescaped.
std::vector<std::string> lineFields(const std::string& line);

// The line format between pimaflo-record and the program: escaping and splitting.
#include "schoolclient/lines.h"

// Backslash is escaped first so a field holding it reads back unchanged. With the fields {"a" tab
// "b", "c"}, the result is a, a backslash, t, b, then a real tab, c and the newline. An empty
// vector gives only "\n".
std::string lineOf(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t f = 0; f < fields.size(); f++) {
    if (f) out += '\t';
    for (char c : fields[f]) {
      switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
      }
    }
  }
  return out + '\n';
}

// Parsing starts with one empty field, so "" gives {""}. An unknown escape keeps its letter ("\x"
// gives "x"), and a lone trailing backslash stays as a backslash.
std::vector<std::string> lineFields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < line.size(); i++) {
    char c = line[i];
    if (c == '\t') {
      fields.emplace_back();
    } else if (c == '\\' && i + 1 < line.size()) {
      char e = line[++i];
      fields.back() += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

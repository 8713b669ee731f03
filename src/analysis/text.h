// Item texts: one char32_t per character inside the program, UTF-8 only at the edges.
#pragma once
#include <string>
#include <string_view>

using Text = std::u32string;

// Decodes UTF-8; every invalid byte becomes U+FFFD. `invalidCount`, when given,
// receives the number of replaced sequences.
Text fromUtf8(std::string_view bytes, size_t* invalidCount = nullptr);
// The character that starts at byte `*at` (which must be before the end), as
// fromUtf8 decodes it, and `*at` moved past it; `broken` tells a replaced sequence.
char32_t nextUtf8Char(std::string_view bytes, size_t* at, bool* broken = nullptr);
// One byte per character (ISO-8859-1).
Text fromLatin1(std::string_view bytes);
std::string toUtf8(const Text& text);
// Appends the UTF-8 form of `text` to `out` (no new string per call).
void appendUtf8(std::string& out, std::u32string_view text);
std::string toUtf8(char32_t c);

// The composed form (NFC): a letter typed as base plus combining mark, as macOS
// and many web pages write it, becomes the one character the tables know.
Text composedText(const Text& text);

// Simple Unicode case mapping, one character to one character.
char32_t toUpperChar(char32_t c);
char32_t toLowerChar(char32_t c);
Text toUpperText(const Text& text);
Text toLowerText(const Text& text);

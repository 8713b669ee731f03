// UTF-8 edges and case mapping of item texts (GLib's Unicode tables).
#include "analysis/text.h"

#include <glib.h>

// Decodes one character: the lead byte gives the length and its payload bits, each continuation
// byte adds six more bits. For "é", C3 A9: the lead gives len 2 and c = 0x03, then (0x03 << 6) |
// 0x29 = 0xE9.
char32_t nextUtf8Char(std::string_view bytes, size_t* at, bool* broken) {
  size_t i = *at, n = bytes.size();
  unsigned char b = (unsigned char)bytes[i];
  if (broken) *broken = false;
  if (b < 0x80) {
    *at = i + 1;
    return b;
  }
  int len = 0;
  char32_t c = 0, min = 0;
  // C0 and C1 are left out as leads, since they could only start an overlong two-byte form; F5 to
  // FF are left out because they would pass U+10FFFF; all of these fall through with len 0.
  if (b >= 0xC2 && b <= 0xDF) { len = 2; c = b & 0x1F; min = 0x80; }
  else if (b >= 0xE0 && b <= 0xEF) { len = 3; c = b & 0x0F; min = 0x800; }
  else if (b >= 0xF0 && b <= 0xF4) { len = 4; c = b & 0x07; min = 0x10000; }
  // `got` counts the lead, so a bad lead consumes just itself, and a cut-short sequence consumes
  // only the continuation bytes it read, leaving the byte that broke it to start the next
  // character.
  int got = 1;
  if (len) {
    while (got < len && i + got < n && ((unsigned char)bytes[i + got] & 0xC0) == 0x80) {
      c = (c << 6) | ((unsigned char)bytes[i + got] & 0x3F);
      got++;
    }
  }
  // `min` rejects overlong three- and four-byte forms (E0 80 80 decodes to 0, below 0x800); F4 90
  // 80 80 decodes to 0x110000 and fails the upper bound; surrogates are not characters.
  if (len && got == len && c >= min && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) {
    *at = i + len;
    return c;
  }
  // A broken sequence is replaced once and decoding resumes after it.
  if (broken) *broken = true;
  *at = i + got;
  return 0xFFFD;
}

// Each character takes at least one byte, so the reserve covers the whole output. `broken` is set
// on every path of nextUtf8Char, so adding it counts the replaced sequences.
Text fromUtf8(std::string_view bytes, size_t* invalidCount) {
  Text out;
  out.reserve(bytes.size());
  size_t bad = 0;
  size_t i = 0, n = bytes.size();
  while (i < n) {
    bool broken;
    out.push_back(nextUtf8Char(bytes, &i, &broken));
    bad += broken;
  }
  if (invalidCount) *invalidCount = bad;
  return out;
}

// The cast to unsigned char keeps bytes 0x80 to 0xFF as U+0080 to U+00FF instead of sign-extending
// them.
Text fromLatin1(std::string_view bytes) {
  Text out(bytes.size(), 0);
  for (size_t i = 0; i < bytes.size(); i++) out[i] = (unsigned char)bytes[i];
  return out;
}

// Writes the shortest form for each range: surrogates become U+FFFD first, and values past
// U+10FFFF get the three replacement bytes, so the output is always well-formed UTF-8.
void appendUtf8(std::string& out, std::u32string_view text) {
  for (char32_t c : text) {
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    if (c < 0x80) {
      out.push_back((char)c);
    } else if (c < 0x800) {
      out.push_back((char)(0xC0 | (c >> 6)));
      out.push_back((char)(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back((char)(0xE0 | (c >> 12)));
      out.push_back((char)(0x80 | ((c >> 6) & 0x3F)));
      out.push_back((char)(0x80 | (c & 0x3F)));
    } else if (c <= 0x10FFFF) {
      out.push_back((char)(0xF0 | (c >> 18)));
      out.push_back((char)(0x80 | ((c >> 12) & 0x3F)));
      out.push_back((char)(0x80 | ((c >> 6) & 0x3F)));
      out.push_back((char)(0x80 | (c & 0x3F)));
    } else {
      out += "\xEF\xBF\xBD";
    }
  }
}

std::string toUtf8(char32_t c) {
  std::string out;
  appendUtf8(out, std::u32string_view(&c, 1));
  return out;
}

std::string toUtf8(const Text& text) {
  std::string out;
  out.reserve(text.size());
  appendUtf8(out, text);
  return out;
}

// GLib's mapping is only asked about valid code points; anything larger is returned unchanged.
char32_t toUpperChar(char32_t c) { return c > 0x10FFFF ? c : (char32_t)g_unichar_toupper((gunichar)c); }
char32_t toLowerChar(char32_t c) { return c > 0x10FFFF ? c : (char32_t)g_unichar_tolower((gunichar)c); }

Text toUpperText(const Text& text) {
  Text out = text;
  for (char32_t& c : out) c = toUpperChar(c);
  return out;
}

Text toLowerText(const Text& text) {
  Text out = text;
  for (char32_t& c : out) c = toLowerChar(c);
  return out;
}

// Text below U+0300 is returned as it stands, with no UTF-8 round trip through GLib.
Text composedText(const Text& text) {
  // Below U+0300 every character is its own composed form and composes with nothing before it.
  bool plain = true;
  for (char32_t c : text) plain = plain && c < 0x300;
  if (plain) return text;
  Text out;
  // GLib stops at a NUL: each stretch between NULs is composed on its own.
  for (size_t start = 0;;) {
    size_t nul = text.find(U'\0', start);
    // The piece runs to the next NUL, or to the end when none is left; the NUL itself is pushed
    // back between pieces, so the NULs keep their places.
    std::u32string_view piece = std::u32string_view(text).substr(start, nul == Text::npos ? Text::npos : nul - start);
    std::string utf8;
    appendUtf8(utf8, piece);
    gchar* composed = g_utf8_normalize(utf8.data(), (gssize)utf8.size(), G_NORMALIZE_DEFAULT_COMPOSE);
    // When GLib gives no result, the piece is kept uncomposed rather than dropped.
    if (composed) out += fromUtf8(composed);
    else out += piece;
    g_free(composed);
    if (nul == Text::npos) return out;
    out.push_back(U'\0');
    start = nul + 1;
  }
}

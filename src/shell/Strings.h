// Shift-JIS aware string helpers: character counts and byte slices.
#pragma once

#include <string>

// p[0] is a Shift-JIS lead byte and p[1] a valid trail byte.
bool IsMbsLeadPair(const char* p);
// Characters of a NUL-terminated text: a double-byte pair counts once, a newline not at all.
int MbsCharCount(const char* text);
// The first `count` characters of text (a double-byte pair counts once), the whole when shorter.
std::string MbsLeft(const std::string& text, int count);
// Cuts the string at its first NUL byte; the new length in bytes.
int StringGetLength(std::string& text);
// Bytes from start, at most count of them (a negative start shortens count; a count past the
// end, or negative, takes the rest; a start past the end or a count of 0 gives "").
std::string StringMid(const std::string& text, int start, int count);

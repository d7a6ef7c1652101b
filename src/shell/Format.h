// printf-style formatting into a std::string of whatever length the text needs.
#pragma once

#include <cstdarg>
#include <string>

// The whole formatted text: callers never meet a fixed buffer that a long path could overrun.
std::string FormatV(const char* format, va_list args);
// Appends the formatted text to text, however long: a fixed buffer would cut a long path short
// or overrun.
void AppendFormat(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

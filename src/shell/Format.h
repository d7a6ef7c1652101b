// printf-style formatting into a std::string of whatever length the text needs.
#pragma once

#include <cstdarg>
#include <string>

// The whole formatted text: callers never meet a fixed buffer that a long path could overrun.
std::string FormatV(const char* format, va_list args);

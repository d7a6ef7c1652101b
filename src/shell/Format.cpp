// printf-style formatting into a std::string.
#include "shell/Format.h"

#include <cstdio>

// Formats into a stack buffer first and goes to the heap only for longer text; a formatting error
// gives an empty string.
std::string FormatV(const char* format, va_list args) {
  char small[512];
  va_list copy;
  // The first pass uses up the copy, leaving args fresh for the second.
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return {};
  // n leaves out the terminator: 511 characters fit, 512 need the second pass.
  if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

void AppendFormat(std::string& text, const char* format, ...) {
  va_list args;
  va_start(args, format);
  text += FormatV(format, args);
  va_end(args);
}

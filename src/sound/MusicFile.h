// The extension of a music file name: what follows its last point.
#pragma once

#include <cstring>
#include <string_view>

// Empty when the name has no point.
inline std::string_view FileExtension(const char* file) {
  const char* dot = file ? std::strrchr(file, '.') : nullptr;
  return dot ? std::string_view(dot + 1) : std::string_view();
}

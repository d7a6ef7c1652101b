// Path helpers on Shift-JIS paths.
#include "shell/Paths.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/Path.h"
#include "platform/Sjis.h"
#include "shell/Strings.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Index of the last separator that is a character of its own among the first `limit` bytes.
std::size_t LastSeparator(const char* path, std::size_t limit) {
  std::size_t last = std::string::npos;
  for (std::size_t i = 0; i < limit && path[i];) {
    if (IsMbsLeadPair(path + i)) {
      i += 2;
      continue;
    }
    if (IsSeparator(path[i])) last = i;
    ++i;
  }
  return last;
}

// Index of the '.' starting the extension of the file name, npos when it has none.
std::size_t ExtensionDot(const std::string& path) {
  std::size_t sep = LastSeparator(path.c_str(), path.size());
  std::size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
  std::size_t dot = path.rfind('.');
  return dot == std::string::npos || dot < nameStart ? std::string::npos : dot;
}

std::string CurrentDir() {
  char buf[4096];
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

bool IsAbsolute(const std::string& path) {
  return (!path.empty() && IsSeparator(path[0])) || (path.size() >= 2 && path[1] == ':');
}

}  // namespace

int MakeRelativePathStr(std::string& path) {
  if (!IsAbsolute(path)) return 1;
  std::string cwd = CurrentDir();
  if (cwd.empty() || path[0] != '/') return 0;
  if (path == cwd) {
    path = ".";
    return 1;
  }
  std::string prefix = cwd == "/" ? cwd : cwd + '/';
  if (path.compare(0, prefix.size(), prefix) != 0) return 0;
  path.erase(0, prefix.size());
  return 1;
}

int HostPathToDataPath(std::string& path) {
  std::string relative = path;
  if (relative.empty() || !MakeRelativePathStr(relative) || relative == "." || relative == ".." ||
      relative.compare(0, 3, "../") == 0)
    return 0;
  const std::string sjis = plat::Utf8ToSjis(relative);
  std::string back;
  if (plat::SjisToUtf8Strict(sjis, back) && back == relative) {
    relative = sjis;
    // Only separator bytes: a trail byte of the value of '/' does not exist in Shift-JIS.
    for (char& c : relative)
      if (c == '/') c = '\\';
  }
  path = relative;
  return 1;
}

void HostPathToChosenPath(std::string& path) {
  if (HostPathToDataPath(path)) return;
  // Shift-JIS only when it reads back as this very name, and not also as another UTF-8 one: the
  // resolver takes text that is valid UTF-8 as the host's own spelling.
  std::string sjis, back;
  if (plat::Utf8ToSjisStrict(path, sjis) && plat::SjisToUtf8Strict(sjis, back) && back == path &&
      (sjis == path || !plat::IsValidUtf8(sjis)))
    path = sjis;
}

int MakeFullPathStr(std::string& path) {
  if (IsAbsolute(path)) return 1;
  std::string cwd = CurrentDir();
  if (cwd.empty()) return 0;
  path = (cwd == "/" ? cwd : cwd + '/') + path;
  return 1;
}

void StripDir(char* path) {
  std::size_t len = std::strlen(path);
  if (len < 2) return;
  std::size_t sep = LastSeparator(path, len - 1);
  if (sep != std::string::npos) std::memmove(path, path + sep + 1, len - sep);
}

std::string StripDirStr(const std::string& path) {
  std::vector<char> buffer(path.begin(), path.end());
  buffer.push_back('\0');
  StripDir(buffer.data());
  return buffer.data();
}

int ChangeExtStr(std::string& dst, const std::string& src, const char* ext) {
  dst = src;
  std::size_t dot = ExtensionDot(dst);
  if (dot == std::string::npos) return 0;
  if (ext)
    dst.replace(dot + 1, std::string::npos, ext);
  else
    dst.erase(dot);
  return 1;
}

int RemoveExt(char* path) {
  std::size_t dot = ExtensionDot(path);
  if (dot == std::string::npos) return 0;
  path[dot] = '\0';
  return 1;
}

int RemoveExtStr(std::string& path) {
  std::size_t dot = ExtensionDot(path);
  if (dot == std::string::npos) return 0;
  path.erase(dot);
  return 1;
}

int GetExtStr(std::string& dst, const std::string& path) {
  std::size_t dot = ExtensionDot(path);
  if (dot == std::string::npos) return 0;
  dst = path.substr(dot + 1);
  return 1;
}

int MakeNumberedCopyNameStr(std::string& dst, const std::string& src, int n) {
  std::size_t dot = ExtensionDot(src);
  if (dot == std::string::npos) return 0;
  dst = src.substr(0, dot) + " (" + std::to_string(n) + ")." + src.substr(dot + 1);
  return 1;
}

int FindLastNumberedFileStr(std::string& out, const std::string& name, const std::string& ext) {
  std::string base;
  ChangeExtStr(base, name, ext.c_str());
  for (int n = 999; n >= 0; --n) {
    char suffix[16];  // room for any int, though n has three digits
    std::snprintf(suffix, sizeof suffix, "_%d%d%d", n / 100, n / 10 % 10, n % 10);
    std::string candidate = base + suffix;
    if (plat::FileExists(candidate)) {
      out = candidate;
      return 1;
    }
  }
  return 0;
}

// Path helpers on the data's Shift-JIS paths: folders, extensions, numbered names.
// Separators are '\' (as in the data) or '/'; a '\' that is the trail byte of a double-byte
// character never counts as one. Functions return 1 on success and 0 on failure.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

// Absolute path inside the working folder -> relative; a relative path stays. Fails (path
// unchanged) for a path outside the working folder or on a drive.
int MakeRelativePathStr(std::string& path);
// A host path (UTF-8, '/') chosen in a file dialog -> the data's form: relative to the working
// folder, Shift-JIS, '\' separators. A name Shift-JIS cannot hold stays UTF-8 ('/' kept), which
// the path resolver also finds. Fails (path unchanged) for a path outside the working folder.
int HostPathToDataPath(std::string& path);
// A host path the player chose in a file dialog -> the form the program keeps it in: inside the
// working folder the data path HostPathToDataPath gives; outside it the absolute path, in
// Shift-JIS (as messages and the run log show names) when the name converts both ways, else as
// the host spells it, '/' separators kept. Opened with plat::PathScope::Anywhere.
void HostPathToChosenPath(std::string& path);
// Relative path -> absolute host path against the working folder; an absolute path stays.
int MakeFullPathStr(std::string& path);
// Removes everything up to and including the last separator (the last byte is not examined).
void StripDir(char* path);
// The same on a copy: the file name of path.
std::string StripDirStr(const std::string& path);
// dst := src with the extension replaced by ext (or cut off when ext is null). Without an
// extension: 0, and dst is a plain copy. Only the last path component can hold the extension.
int ChangeExtStr(std::string& dst, const std::string& src, const char* ext);
// Cuts the last extension off; 0 when there is none.
int RemoveExt(char* path);
int RemoveExtStr(std::string& path);
// dst := the text after the last '.' of the file name; 0 when there is none.
int GetExtStr(std::string& dst, const std::string& path);
// "%s (%d).%s" from the name without its extension, n and the extension; 0 without extension.
int MakeNumberedCopyNameStr(std::string& dst, const std::string& src, int n);
// The existing file "<name with ext>_NNN" with the highest NNN (999 down to 000); 0 when none
// exists (out unchanged).
int FindLastNumberedFileStr(std::string& out, const std::string& name, const std::string& ext);

namespace detail {
// Copies s into a fixed buffer when it fits; false (buffer unchanged) otherwise.
inline bool CopyOut(char* dst, std::size_t size, const std::string& s) {
  if (s.size() >= size) return false;
  std::memcpy(dst, s.c_str(), s.size() + 1);
  return true;
}
}  // namespace detail

// Fixed-buffer forms as the callers' 260- and 32-byte buffers use them; a result that does not
// fit the buffer fails instead of overrunning it.
template <std::size_t N>
int MakeRelativePath(char (&path)[N]) {
  std::string s = path;
  return MakeRelativePathStr(s) && detail::CopyOut(path, N, s);
}
template <std::size_t N>
int MakeFullPath(char (&path)[N]) {
  std::string s = path;
  return MakeFullPathStr(s) && detail::CopyOut(path, N, s);
}
template <std::size_t N>
int ChangeExt(char (&dst)[N], const char* src, const char* ext) {
  std::string s;
  int result = ChangeExtStr(s, src, ext);
  return detail::CopyOut(dst, N, s) ? result : 0;
}
template <std::size_t N>
int GetExt(char (&dst)[N], const char* path) {
  std::string s;
  return GetExtStr(s, path) && detail::CopyOut(dst, N, s);
}
template <std::size_t N>
int MakeNumberedCopyName(char (&dst)[N], const char* src, int n) {
  std::string s;
  return MakeNumberedCopyNameStr(s, src, n) && detail::CopyOut(dst, N, s);
}
template <std::size_t N>
int FindLastNumberedFile(char (&out)[N], const char* name, const char* ext) {
  std::string s;
  return FindLastNumberedFileStr(s, name, ext) && detail::CopyOut(out, N, s);
}

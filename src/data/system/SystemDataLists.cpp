// The byte and string lists of the system data's records.
#include "data/system/SystemDataLists.h"

#include <cstdint>
#include <cstring>

namespace {

// int32 L = length + 1, then (when L is not 1) the text and its NUL.
bool LoadListString(std::string& text, cDataFile& file) {
  std::int32_t length = 0;
  if (!file.ReadInt(length)) return false;
  // The stored length counts the NUL, so even an empty text has 1.
  if (length < 1) return file.Fail("string length below 1");
  // An empty text has no bytes after its length; taking one here would eat into the next value.
  if (length == 1) {
    text.clear();
    return true;
  }
  const BYTE* bytes = file.Take(static_cast<std::size_t>(length));
  if (!bytes) return false;
  // The search stays within the taken bytes. Text ends at the first NUL, though all `length` bytes
  // are consumed: "ab", NUL, "c", NUL with length 5 gives "ab".
  const void* nul = std::memchr(bytes, 0, static_cast<std::size_t>(length));
  if (!nul) return file.Fail("string without its terminating NUL");
  text.assign(reinterpret_cast<const char*>(bytes), static_cast<const BYTE*>(nul) - bytes);
  return true;
}

void SaveListString(const std::string& text, cDataFile& file) {
  // Measured up to the first NUL, not by size(), so the length matches what loading gives back.
  const std::size_t length = std::strlen(text.c_str());
  file.WriteInt(static_cast<std::int32_t>(length + 1));
  // "abc" becomes the length 4 and four bytes; an empty text is the length 1 alone.
  if (length) file.Write(text.c_str(), length + 1);
}

}  // namespace

bool LoadByteList(std::vector<BYTE>& list, cDataFile& file) {
  std::int32_t count = 0;
  if (!file.ReadInt(count)) return false;
  // A saved empty list therefore does not empty the target when loaded.
  if (count < 1) return true;
  const BYTE* bytes = file.Take(static_cast<std::size_t>(count));
  if (!bytes) return file.Fail("byte list longer than the rest of the file");
  list.assign(bytes, bytes + count);
  return true;
}

void SaveByteList(const std::vector<BYTE>& list, cDataFile& file) {
  file.WriteInt(static_cast<std::int32_t>(list.size()));
  if (!list.empty()) file.Write(list.data(), list.size());
}

bool LoadStringList(std::vector<std::string>& list, cDataFile& file) {
  std::int32_t count = 0;
  if (!file.ReadInt(count)) return false;
  if (count < 0) return file.Fail("negative string count");
  // Every string takes at least its four length bytes.
  if (static_cast<std::size_t>(count) > file.Remaining() / 4) return file.Fail("string count beyond the file");
  // Unlike in LoadByteList, a count of 0 empties the list.
  list.assign(static_cast<std::size_t>(count), std::string());
  for (std::string& text : list)
    if (!LoadListString(text, file)) return false;
  return true;
}

void SaveStringList(const std::vector<std::string>& list, cDataFile& file) {
  file.WriteInt(static_cast<std::int32_t>(list.size()));
  for (const std::string& text : list) SaveListString(text, file);
}

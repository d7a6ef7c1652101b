// A file's bytes mapped read-only into memory, so that a reader seeking about in a large file
// (a font library loading glyphs) makes no system call per read.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace plat {

class MappedFile {
 public:
  // Null when the file cannot be opened or mapped, or is empty.
  static std::shared_ptr<const MappedFile> Open(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const void* Data() const { return m_lpData; }
  std::size_t Size() const { return m_nSize; }

 private:
  MappedFile(void* data, std::size_t size) : m_lpData(data), m_nSize(size) {}
  void* m_lpData;
  std::size_t m_nSize;
};

}  // namespace plat

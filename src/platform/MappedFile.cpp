// Read-only file mappings through mmap; the descriptor is closed once the mapping exists.
#include "platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

// Maps a whole regular file read-only and hands it out under shared ownership; the last owner to
// let go unmaps it, so pointers from Data must not outlive that.
std::shared_ptr<const MappedFile> MappedFile::Open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  void* data = MAP_FAILED;
  // mmap refuses a zero length; a skipped mapping leaves MAP_FAILED for the check below.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    data = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (data == MAP_FAILED) return nullptr;
  return std::shared_ptr<const MappedFile>(new MappedFile(data, static_cast<std::size_t>(st.st_size)));
}

MappedFile::~MappedFile() { ::munmap(m_lpData, m_nSize); }

}  // namespace plat

// The lock file: flock for ownership, the owner's pid as its content, /proc/locks to check it.
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Clock.h"

namespace plat {

namespace {

// The pid holding a flock on the file (device, inode), from /proc/locks; 0 when none is listed.
int LockOwnerFromProc(dev_t dev, ino_t ino) {
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream in(line);
    std::string id, kind, mode, access, where;
    long pid = 0;
    if (!(in >> id >> kind)) continue;
    if (kind == "->") in >> kind;  // a waiting lock
    if (!(in >> mode >> access >> pid >> where) || kind != "FLOCK") continue;
    unsigned maj = 0, min = 0;
    unsigned long long inode = 0;
    if (std::sscanf(where.c_str(), "%x:%x:%llu", &maj, &min, &inode) != 3) continue;
    if (inode == ino && makedev(maj, min) == dev) return static_cast<int>(pid);
  }
  return 0;
}

int ReadPid(int fd) {
  char buf[32] = {};
  ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return 0;
  char* end = nullptr;
  long pid = std::strtol(buf, &end, 10);
  return (pid > 0 && pid < (1L << 22) && (*end == '\n' || *end == '\0')) ? static_cast<int>(pid) : 0;
}

}  // namespace

InstanceLock::Result InstanceLock::Acquire(const std::string& path) {
  Release();
  path_ = path;
  holder_ = 0;
  // The copy before removes the file as it ends: a lock taken on a file that lost its name
  // meanwhile guards nothing, and the name is opened again (a few times at most, should copies
  // keep ending under it).
  for (int attempt = 0; attempt < 8; ++attempt) {
    bool renamed = false;
    const Result result = TryAcquire(renamed);
    if (!renamed) return result;
  }
  return Result::kUnavailable;
}

InstanceLock::Result InstanceLock::TryAcquire(bool& renamed) {
  // Not followed through a link, and only a plain file: writing our pid into whatever a game
  // folder's "lock file" points at would destroy that file.
  int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return Result::kUnavailable;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return Result::kUnavailable;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    struct stat named;
    if (lstat(path_.c_str(), &named) != 0 || named.st_dev != st.st_dev || named.st_ino != st.st_ino) {
      close(fd);
      renamed = true;
      return Result::kUnavailable;
    }
    // A file that holds something other than a pid is not a lock file of ours: left as it is.
    char first = 0;
    if (pread(fd, &first, 1, 0) == 1 && ReadPid(fd) == 0) {
      close(fd);
      return Result::kUnavailable;
    }
    std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
      close(fd);
      return Result::kUnavailable;
    }
    fd_ = fd;
    return Result::kOwned;
  }
  if (errno != EWOULDBLOCK) {
    close(fd);
    return Result::kUnavailable;
  }
  int named = ReadPid(fd);
  if (named && LockOwnerFromProc(st.st_dev, st.st_ino) == named) holder_ = named;
  close(fd);
  return Result::kHeld;
}

bool InstanceLock::EndHolder(int waitMs) {
  if (holder_ <= 0 || holder_ == getpid()) return true;
  if (kill(holder_, SIGKILL) != 0 && errno == EPERM) return false;
  std::uint32_t start = TimeGetTime();
  while (Acquire(path_) == Result::kHeld && TimeGetTime() - start < static_cast<std::uint32_t>(waitMs)) Sleep(5);
  return true;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  // Removed while still locked, and only when the name is still our file: a copy that opened it
  // meanwhile finds the name gone once it gets the lock, and opens the name afresh.
  struct stat own, named;
  if (fstat(fd_, &own) == 0 && lstat(path_.c_str(), &named) == 0 && own.st_dev == named.st_dev &&
      own.st_ino == named.st_ino)
    unlink(path_.c_str());
  close(fd_);  // closing drops the flock
  fd_ = -1;
}

}  // namespace plat

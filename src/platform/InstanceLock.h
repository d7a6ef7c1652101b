// The single-instance lock: a lock file in the working folder held (flock) by the running copy.
#pragma once

#include <string>

namespace plat {

class InstanceLock {
 public:
  enum class Result { kOwned, kHeld, kUnavailable };

  InstanceLock() = default;
  ~InstanceLock() { Release(); }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Tries once to take the lock and write this process's id into the file. kHeld when another
  // copy holds it (HolderPid tells which), kUnavailable when the file cannot be opened or is
  // not a lock file (a link, not a plain file, or holding something other than a pid).
  Result Acquire(const std::string& path);
  // The holder's process id when the file names the process that really holds the lock;
  // 0 when that cannot be told (a lock file that is not ours).
  int HolderPid() const { return holder_; }
  bool Owned() const { return fd_ >= 0; }
  // Ends the holder (SIGKILL) and takes the lock once it is gone, waiting at most waitMs.
  // False only when the holder may not be ended (another user's process).
  bool EndHolder(int waitMs);
  // Gives the lock up and removes the file, so a clean exit leaves no lock file behind. A file
  // left by a crash (holding a dead pid, locked by nobody) is taken over by the next Acquire.
  void Release();

 private:
  // One try on the file now under the name; `renamed` when the file locked was no longer it.
  Result TryAcquire(bool& renamed);

  std::string path_;
  int fd_ = -1;
  int holder_ = 0;
};

}  // namespace plat

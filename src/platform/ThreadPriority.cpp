// The scheduling priority of the program's threads, kept from falling below the program's own: the
// system call that sets a priority is served here for the whole program, its libraries included.
#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace {

// The process's nice value when the floor was set; kNoFloor before.
constexpr int kNoFloor = 100;
std::atomic<int> g_floor{kNoFloor};

bool IsThreadOfThisProcess(id_t who) {
  return who == 0 || access(("/proc/self/task/" + std::to_string(who)).c_str(), F_OK) == 0;
}

}  // namespace

namespace plat {

void KeepThreadsAtTheProgramsPriority() {
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, 0);
  if (errno == 0) g_floor = nice;
}

}  // namespace plat

extern "C" int setpriority(__priority_which_t which, id_t who, int prio) noexcept {
  const int floor = g_floor;
  if (which == PRIO_PROCESS && prio > floor && floor != kNoFloor && IsThreadOfThisProcess(who)) prio = floor;
  return static_cast<int>(syscall(SYS_setpriority, which, who, prio));
}

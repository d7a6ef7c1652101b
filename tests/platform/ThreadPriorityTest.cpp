// A thread given a lower priority than the program's own, by a library, keeps the program's.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "platform/ThreadPriority.h"

namespace {

int ThreadNice() {
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
  return errno == 0 ? nice : -100;
}

// The audio library gives its watcher of sound devices the lowest priority there is; its own
// threads of the highest it asks for are left as they are. Each in a process of its own, as the
// floor holds for the whole process.
TEST(ThreadPriority, ALibrarysLowestLeavesTheThreadAtTheProgramsOwn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const int own = ThreadNice();
        plat::KeepThreadsAtTheProgramsPriority();
        int low = -100;
        int normal = -100;
        std::thread([&] {
          SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
          low = ThreadNice();
          SDL_SetThreadPriority(SDL_THREAD_PRIORITY_NORMAL);
          normal = ThreadNice();
        }).join();
        std::_Exit(low == own && normal <= own ? 0 : 20 + low);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace

// Worker threads: what a thread the player makes inherits of the process's signals.
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <thread>

#include "platform/Thread.h"

namespace {

sigset_t g_workerMask;

unsigned ReadMask(void*) {
  pthread_sigmask(SIG_BLOCK, nullptr, &g_workerMask);
  return 0;
}

}  // namespace

// A request to end the process is never handed to a worker, which may end before its handler
// runs: a thread of StartThread, and one made while WorkerSignalsBlocked lives, start with the
// requests blocked, and the thread that made them keeps taking them.
TEST(Thread, AWorkerLeavesTheRequestsToEndTheProcessToTheThreadsThatOutliveIt) {
  const struct {
    const char* how;
    std::function<void()> make;
  } makers[] = {
      {"StartThread",
       [] {
         plat::ThreadHandle worker = plat::StartThread(ReadMask, nullptr, "mask");
         ASSERT_TRUE(worker);
         ASSERT_TRUE(plat::WaitThreadFinished(worker, 10000));
         plat::ReleaseThread(worker);
       }},
      {"a thread made under WorkerSignalsBlocked",
       [] {
         std::thread worker;
         {
           plat::WorkerSignalsBlocked blocked;
           worker = std::thread(ReadMask, nullptr);
         }
         worker.join();
       }},
  };
  for (const auto& maker : makers) {
    SCOPED_TRACE(maker.how);
    sigemptyset(&g_workerMask);
    sigset_t before, after;
    pthread_sigmask(SIG_BLOCK, nullptr, &before);
    maker.make();
    pthread_sigmask(SIG_BLOCK, nullptr, &after);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
      EXPECT_TRUE(sigismember(&g_workerMask, signal)) << signal;
      EXPECT_EQ(sigismember(&after, signal), sigismember(&before, signal)) << signal;
    }
    EXPECT_FALSE(sigismember(&g_workerMask, SIGUSR1));
  }
}

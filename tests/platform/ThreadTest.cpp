// Worker threads: what a thread started by StartThread inherits of the process's signals.
#include <gtest/gtest.h>
#include <signal.h>

#include "platform/Thread.h"

namespace {

sigset_t g_workerMask;

unsigned ReadMask(void*) {
  pthread_sigmask(SIG_BLOCK, nullptr, &g_workerMask);
  return 0;
}

}  // namespace

// A request to end the process is never handed to a worker, which may end before its handler
// runs; the thread that starts it keeps taking them.
TEST(Thread, AWorkerLeavesTheRequestsToEndTheProcessToTheThreadsThatOutliveIt) {
  sigset_t before, after;
  pthread_sigmask(SIG_BLOCK, nullptr, &before);
  plat::ThreadHandle worker = plat::StartThread(ReadMask, nullptr, "mask");
  ASSERT_TRUE(worker);
  ASSERT_TRUE(plat::WaitThreadFinished(worker, 10000));
  plat::ReleaseThread(worker);
  pthread_sigmask(SIG_BLOCK, nullptr, &after);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    EXPECT_TRUE(sigismember(&g_workerMask, signal)) << signal;
    EXPECT_EQ(sigismember(&after, signal), sigismember(&before, signal)) << signal;
  }
  EXPECT_FALSE(sigismember(&g_workerMask, SIGUSR1));
}

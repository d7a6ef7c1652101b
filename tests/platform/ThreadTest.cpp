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
// runs: a thread of StartThread or StartWorker, and one made while WorkerSignalsBlocked lives,
// start with the requests blocked, and the thread that made them keeps taking them. The making
// thread takes them when the check starts, so a worker blocking them got that from its maker.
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
      {"StartWorker", [] { plat::StartWorker("mask", [] { ReadMask(nullptr); }).join(); }},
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
  sigset_t ending, saved;
  sigemptyset(&ending);
  for (int signal : plat::kEndRequestSignals) sigaddset(&ending, signal);
  ASSERT_EQ(pthread_sigmask(SIG_UNBLOCK, &ending, &saved), 0);
  for (const auto& maker : makers) {
    SCOPED_TRACE(maker.how);
    sigemptyset(&g_workerMask);
    maker.make();
    sigset_t after;
    pthread_sigmask(SIG_BLOCK, nullptr, &after);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
      EXPECT_FALSE(sigismember(&after, signal)) << signal;
      EXPECT_TRUE(sigismember(&g_workerMask, signal)) << signal;
    }
    EXPECT_FALSE(sigismember(&g_workerMask, SIGUSR1));
  }
  pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}

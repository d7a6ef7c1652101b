// cThread: start handshake, cooperative suspension, and the polled exit of obedient and deaf threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/window/Message.h"
#include "shell/Report.h"
#include "shell/WorkerThreads.h"
#include "support/FakeClock.h"
#include "support/ScratchDir.h"

namespace {

std::atomic<int> g_handled{0};

// A message-driven worker as GameLoop is: returns on WM_QUIT, waits when idle.
unsigned Obedient(void*) {
  plat::MSG msg;
  for (;;) {
    if (plat::PeekMessage(msg)) {
      if (msg.message == WM_QUIT) return 1;
      if (msg.message != WMU_THREADSTART) ++g_handled;
      continue;
    }
    plat::WaitMessage();
  }
}

std::atomic<bool> g_deafRelease{false};
std::atomic<bool> g_deafDone{false};
unsigned Deaf(void*) {
  while (!g_deafRelease) std::this_thread::yield();
  g_deafDone = true;
  return 0;
}

unsigned EndsAtOnce(void*) { return 0; }

TEST(Thread, HandshakeReturnsOnceTheThreadCanReceive) {
  g_handled = 0;
  cThread t;
  ASSERT_EQ(t.Create(Obedient, nullptr), 1);
  StartHandshake(t);
  // The queue exists now: the very next post is taken, and the handshake itself was dropped.
  ASSERT_TRUE(plat::PostThreadMessage(t.m_dwThreadId, WM_USER, 0, 0));
  while (g_handled == 0) std::this_thread::yield();
  t.Exit();
  EXPECT_EQ(g_handled.load(), 1);

  // A thread that ends before making its queue must not keep its starter posting for ever.
  cThread quick;
  ASSERT_EQ(quick.Create(EndsAtOnce, nullptr), 1);
  StartHandshake(quick);
  quick.Wait();
  EXPECT_EQ(quick.Handle(), nullptr);
}

TEST(Thread, ExitResumesATwiceSuspendedThreadSoItSeesItsQuit) {
  g_handled = 0;
  cThread t;
  ASSERT_EQ(t.Create(Obedient, nullptr), 1);
  StartHandshake(t);
  EXPECT_EQ(t.Suspend(), 1);
  EXPECT_EQ(t.Suspend(), 1);
  plat::PostThreadMessage(t.m_dwThreadId, WM_USER, 0, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  EXPECT_EQ(g_handled.load(), 0);  // parked at its safe point, not handling messages
  t.Exit();
  EXPECT_EQ(t.Handle(), nullptr);
  t.Exit();  // nothing left to stop
  EXPECT_EQ(t.Resume(), 1);
}

TEST(Thread, ResumedThreadGoesOn) {
  g_handled = 0;
  cThread t;
  ASSERT_EQ(t.Create(Obedient, nullptr), 1);
  StartHandshake(t);
  t.Suspend();
  t.Resume();
  plat::PostThreadMessage(t.m_dwThreadId, WM_USER, 0, 0);
  while (g_handled == 0) std::this_thread::yield();
  t.Exit();
}

// A thread that neither reads its queue nor looks at its stop request is waited for as long as a
// slow loading step may take, then left running and reported.
TEST(Thread, DeafThreadIsWaitedForThenLoggedAndLeft) {
  ScratchDir dir;
  ASSERT_TRUE(ReportOpen("Report_Game.txt"));
  g_deafRelease = false;
  g_deafDone = false;
  cThread t;
  ASSERT_EQ(t.Create(Deaf, nullptr), 1);
  {
    ScopedFakeClock clock;  // the 1 ms polls cost no real time
    EXPECT_FALSE(t.Exit());
    EXPECT_EQ(clock.now(), cThread::kExitWaitMs);
  }
  EXPECT_EQ(t.Handle(), nullptr);
  EXPECT_EQ(ScratchDir::Read("Report_Game.txt"),
            "thread " + std::to_string(t.m_dwThreadId) + " did not end; left running\n");
  g_deafRelease = true;
  while (!g_deafDone) std::this_thread::yield();
}

std::atomic<bool> g_stopSeen{false};
// A long step that looks at its stop request between its parts, reading no messages meanwhile.
unsigned LongStep(void*) {
  while (!plat::IsStopRequested()) std::this_thread::yield();
  g_stopSeen = true;
  return 0;
}

TEST(Thread, ExitAsksALongStepToStopAndWaitsForItsEnd) {
  g_stopSeen = false;
  EXPECT_FALSE(plat::IsStopRequested()) << "a thread nobody started is never asked";
  cThread t;
  ASSERT_EQ(t.Create(LongStep, nullptr), 1);
  EXPECT_TRUE(t.Exit());
  EXPECT_TRUE(g_stopSeen);
  EXPECT_EQ(t.Handle(), nullptr);
}

TEST(Thread, CloseAndStarterStoppingOneThreadAtOnceBothReturn) {
  // The close path ends a thread while the thread that started it waits for it. Many rounds,
  // since the two meet at a different moment each time.
  for (int round = 0; round < 100; ++round) {
    cThread t;
    ASSERT_EQ(t.Create(Obedient, nullptr), 1);
    StartHandshake(t);
    std::thread starter([&t] { t.Wait(); });
    t.Exit();
    starter.join();
    EXPECT_EQ(t.Handle(), nullptr);
  }
}

TEST(Thread, AStarterKeepsTheHandleItMadeWhileACloseEmptiesTheObject) {
  // The stage loader's start on the game thread meets the close on the main thread, which reads
  // and empties the same object as often as it comes: the starter still waits on the thread it
  // made, never on none (which would let its job go while the thread runs). The thread checker
  // watches every read of the object's handle.
  g_deafRelease = true;
  cThread t;
  for (int round = 0; round < 100; ++round) {
    std::atomic<bool> started{false};
    plat::ThreadHandle made;
    std::thread starter([&] {
      t.Create(Deaf, nullptr, &made);
      started = true;
    });
    while (!started) t.Exit();
    starter.join();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(plat::WaitThreadFinished(made, 10000));
    t.Exit();
    EXPECT_EQ(t.Handle(), nullptr);
  }
}

TEST(Thread, WaitBlocksOnTheEndWithoutMovingTheClock) {
  // Every sleep moves a test's clock, which paces frames: the waiter must not sleep.
  ScopedFakeClock clock(500);
  g_deafRelease = false;
  cThread t;
  ASSERT_EQ(t.Create(Deaf, nullptr), 1);
  std::thread releaser([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    g_deafRelease = true;
  });
  t.Wait();
  releaser.join();
  EXPECT_TRUE(g_deafDone.load());
  EXPECT_EQ(clock.now(), 500u);
}

std::atomic<bool> g_innerStarted{false};
// A thread that starts a drawing thread of its own, as the game thread starts one for a wait, and
// blocks until it ends. The close never hears of that thread.
unsigned StartsAndAwaitsAnother(void*) {
  cThread inner;
  if (!inner.Create(Obedient, nullptr)) return 0;
  g_innerStarted = true;
  inner.Wait();
  return 1;
}

TEST(Thread, AWaiterAskedToStopAsksTheThreadItAwaits) {
  g_innerStarted = false;
  cThread t;
  ASSERT_EQ(t.Create(StartsAndAwaitsAnother, nullptr), 1);
  // A thread that could not start the inner one has ended: nothing will start it any more.
  while (!g_innerStarted && !plat::IsThreadFinished(t.Handle())) std::this_thread::yield();
  ASSERT_TRUE(g_innerStarted) << "the inner thread was not started";
  // Ended by the request passed on, well within the limit; left running without it.
  EXPECT_TRUE(t.Exit(5000));
  EXPECT_EQ(t.Handle(), nullptr);
}

TEST(Thread, WaitEmptiesTheObjectForANewStart) {
  g_deafRelease = true;
  cThread t;
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(t.Create(Deaf, nullptr), 1);
    t.Wait();
    EXPECT_EQ(t.Handle(), nullptr);
  }
}

}  // namespace

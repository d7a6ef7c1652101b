// Message queues: posting, thread posts, cross-thread sends, WM_QUIT and window lifetime.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Thread.h"
#include "platform/window/Message.h"

namespace {

// Counts WM_DESTROY across all the tests of this program, so a test that checks an exact number
// sets it to zero first. Atomic, because EchoProc runs on whichever thread owns the window.
std::atomic<int> g_destroyed{0};
std::atomic<DWORD> g_procThread{0};

// The answer to WM_USER mixes both parameters, so a right result shows that both came through: 20
// and 2 give 20 * 2 + 2 = 42. WM_DESTROY is counted and still goes on to the default procedure.
LRESULT EchoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  g_procThread = plat::GetCurrentThreadId();
  if (message == WM_DESTROY) ++g_destroyed;
  if (message == WM_USER) return static_cast<LRESULT>(wParam * 2 + lParam);
  return plat::DefWindowProc(window, message, wParam, lParam);
}

// Takes messages until `done` holds, running sent ones as a message loop does.
template <class Pred>
void PumpUntil(Pred done) {
  plat::MSG msg;
  while (!done()) {
    while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
    // Polls instead of waiting for a message: `done` is set by a plain store in another thread,
    // which puts nothing in this queue to end a wait.
    std::this_thread::yield();
  }
}

TEST(Message, PostedMessagesArriveInOrderThenQuit) {
  HWND w = plat::CreateWindow(EchoProc);
  for (WPARAM i = 0; i < 5; ++i) ASSERT_TRUE(plat::PostMessage(w, WM_USER + 1, i, 0));
  plat::PostQuitMessage(7);
  ASSERT_TRUE(plat::PostMessage(w, WM_USER + 1, 5, 0));  // posted after the quit: still first
  plat::MSG msg;
  for (WPARAM i = 0; i < 6; ++i) {
    ASSERT_TRUE(plat::PeekMessage(msg));
    EXPECT_EQ(msg.message, WM_USER + 1u);
    EXPECT_EQ(msg.wParam, i);
    EXPECT_EQ(msg.hwnd, w);
  }
  ASSERT_TRUE(plat::PeekMessage(msg, false));  // a peek without removal keeps the quit
  ASSERT_TRUE(plat::PeekMessage(msg));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
  // The removing peek took the quit for good; it is delivered once, not at every later peek.
  EXPECT_FALSE(plat::PeekMessage(msg));
  plat::DestroyWindow(w);
}

TEST(Message, ThreadPostNeedsTheQueueAndQuitFromOutsideIsSeen) {
  std::atomic<DWORD> id{0};
  std::atomic<bool> go{false};
  std::vector<UINT> seen;
  std::thread worker([&] {
    id = plat::GetCurrentThreadId();
    while (!go) std::this_thread::yield();
    plat::MSG msg;
    for (;;) {
      // The worker's first peek gives it its queue, so it has to come after `go`, or the post
      // expected to fail could succeed.
      if (!plat::PeekMessage(msg)) {
        plat::WaitMessage();
        continue;
      }
      seen.push_back(msg.message);
      if (msg.message == WM_QUIT) return;
    }
  });
  while (id == 0) std::this_thread::yield();
  // No queue before the thread's first peek: the start handshake relies on this failing.
  EXPECT_FALSE(plat::PostThreadMessage(id, 0x8000, 0, 0));
  go = true;
  while (!plat::PostThreadMessage(id, 0x8000, 0, 0)) std::this_thread::yield();
  // The loop above ended on a post that succeeded, so the queue exists and this one must succeed
  // at the first try.
  ASSERT_TRUE(plat::PostThreadMessage(id, WM_QUIT, 0, 0));
  worker.join();
  EXPECT_EQ(seen, (std::vector<UINT>{0x8000, WM_QUIT}));
  EXPECT_FALSE(plat::PostThreadMessage(id, WM_USER, 0, 0));  // the queue ended with the thread
}

TEST(Message, SendRunsTheProcedureOnTheOwnerAndServesSendsBack) {
  HWND mainWindow = plat::CreateWindow(EchoProc);
  DWORD mainThread = plat::GetCurrentThreadId();
  std::atomic<LRESULT> result{-1};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    result = plat::SendMessage(mainWindow, WM_USER, 20, 2);
    done = true;
  });
  // The send blocks the worker until this thread runs the procedure; a join without pumping first
  // would never return.
  PumpUntil([&] { return done.load(); });
  worker.join();
  EXPECT_EQ(result.load(), 42);
  EXPECT_EQ(g_procThread.load(), mainThread);
  plat::DestroyWindow(mainWindow);
}

// While a thread waits for its own send, a send to one of its windows still runs.
HWND g_workerWindow;
// Runs on the main thread and sends back to the worker, which is itself still waiting for this
// call's answer. With wParam 10 the worker's EchoProc gives 10 * 2 + 1 = 21, which is returned as
// the answer to the first send.
LRESULT RelayProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_USER + 2) return plat::SendMessage(g_workerWindow, WM_USER, wParam, 1);
  return 0;
}

TEST(Message, NestedSendDoesNotDeadlock) {
  HWND mainWindow = plat::CreateWindow(RelayProc);
  std::atomic<LRESULT> result{-1};
  std::atomic<bool> done{false};
  std::atomic<bool> ready{false};
  std::thread worker([&] {
    // Created on the worker so that the worker owns it. The handle is a plain global, written
    // before `ready` is set, and the main thread pumps only after seeing `ready`.
    g_workerWindow = plat::CreateWindow(EchoProc);
    ready = true;
    result = plat::SendMessage(mainWindow, WM_USER + 2, 10, 0);
    plat::DestroyWindow(g_workerWindow);
    done = true;
  });
  while (!ready) std::this_thread::yield();
  PumpUntil([&] { return done.load(); });
  worker.join();
  EXPECT_EQ(result.load(), 21);
  plat::DestroyWindow(mainWindow);
}

TEST(Message, SenderIsReleasedWhenTheOwnerThreadEnds) {
  std::atomic<HWND> window{nullptr};
  std::atomic<bool> release{false};
  // This thread owns a window but never peeks, so a send to it can only end with the thread.
  std::thread owner([&] {
    window = plat::CreateWindow(EchoProc);
    while (!release) std::this_thread::yield();
  });
  while (!window) std::this_thread::yield();
  std::atomic<LRESULT> result{-1};
  std::thread sender([&] { result = plat::SendMessage(window, WM_USER, 1, 1); });
  std::this_thread::sleep_for(std::chrono::milliseconds(3));  // let the send be queued
  release = true;
  owner.join();
  sender.join();
  // Zero, not the 1 * 2 + 1 = 3 EchoProc would give: the procedure never ran. A send that comes
  // after the thread's end gets 0 too, so the result does not hang on the sleep above.
  EXPECT_EQ(result.load(), 0);
  EXPECT_FALSE(plat::IsWindow(window));
}

TEST(Message, CloseDestroysThroughTheDefaultProcedure) {
  g_destroyed = 0;
  HWND w = plat::CreateWindow(EchoProc);
  ASSERT_TRUE(plat::PostMessage(w, WM_CLOSE, 0, 0));
  plat::MSG msg;
  ASSERT_TRUE(plat::PeekMessage(msg));
  // EchoProc leaves WM_CLOSE to the default procedure, which destroys the window; that brings
  // WM_DESTROY back to EchoProc, hence the count of 1.
  plat::DispatchMessage(msg);
  EXPECT_EQ(g_destroyed.load(), 1);
  EXPECT_FALSE(plat::IsWindow(w));
  EXPECT_FALSE(plat::PostMessage(w, WM_USER, 0, 0));
  EXPECT_EQ(plat::SendMessage(w, WM_USER, 1, 1), 0);
  EXPECT_FALSE(plat::PostMessage(reinterpret_cast<HWND>(&msg), WM_USER, 0, 0));  // never a window
}

TEST(Message, WaitMessageWakesOnAPostFromAnotherThread) {
  DWORD self = plat::GetCurrentThreadId();
  plat::MSG msg;
  // Messages left on this thread by an earlier test would end the wait below at once.
  while (plat::PeekMessage(msg)) {
  }
  std::thread poster([self] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    plat::PostThreadMessage(self, WM_USER + 9, 0, 0);
  });
  plat::WakeThread(self);  // a wake alone is no message: the wait goes on until the post
  plat::WaitMessage();
  EXPECT_TRUE(plat::PeekMessage(msg));
  EXPECT_EQ(msg.message, WM_USER + 9u);
  poster.join();
}

// A display that sleeps until it is woken: a wake the queue forgets to pass on leaves its wait
// to run into the time-out, which the test sees.
struct SleepingDisplay {
  std::mutex m;
  std::condition_variable cv;
  // Remembers a wake that comes before the wait begins, which the condition variable alone would
  // lose. Each wait uses it up.
  bool woken = false;
  int waits = 0, timedOut = 0, pumps = 0;
  bool canBlock = true;

  bool Wait() {
    std::unique_lock<std::mutex> lock(m);
    // Refuses without counting, so `waits` stays 0 for a display that cannot block.
    if (!canBlock) return false;
    ++waits;
    if (!cv.wait_for(lock, std::chrono::seconds(10), [this] { return woken; })) ++timedOut;
    woken = false;
    return true;
  }
  void Wake() {
    std::lock_guard<std::mutex> lock(m);
    woken = true;
    cv.notify_all();
  }
};

LRESULT CountProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return message == WM_USER ? 42 : plat::DefWindowProc(window, message, wParam, lParam);
}

TEST(Message, AThreadSleepingInItsDisplaysWaitIsWokenByAPostASendOrAFrame) {
  enum class Arrival { Post, Send, WakeThenPost };
  for (const bool canBlock : {true, false})
    for (const Arrival arrival : {Arrival::Post, Arrival::Send, Arrival::WakeThenPost}) {
      SCOPED_TRACE(::testing::Message() << "blocking " << canBlock << ", arrival " << static_cast<int>(arrival));
      SleepingDisplay display;
      display.canBlock = canBlock;
      const DWORD self = plat::GetCurrentThreadId();
      HWND window = plat::CreateWindow(CountProc);
      // Both callbacks hold references to the local `display`, so they are taken off again before
      // it goes out of scope.
      plat::SetEventPump(
          self, [&] { ++display.pumps; }, plat::DisplayWait{[&] { return display.Wait(); }, [&] { display.Wake(); }});
      std::atomic<LRESULT> answer{0};
      std::thread other([&] {
        // Gives the main thread time to be asleep in its wait before anything arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (arrival == Arrival::Send) {
          answer = plat::SendMessage(window, WM_USER, 0, 0);
          return;
        }
        if (arrival == Arrival::WakeThenPost) {
          plat::WakeThread(self);
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        plat::PostThreadMessage(self, WM_USER + 3, 0, 0);
      });
      // Called once only: in the WakeThenPost case it must sleep on after the bare wake, as the
      // post comes 20 ms later and the single peek below has to find it.
      plat::WaitMessage();
      plat::MSG msg;
      // Has to come before the join: in the Send case the other thread is blocked until its
      // message is answered here.
      const bool posted = plat::PeekMessage(msg);  // runs the send, if that is what came
      other.join();
      plat::SetEventPump(0, nullptr);
      plat::DestroyWindow(window);
      if (arrival == Arrival::Send) {
        EXPECT_EQ(answer.load(), 42);
      } else {
        ASSERT_TRUE(posted);
        EXPECT_EQ(msg.message, WM_USER + 3u);
      }
      // A lost wake shows here rather than as a hang: the display's wait gives up after 10
      // seconds, against arrivals within some 40 ms.
      EXPECT_EQ(display.timedOut, 0);
      EXPECT_EQ(display.waits > 0, canBlock);
      EXPECT_GT(display.pumps, 0);
    }
}

}  // namespace

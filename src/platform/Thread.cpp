// Worker threads over std::thread, their ids and the suspension safe point.
#include "platform/Thread.h"

#include <SDL.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/window/Message.h"

namespace plat {

// Shared by the handle's owners and the running thread, whose lambda keeps a reference, so it
// outlives a released handle. m guards suspendCount and finished; cv signals both the end and a
// resume.
struct ThreadControl {
  DWORD id = 0;
  std::thread thread;
  std::mutex m;
  std::condition_variable cv;
  std::mutex joinMutex;  // two owners of the handle may release it at once
  int suspendCount = 0;
  bool finished = false;
  std::atomic<bool> stopRequested{false};

  // Destroying a joinable std::thread would terminate the program.
  ~ThreadControl() {
    // Released without ReleaseThread (or the last owner is the thread itself).
    if (thread.joinable()) thread.detach();
  }
};

namespace {

std::atomic<DWORD> g_nextId{1};
thread_local DWORD t_id = 0;
thread_local ThreadControl* t_self = nullptr;

}  // namespace

DWORD GetCurrentThreadId() {
  // A thread not made by StartThread gets its id on first asking, from the same counter, so the
  // two kinds don't collide.
  if (t_id == 0) t_id = g_nextId.fetch_add(1);
  return t_id;
}

void NameCurrentThread(const char* name) {
  if (!name) return;
  char shortName[16] = {};
  for (std::size_t i = 0; i + 1 < sizeof shortName && name[i]; ++i) shortName[i] = name[i];
  pthread_setname_np(pthread_self(), shortName);
}

WorkerSignalsBlocked::WorkerSignalsBlocked() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int signal : kEndRequestSignals) sigaddset(&ending, signal);
  pthread_sigmask(SIG_BLOCK, &ending, &m_saved);
}

// Restores the saved mask instead of unblocking, so signals the caller had already blocked stay
// blocked.
WorkerSignalsBlocked::~WorkerSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &m_saved, nullptr); }

std::thread StartWorker(const char* name, std::function<void()> work) {
  // A new thread inherits its creator's signal mask, so the block must be in place before
  // std::thread is constructed.
  WorkerSignalsBlocked blocked;
  return std::thread([name, work = std::move(work)] {
    NameCurrentThread(name);
    work();
    // What the media library keeps for each thread that calls it goes with the thread; it would
    // otherwise stay until the process ends.
    SDL_TLSCleanup();
  });
}

ThreadHandle StartThread(ThreadProc proc, void* arg, const char* name) {
  auto control = std::make_shared<ThreadControl>();
  control->id = g_nextId.fetch_add(1);
  // Declared after control, so it is unlocked before control can be freed on the failure path.
  std::lock_guard<std::mutex> lock(control->m);  // the thread waits until `thread` is stored
  try {
    control->thread = StartWorker(name, [control, proc, arg] {
      t_id = control->id;
      t_self = control.get();
      { std::lock_guard<std::mutex> wait(control->m); }
      proc(arg);
      // The queue goes before finished is set, so whoever sees finished as true can rely on it
      // being gone.
      ReleaseCurrentThreadQueue();
      t_self = nullptr;
      std::lock_guard<std::mutex> done(control->m);
      control->finished = true;
      control->cv.notify_all();
    });
  } catch (const std::system_error&) {
    return nullptr;
  }
  return control;
}

DWORD GetThreadId(const ThreadHandle& thread) { return thread ? thread->id : 0; }

bool IsThreadFinished(const ThreadHandle& thread) {
  if (!thread) return true;
  std::lock_guard<std::mutex> lock(thread->m);
  return thread->finished;
}

bool WaitThreadFinished(const ThreadHandle& thread, std::uint32_t ms) {
  if (!thread) return true;
  // Parks the caller if it is itself suspended, before it takes the other thread's lock.
  SafePoint();
  std::unique_lock<std::mutex> lock(thread->m);
  // The predicate keeps a wake-up from ResumeThread from ending the wait early.
  return thread->cv.wait_for(lock, std::chrono::milliseconds(ms), [&thread] { return thread->finished; });
}

int SuspendThread(const ThreadHandle& thread) {
  if (!thread) return -1;
  std::lock_guard<std::mutex> lock(thread->m);
  // Only counts: the thread runs on until its next SafePoint.
  return thread->suspendCount++;
}

int ResumeThread(const ThreadHandle& thread) {
  if (!thread) return -1;
  std::lock_guard<std::mutex> lock(thread->m);
  int previous = thread->suspendCount;
  // From a count of 2, the first call returns 2 and wakes nobody; the second returns 1 and wakes
  // the thread. At 0 the count stays 0.
  if (previous > 0 && --thread->suspendCount == 0) thread->cv.notify_all();
  return previous;
}

void ReleaseThread(ThreadHandle& thread) {
  // Empties the caller's handle and keeps the control alive until joinMutex, which lies inside it,
  // is unlocked.
  ThreadHandle control = std::move(thread);
  if (!control) return;
  bool finished = IsThreadFinished(control);
  std::lock_guard<std::mutex> lock(control->joinMutex);
  // A second owner arriving later finds the thread no longer joinable and does nothing. A thread
  // releasing its own handle is detached, as it cannot join itself.
  if (control->thread.joinable()) {
    if (finished && control->thread.get_id() != std::this_thread::get_id())
      control->thread.join();
    else
      control->thread.detach();
  }
}

void RequestThreadStop(const ThreadHandle& thread) {
  // Doesn't wake a suspended thread, which sees the request only after it is resumed.
  if (thread) thread->stopRequested = true;
}

bool IsStopRequested() {
  const ThreadControl* self = t_self;
  return self && self->stopRequested;
}

void SafePoint() {
  ThreadControl* self = t_self;
  if (!self) return;
  std::unique_lock<std::mutex> lock(self->m);
  // The wait gives up m while parked, so ResumeThread can lock it and lower the count.
  self->cv.wait(lock, [self] { return self->suspendCount == 0; });
}

}  // namespace plat

// Worker threads with cooperative suspension: a suspended thread parks at its next safe point.
#pragma once

#include <signal.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "platform/Types.h"

namespace plat {

struct ThreadControl;
using ThreadHandle = std::shared_ptr<ThreadControl>;
using ThreadProc = unsigned (*)(void*);

// Starts proc(arg) on a worker named `name` (see StartWorker) that has an id and can be suspended
// and asked to stop; null when no thread could be made.
ThreadHandle StartThread(ThreadProc proc, void* arg, const char* name = nullptr);
// Runs work on a new thread named `name` (a literal, or null; see NameCurrentThread), which starts
// with the process's requests to end blocked (see WorkerSignalsBlocked) and lets go of what the
// media library kept for it (its last error text) once the work is done. Throws std::system_error
// when no thread could be made; the caller joins the thread.
std::thread StartWorker(const char* name, std::function<void()> work);
// The signals that ask the process to end.
inline constexpr int kEndRequestSignals[] = {SIGINT, SIGTERM, SIGHUP};

// While it lives, every thread the calling thread makes starts with kEndRequestSignals blocked:
// the process's requests to end go to the main thread and the signal watcher, which live as long
// as it does. Under the thread checker a handler runs only at its thread's next intercepted call,
// so a signal handed to a worker about to end went with it.
class WorkerSignalsBlocked {
 public:
  WorkerSignalsBlocked();
  ~WorkerSignalsBlocked();
  WorkerSignalsBlocked(const WorkerSignalsBlocked&) = delete;
  WorkerSignalsBlocked& operator=(const WorkerSignalsBlocked&) = delete;

 private:
  sigset_t m_saved;
};

// Gives the calling thread a name the system shows (the first 15 bytes), so that a look at the
// running program tells its threads apart; null leaves the name alone.
void NameCurrentThread(const char* name);
DWORD GetThreadId(const ThreadHandle& thread);
// True once the procedure has returned and the thread's queue is gone.
bool IsThreadFinished(const ThreadHandle& thread);
// Suspend counts as the Windows calls keep them: both return the count before the call.
int SuspendThread(const ThreadHandle& thread);
int ResumeThread(const ThreadHandle& thread);
// Waits up to ms milliseconds for the thread to end; true once it has ended.
bool WaitThreadFinished(const ThreadHandle& thread, std::uint32_t ms);
// Joins a finished thread, or lets a running one go on alone (it keeps its own state alive).
// Threads holding copies of one handle may release them at the same time.
void ReleaseThread(ThreadHandle& thread);

// Asks the thread to stop: its long steps (loading, a slow frame) look at IsStopRequested between
// their parts and end early at a point where nothing is half done. Any thread.
void RequestThreadStop(const ThreadHandle& thread);
// Whether the calling thread was asked to stop; false on threads not started by StartThread.
bool IsStopRequested();

// Parks the calling thread while it is suspended. Message waits and sleeps call it.
void SafePoint();

// The id of the calling thread (small numbers from 1, never reused).
DWORD GetCurrentThreadId();

}  // namespace plat

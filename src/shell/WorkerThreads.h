// The thread wrapper cThread with its polled stop, and the four global worker threads.
#pragma once

#include <atomic>
#include <mutex>

#include "platform/Thread.h"
#include "platform/Types.h"

class cThread {
 public:
  // The name the thread runs under (a literal, or null), for those who watch the program run.
  explicit cThread(const char* name = nullptr) : m_szName(name) {}
  ~cThread() { Exit(); }
  cThread(const cThread&) = delete;
  cThread& operator=(const cThread&) = delete;

  // Starts proc(arg); 0 when no thread was made. Allowed again once the object is empty. The
  // handle made is also given to `made` when asked: a close may empty the object at once.
  int Create(unsigned (*proc)(void*), void* arg, plat::ThreadHandle* made = nullptr);
  // Waits, blocked, for a thread that ends by itself, then empties the object. A waiter asked to
  // stop passes the request (and WM_QUIT) on to the thread it waits for.
  void Wait();
  // 1 when there is no thread or the call succeeded. Suspension takes effect at the thread's
  // next safe point (message wait, sleep).
  int Suspend();
  int Resume();
  // Resumes the thread, asks it to stop (plat::RequestThreadStop), posts WM_QUIT and polls every
  // millisecond (posting again, serving messages sent to the caller) until it has ended. A thread
  // still running after waitMs is logged and left running: there is no safe way to kill it, and
  // what it uses must then outlive the process (false). True otherwise, also without a thread.
  bool Exit(DWORD waitMs = kExitWaitMs);
  // Long enough for a loading step to reach its next stop check on a slow disk.
  static constexpr DWORD kExitWaitMs = 10000;
  // How long Wait blocks between its safe points.
  static constexpr DWORD kWaitSliceMs = 50;
  // The handle as it is now. The close path on the main thread and the starter on the game
  // thread may stop the same thread at once: other threads read it through here.
  plat::ThreadHandle Handle() const;

  std::atomic<DWORD> m_dwThreadId{0};

 private:
  // Empties the object if it still holds `thread`, then joins or lets go of that thread.
  void Release(plat::ThreadHandle thread);

  const char* m_szName;
  mutable std::mutex m_mutex;
  // Read and changed only under m_mutex: the close on the main thread and the starter on the
  // game thread may reach one object at once. Others read it through Handle.
  plat::ThreadHandle m_hThread;
};

extern cThread thGame;
extern cThread thWaitDraw;
extern cThread thRanking;
extern cThread thStageLoad;

// Exit of thStageLoad, thWaitDraw, thRanking, then thGame: the close's order, and what shutdown
// makes sure of before it releases anything they use. False when one was left running.
bool EndWorkerThreads();

// Suspend / Resume of thGame, thWaitDraw, thRanking, thStageLoad, in this order.
void SuspendAllThreads();
void ResumeAllThreads();

// The thread start handshake message: posted until the new thread's queue exists.
constexpr UINT WMU_THREADSTART = 0x8000;
// Posts WMU_THREADSTART to the thread until the post succeeds (its queue exists).
void StartHandshake(const cThread& thread);

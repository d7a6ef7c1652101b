// cThread over the platform threads, and the suspension of all worker threads around dialogs.
#include "shell/WorkerThreads.h"

#include "platform/Clock.h"
#include "platform/window/Message.h"
#include "shell/Report.h"

int cThread::Create(unsigned (*proc)(void*), void* arg, plat::ThreadHandle* made) {
  plat::ThreadHandle thread = plat::StartThread(proc, arg, m_szName);
  if (made) *made = thread;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_hThread = thread;
  if (!thread) return 0;
  m_dwThreadId = plat::GetThreadId(thread);
  return 1;
}

plat::ThreadHandle cThread::Handle() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_hThread;
}

void cThread::Release(plat::ThreadHandle thread) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_hThread == thread) m_hThread.reset();
  }
  plat::ReleaseThread(thread);
}

// Wait and Exit work on their own copy of the handle: without it, the close path emptying the
// object while the starter waits on it made both join one thread, which ends the process.
void cThread::Wait() {
  plat::ThreadHandle thread = Handle();
  if (!thread) return;
  // Blocks on the thread's end: polling in sleeps would lose up to a millisecond per wait, and
  // under a test's clock every sleep moves the time that paces frames. The bounded waits let a
  // suspension around a dialog park the waiter meanwhile.
  while (!plat::WaitThreadFinished(thread, kWaitSliceMs)) {
    // A waiter asked to stop asks the awaited thread too: the close that stops the waiter may
    // have looked for the awaited one before it was started, and would otherwise wait for a
    // waiter that waits for ever. Posted again each slice, since its queue may not exist yet.
    if (plat::IsStopRequested()) {
      plat::RequestThreadStop(thread);
      plat::PostThreadMessage(plat::GetThreadId(thread), WM_QUIT, 0, 0);
    }
  }
  Release(thread);
}

int cThread::Suspend() {
  plat::ThreadHandle thread = Handle();
  return !thread || plat::SuspendThread(thread) != -1 ? 1 : 0;
}

int cThread::Resume() {
  plat::ThreadHandle thread = Handle();
  return !thread || plat::ResumeThread(thread) != -1 ? 1 : 0;
}

bool cThread::Exit(DWORD waitMs) {
  plat::ThreadHandle thread = Handle();
  if (!thread) return true;
  const DWORD id = plat::GetThreadId(thread);
  // Resumed as often as it was suspended: one resume would leave a twice-suspended thread
  // parked, unable to see its WM_QUIT.
  while (plat::ResumeThread(thread) > 1) {
  }
  plat::RequestThreadStop(thread);
  plat::PostThreadMessage(id, WM_QUIT, 0, 0);
  for (DWORD polls = 1; !plat::IsThreadFinished(thread); ++polls) {
    if (polls > waitMs) {
      ReportPrintf("thread %u did not end; left running", static_cast<unsigned>(id));
      Release(thread);
      return false;
    }
    // A thread blocked in a send to this thread must get its answer to see WM_QUIT.
    plat::ServeSentMessages();
    plat::Sleep(1);
    plat::PostThreadMessage(id, WM_QUIT, 0, 0);
  }
  Release(thread);
  return true;
}

bool EndWorkerThreads() {
  bool ended = thStageLoad.Exit();
  ended = thWaitDraw.Exit() && ended;
  ended = thRanking.Exit() && ended;
  return thGame.Exit() && ended;
}

void SuspendAllThreads() {
  thGame.Suspend();
  thWaitDraw.Suspend();
  thRanking.Suspend();
  thStageLoad.Suspend();
}

void ResumeAllThreads() {
  thGame.Resume();
  thWaitDraw.Resume();
  thRanking.Resume();
  thStageLoad.Resume();
}

void StartHandshake(const cThread& thread) {
  const plat::ThreadHandle handle = thread.Handle();
  const DWORD id = plat::GetThreadId(handle);
  while (handle && !plat::PostThreadMessage(id, WMU_THREADSTART, 0, 0)) {
    // The thread may have ended before ever making its queue.
    if (plat::IsThreadFinished(handle)) return;
  }
}

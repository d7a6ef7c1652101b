// cThread over the platform threads, and the suspension of all worker threads around dialogs.
#include "shell/Thread.h"

#include "platform/Clock.h"
#include "platform/Message.h"
#include "shell/Report.h"

int cThread::Create(unsigned (*proc)(void*), void* arg) {
  m_hThread = plat::StartThread(proc, arg);
  if (!m_hThread) return 0;
  m_dwThreadId = plat::GetThreadId(m_hThread);
  return 1;
}

void cThread::Wait() {
  if (!m_hThread) return;
  while (!plat::IsThreadFinished(m_hThread)) plat::Sleep(1);
  plat::ReleaseThread(m_hThread);
}

int cThread::Suspend() { return !m_hThread || plat::SuspendThread(m_hThread) != -1 ? 1 : 0; }

int cThread::Resume() { return !m_hThread || plat::ResumeThread(m_hThread) != -1 ? 1 : 0; }

void cThread::Exit() {
  if (!m_hThread) return;
  // Resumed as often as it was suspended: one resume would leave a twice-suspended thread
  // parked, unable to see its WM_QUIT.
  while (plat::ResumeThread(m_hThread) > 1) {
  }
  DebugLogPrintf("Exit A");
  plat::PostThreadMessage(m_dwThreadId, WM_QUIT, 0, 0);
  DebugLogPrintf("Exit B");
  DebugLogPrintf("Exit C");
  for (int polls = 1; !plat::IsThreadFinished(m_hThread); ++polls) {
    if (polls > 200) {
      // No forced kill: a thread stopped in the middle of its work could leave shared state
      // broken for the rest of the shutdown.
      ReportPrintf("thread %u did not end; left running", static_cast<unsigned>(m_dwThreadId));
      break;
    }
    // A thread blocked in a send to this thread must get its answer to see WM_QUIT.
    plat::ServeSentMessages();
    plat::Sleep(1);
    plat::PostThreadMessage(m_dwThreadId, WM_QUIT, 0, 0);
  }
  DebugLogPrintf("Exit D");
  plat::ReleaseThread(m_hThread);
  DebugLogPrintf("Exit E");
}

void SuspendAllThreads() {
  thGame.Suspend();
  thPause.Suspend();
  thRanking.Suspend();
  thStageLoad.Suspend();
}

void ResumeAllThreads() {
  thGame.Resume();
  thPause.Resume();
  thRanking.Resume();
  thStageLoad.Resume();
}

void StartHandshake(const cThread& thread) {
  while (thread.m_hThread && !plat::PostThreadMessage(thread.m_dwThreadId, WMU_THREADSTART, 0, 0)) {
    // The thread may have ended before ever making its queue.
    if (plat::IsThreadFinished(thread.m_hThread)) return;
  }
}

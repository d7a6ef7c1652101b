// The loads' stop: the close's stop or the thread's own, with the window served during start-up.
#include "shell/LoadingStop.h"

#include "platform/Thread.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"

namespace {
// Each thread's own: a stop another thread's load met (the music's, a worker's) says nothing of
// this thread's failure.
thread_local bool t_stopped = false;
}  // namespace

bool LoadingStopped() {
  g_MainWindow.ServeStartUp();
  if (!g_bCloseDecided && !plat::IsStopRequested()) return false;
  t_stopped = true;
  return true;
}

bool LoadingWasStopped() { return t_stopped; }

void ForgetLoadingStop() { t_stopped = false; }

void NoteLoadFailed() {
  // A close ended the box of a load that failed on its own: the run failed all the same.
  if (!t_stopped) g_bPlayFailed = 1;
}

// The loads' stop: the close's stop or the thread's own, with the window served during start-up.
#include "shell/LoadingStop.h"

#include "platform/Thread.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"

bool LoadingStopped() {
  g_MainWindow.ServeStartUp();
  return g_bCloseDecided || plat::IsStopRequested();
}

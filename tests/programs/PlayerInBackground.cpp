// The player as its entry runs it, its window put in the background once a wait halts play.
//
//     player-in-background [--minimised] PLAYER_ARGUMENTS...
//
// As soon as a wait's drawing thread runs, the window loses the focus as to another program's
// window (and with --minimised is minimised first), and "[background]" is written to the error
// stream once the window's thread has taken it in. SIGUSR1 then stands for a click on the close
// box. For the tests of closes that a window in the background must not hold up.
#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "app/App.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/Display.h"
#include "platform/window/Message.h"
#include "shell/Globals.h"
#include "shell/WinMain.h"
#include "shell/WorkerThreads.h"

namespace {

std::atomic<bool> g_ended{false};

// Waits until `done` holds; false when the player ended first.
template <class Done>
bool Await(Done done) {
  while (!done()) {
    if (g_ended) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void PutInTheBackgroundInAWait(bool minimise) {
  if (!Await([] { return thWaitDraw.Handle() != nullptr; })) return;
  if (minimise) plat::MinimiseDisplay();
  plat::PostMessage(g_hWnd, WM_ACTIVATEAPP, 0, 0);
  if (Await([] { return g_bAppActive == 0; })) std::fprintf(stderr, "[background]\n");
}

// SIGUSR1 is blocked on every thread, so that only this one takes it.
void ClickTheCloseBoxOnSigusr1(sigset_t set) {
  int signal = 0;
  if (sigwait(&set, &signal) != 0 || g_ended) return;
  // The display's lock, taken after SDL started, lets this thread see SDL's event queue as made:
  // the signal that woke it is no ordering the thread checker knows of.
  if (!plat::GetDisplayTarget()) return;
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  // A screenless display's thread looks at its events only when woken, as a window system's
  // event would wake it.
  plat::PostMessage(g_hWnd, WM_NULL, 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<plat::ProgramStart> start = plat::ServeMessageBoxProcess(argc, argv);
  if (!start) return 0;
  std::vector<char*> args(argv, argv + argc);
  const bool minimise = args.size() > 1 && std::strcmp(args[1], "--minimised") == 0;
  if (minimise) args.erase(args.begin() + 1);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread background(PutInTheBackgroundInAWait, minimise);
  std::thread closeBox(ClickTheCloseBoxOnSigusr1, set);
  const int code = RunPlayer(*start, static_cast<int>(args.size()), args.data(),
                             PlayerHooks{AppInit, AppRelease, AppFrame, SetGameReadOptions});
  g_ended = true;
  kill(getpid(), SIGUSR1);
  background.join();
  closeBox.join();
  return code;
}

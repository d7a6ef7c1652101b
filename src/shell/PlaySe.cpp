// Sound requests to the main window, which owns the sound devices.
#include "shell/PlaySe.h"

#include <atomic>

#include "platform/Message.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "shell/MainWindow.h"

// Sends system and project sound numbers to the main window as WMU_PLAYSE messages; cursor sounds
// bypass it through an installed function.
void PlaySystemSe(int n) { plat::SendMessage(g_hWnd, WMU_PLAYSE, static_cast<WPARAM>(n), 0); }

void PlayUserSe(int n) {
  // Project sound 1 becomes entry 17, just past system sounds 0 to 16.
  if (n != 0) plat::SendMessage(g_hWnd, WMU_PLAYSE, static_cast<WPARAM>(n + 16), 0);
}

namespace {
std::atomic<DirectSePlayer> g_directSePlayer{nullptr};
}  // namespace

void SetDirectSePlayer(DirectSePlayer play) { g_directSePlayer = play; }

void DSPlayCursorSound(const cInput& input, int nMask, int nSound) {
  // Loaded once, so a player removed by another thread meanwhile cannot turn null between check
  // and call.
  const DirectSePlayer play = g_directSePlayer;
  if (!play) return;
  if ((nMask & 1) && (input.m_wDirection & (INPUT_LEFT | INPUT_RIGHT))) play(nSound);
  if ((nMask & 2) && (input.m_wDirection & (INPUT_UP | INPUT_DOWN))) play(nSound);
}

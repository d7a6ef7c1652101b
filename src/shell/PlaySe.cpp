// Sound requests to the main window, which owns the sound devices.
#include "shell/PlaySe.h"

#include "platform/Message.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"

void PlaySystemSe(int n) { plat::SendMessage(g_hWnd, WMU_PLAYSE, static_cast<WPARAM>(n), 0); }

void PlayUserSe(int n) {
  if (n != 0) plat::SendMessage(g_hWnd, WMU_PLAYSE, static_cast<WPARAM>(n + 16), 0);
}

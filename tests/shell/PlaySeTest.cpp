// Sound requests reach the main window's procedure with the sound table's numbering.
#include "shell/PlaySe.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Message.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"

namespace {

std::vector<WPARAM> g_played;

// Records nothing but WMU_PLAYSE, so other messages the window receives do not count as sounds.
LRESULT RecordingProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WMU_PLAYSE) g_played.push_back(wParam);
  return 0;
}

TEST(PlaySe, SystemSoundsKeepTheirNumberAndProjectSoundsFollowThemAfterSixteen) {
  g_played.clear();
  HWND window = plat::CreateWindow(RecordingProc);
  HWND old = g_hWnd.exchange(window);
  PlaySystemSe(2);
  PlayUserSe(3);
  PlayUserSe(0);
  g_hWnd = old;
  plat::DestroyWindow(window);
  // System sound 2 stays 2 and project sound 3 becomes 16 + 3 = 19; project sound 0 sends no
  // request at all.
  EXPECT_EQ(g_played, (std::vector<WPARAM>{2, 19}));
}

}  // namespace

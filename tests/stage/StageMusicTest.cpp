// Stage music requests reach the window thread with the loop flag already in the play data.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/SaveData.h"
#include "platform/Message.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"
#include "stage/PlayScene.h"

namespace {

struct Request {
  WPARAM wParam;
  LPARAM number;
  int loop;  // the play data's loop flag when the request arrived
  bool operator==(const Request&) const = default;
};
std::vector<Request> g_requests;

LRESULT RecordBgm(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WMU_PLAYBGM) g_requests.push_back({wParam, lParam, g_PlayData.m_bBgmLoop});
  return 0;
}

TEST(StageMusic, TheLoopFlagIsSetBeforeTheWindowThreadPlaysTheNumber) {
  const int savedLoop = g_PlayData.m_bBgmLoop;
  g_requests.clear();
  cPlayScene scene;
  HWND window = plat::CreateWindow(RecordBgm);
  HWND old = g_hWnd.exchange(window);
  scene.PlayBgm(12, 1);
  scene.PlayBgm(0, 0);
  g_hWnd = nullptr;
  scene.PlayBgm(5, 1);  // no window: nothing waits for an answer
  g_hWnd = old;
  plat::DestroyWindow(window);
  EXPECT_EQ(g_requests, (std::vector<Request>{{4, 12, 1}, {4, 0, 0}}));
  EXPECT_EQ(g_PlayData.m_bBgmLoop, 1);
  g_PlayData.m_bBgmLoop = savedLoop;
}

}  // namespace

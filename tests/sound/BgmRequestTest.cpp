// The music request: a scene's slot plays the system data's record with the slot's loop flag,
// the stage slot the requested record with the play data's, and record 0 stops the music.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "data/records/Database.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "platform/window/Message.h"
#include "shell/Globals.h"
#include "sound/BgmRequest.h"
#include "support/PlaySessionReset.h"
#include "support/RecordingMusic.h"

namespace {

cBgmData Record(const char* file, int volume) {
  cBgmData record;
  record.m_strFile = file;
  record.m_nVolume = volume;
  return record;
}

TEST(BgmRequest, SlotsPlayTheirRecordsOrStop) {
  g_Database.m_vecBgm = {Record("", 100), Record("bgm\\Title.ogg", 90), Record("bgm\\Stage.mid", 70)};
  g_SystemData.m_vecBgm = {1, 0, 2, 0};
  g_SystemData.m_vecBgmLoop = {1, 1, 0, 1};
  // The play data of the stage that asks, not the application's.
  cSaveData play;
  play.m_bBgmLoop = 0;
  play.m_nBgmNo = -1;
  const int appBgm = GameSession().m_PlayData.m_nBgmNo;
  struct Row {
    WPARAM slot;
    LPARAM number;
    std::vector<std::string> calls;
    int bgmNo;  // the play data's music number afterwards
  } rows[] = {
      {0, 0, {"track 0 bgm\\Title.ogg 90", "play 0 0 1 0 1"}, -1},
      {1, 0, {"stop"}, -1},
      {2, 7, {"track 2 bgm\\Stage.mid 70", "play 0 2 0 0 1"}, -1},
      {4, 2, {"track 4 bgm\\Stage.mid 70", "play 0 4 0 0 1"}, 2},
      {4, 0, {"track 4  100", "stop"}, 0},  // record 0 clears the stage track
      {5, 1, {}, 0},
  };
  for (const Row& r : rows) {
    RecordingMusic music;
    CarryOutBgmRequest(music, play, r.slot, r.number);
    EXPECT_EQ(music.calls, r.calls) << "slot " << r.slot;
    if (r.bgmNo >= 0) {
      EXPECT_EQ(play.m_nBgmNo, r.bgmNo);
    }
  }
  EXPECT_EQ(GameSession().m_PlayData.m_nBgmNo, appBgm);
}

TEST(BgmRequest, ABadRecordNumberIsLoggedAndClosesWithoutReadingPastTheDatabase) {
  HWND window = plat::CreateWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  HWND old = g_hWnd.exchange(window);
  g_Database.m_vecBgm = {Record("", 100), Record("bgm\\Title.ogg", 90)};
  cSaveData play;
  play.m_bBgmLoop = 0;
  RecordingMusic music;
  CarryOutBgmRequest(music, play, 4, 9);
  plat::MSG msg;
  bool closed = false;
  while (plat::PeekMessage(msg)) closed |= msg.message == WM_CLOSE;
  g_hWnd = old;
  plat::DestroyWindow(window);
  EXPECT_TRUE(closed);
  EXPECT_EQ(music.calls, (std::vector<std::string>{"track 4  100", "play 0 4 0 0 1"}));
}

// Requests and stops from two threads at once (the game thread's scenes, the window's close) are
// each carried out whole under the manager's lock: a request's track and play stay together.
TEST(BgmRequest, RequestsFromTwoThreadsAreCarriedOutOneAtATime) {
  g_Database.m_vecBgm = {Record("", 100), Record("bgm\\Title.ogg", 90)};
  g_SystemData.m_vecBgm = {1, 0, 0, 0};
  g_SystemData.m_vecBgmLoop = {1, 1, 1, 1};
  RecordingMusic music;
  {
    ScopedMusicTarget target(music);
    std::thread other([] {
      cSaveData play;
      for (int i = 0; i < 200; ++i) RequestMusic(play, 0, 0);
    });
    for (int i = 0; i < 200; ++i) StopMusic();
    other.join();
  }
  ASSERT_EQ(music.calls.size(), 600u);
  int stops = 0;
  for (std::size_t i = 0; i < music.calls.size(); ++i) {
    if (music.calls[i] == "stop") {
      ++stops;
      continue;
    }
    ASSERT_EQ(music.calls[i], "track 0 bgm\\Title.ogg 90") << i;
    ASSERT_LT(i + 1, music.calls.size());
    EXPECT_EQ(music.calls[++i], "play 0 0 1 0 1") << i;
  }
  EXPECT_EQ(stops, 200);
}

}  // namespace

// The music request: a scene's slot plays the system data's record with the slot's loop flag,
// the stage slot the requested record with the play data's, and record 0 stops the music.
#include "sound/BgmRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Database.h"
#include "data/SaveData.h"
#include "data/SystemData.h"
#include "platform/Message.h"
#include "shell/Globals.h"

namespace {

class RecordingMusic : public cMusicControl {
 public:
  int SetTrack(int track, const char* file, int volume) override {
    calls.push_back("track " + std::to_string(track) + " " + file + " " + std::to_string(volume));
    return 1;
  }
  int Play(int channel, int track, int loop, int pauseOther, int force) override {
    calls.push_back("play " + std::to_string(channel) + " " + std::to_string(track) + " " + std::to_string(loop) +
                    " " + std::to_string(pauseOther) + " " + std::to_string(force));
    return 1;
  }
  void Stop() override { calls.push_back("stop"); }
  std::vector<std::string> calls;
};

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
  g_PlayData.m_bBgmLoop = 0;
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
  g_PlayData.m_nBgmNo = -1;
  for (const Row& r : rows) {
    RecordingMusic music;
    CarryOutBgmRequest(music, r.slot, r.number);
    EXPECT_EQ(music.calls, r.calls) << "slot " << r.slot;
    if (r.bgmNo >= 0) {
      EXPECT_EQ(g_PlayData.m_nBgmNo, r.bgmNo);
    }
  }
}

TEST(BgmRequest, ABadRecordNumberIsLoggedAndClosesWithoutReadingPastTheDatabase) {
  HWND window = plat::CreateWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  HWND old = g_hWnd.exchange(window);
  g_Database.m_vecBgm = {Record("", 100), Record("bgm\\Title.ogg", 90)};
  g_PlayData.m_bBgmLoop = 0;
  RecordingMusic music;
  CarryOutBgmRequest(music, 4, 9);
  plat::MSG msg;
  bool closed = false;
  while (plat::PeekMessage(msg)) closed |= msg.message == WM_CLOSE;
  g_hWnd = old;
  plat::DestroyWindow(window);
  EXPECT_TRUE(closed);
  EXPECT_EQ(music.calls, (std::vector<std::string>{"track 4  100", "play 0 4 0 0 1"}));
}

}  // namespace

// Stage music requests reach the music manager with the loop flag already in the play data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records/Database.h"
#include "data/user/SaveData.h"
#include "stage/Stage.h"
#include "support/PlaySessionReset.h"
#include "support/RecordingMusic.h"
#include "support/TestStage.h"

namespace {

// Plays track 12 with looping, then number 0, and compares the recorded manager calls in order:
// number 0 yields a track call without a file name and a stop. The calls are read after the scoped
// target is gone, so the recorder must outlive it. The shared loop flag and track table are put
// back last.
TEST(StageMusic, TheLoopFlagIsSetBeforeTheManagerPlaysTheNumber) {
  const int savedLoop = GameSession().m_PlayData.m_bBgmLoop;
  g_Database.m_vecBgm.resize(13);
  g_Database.m_vecBgm[12].m_strFile = "bgm\\Boss.mid";
  g_Database.m_vecBgm[12].m_nVolume = 80;
  RecordingMusic music;
  {
    ScopedMusicTarget target(music);
    cStageData data;
    cStage scene(data, NoFlows(), GameSession(), g_bCloseDecided);
    scene.PlayBgm(12, 1);
    EXPECT_EQ(GameSession().m_PlayData.m_nBgmNo, 12);
    scene.PlayBgm(0, 0);
    EXPECT_EQ(GameSession().m_PlayData.m_nBgmNo, 0);
  }
  EXPECT_EQ(music.calls,
            (std::vector<std::string>{"track 4 bgm\\Boss.mid 80", "play 0 4 1 0 1", "track 4  100", "stop"}));
  GameSession().m_PlayData.m_bBgmLoop = savedLoop;
  g_Database.m_vecBgm.clear();
}

}  // namespace

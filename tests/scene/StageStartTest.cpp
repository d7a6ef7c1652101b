// Starting a stage file for play: the stage read, the play data set up with the free-play lives,
// the current path kept whole; a stage that cannot be read changes neither.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "data/records/PaletteData.h"
#include "data/records/WorldMapData.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/Message.h"
#include "scene/play/StageStart.h"
#include "shell/Globals.h"
#include "support/LoadedStage.h"
#include "support/PlaySessionReset.h"
#include "support/SampleProject.h"
#include "support/ScratchDir.h"
#include "support/ShownBoxes.h"

namespace {

// Takes any message and does nothing, so the tests own a real window handle without any window
// behaviour behind it.
LRESULT IgnoreAll(HWND, UINT, WPARAM, LPARAM) { return 0; }

// The sample game with its database and palette loaded; free play starts with 4 lives.
class StageStartTest : public PlaySessionTest {
 protected:
  // The system data is copied before anything touches it, because the tests overwrite its lives;
  // TearDown puts the copy back. The counts below are set after the sample project is loaded, so
  // nothing the load writes can replace them.
  void SetUp() override {
    m_savedSystem = g_SystemData;
    g_hWnd = plat::CreateWindow(IgnoreAll);
    ASSERT_TRUE(LoadSampleProject());
    // The size that m_StageClear is expected to have after a start.
    g_SystemData.m_nStageCount = 3;
    // One entry per play mode. The free-play cases expect the 4; a count taken from one of the 9s
    // would show that the wrong mode was read.
    g_SystemData.m_vecInitialLives = {9, 9, 4, 9};
    g_SystemData.m_vecUnlimitedLives = {0, 0, 0, 0};
  }
  void TearDown() override {
    // Drains what the test left in the queue while the window still exists, so a later test does
    // not receive it.
    plat::MSG msg;
    while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
    plat::DestroyWindow(g_hWnd);
    g_hWnd = nullptr;
    // One case of the first test sets this flag; clearing it here also covers a test that an
    // ASSERT ended early.
    g_bDirectStart = 0;
    g_SystemData = m_savedSystem;
    ForgetLoadedStage();
  }

  ScratchDir m_dir;
  // Must stay declared before m_answered, which is built from it: members are constructed in the
  // order of their declaration.
  std::vector<std::string> m_boxes;
  ShownBoxes m_answered{m_boxes};

 private:
  cSystemData m_savedSystem;
};

TEST_F(StageStartTest, AStageStartsAFreshPlayWithTheFreePlayLives) {
  const struct {
    const char* name;
    std::string path;
    int numbered;
    int unlimited, directStart;
    // livesAtStart is expected in m_nLives2, livesLeft in m_nLives. Starting takes one life, 4 to
    // 3, but the unlimited mark 999999 is not counted down.
    int livesAtStart, livesLeft;
    const char* file;  // the file read
  } cases[] = {
      {"dialog file", "data\\stg4\\Stage2.stg4_912", 0, 0, 0, 4, 3, "data\\stg4\\Stage2.stg4_912"},
      {"start file: the newest numbered", "data\\stg4\\Stage3.stg4", 1, 0, 0, 4, 3, "data\\stg4\\Stage3.stg4_912"},
      {"unlimited in free play", "data\\stg4\\Stage1.stg4_912", 0, 1, 0, 999999, 999999, "data\\stg4\\Stage1.stg4_912"},
      {"a run begun from a start file", "data\\stg4\\Stage1.stg4_912", 0, 0, 1, 999999, 999999,
       "data\\stg4\\Stage1.stg4_912"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both switches are written on each pass, so no case inherits the setting of the one before.
    g_SystemData.m_vecUnlimitedLives[PLAYMODE_FREE] = c.unlimited;
    g_bDirectStart = c.directStart;
    // What a play before left behind.
    GameSession().m_PlayData.m_nScore = 500;
    GameSession().m_PlayData.m_nLap = 2;
    GameSession().m_PlayData.m_CommonVar[7] = 3;
    GameSession().m_PlayData.m_nStageNo = 6;

    ASSERT_EQ(StartStageFile(GameSession(), c.path, c.numbered), 1);
    EXPECT_TRUE(m_boxes.empty());
    // The file read and the path asked for are kept apart: asked for Stage3.stg4 with numbered
    // set, the session keeps that path while the stage data names Stage3.stg4_912.
    EXPECT_EQ(GameSession().m_StageData.m_strFilePath, c.file);
    EXPECT_EQ(GameSession().m_strStageFile, c.path);
    EXPECT_FALSE(GameSession().m_HeroCharaData.m_strName.empty());
    EXPECT_TRUE(GameSession().m_StageDataLoaded.m_vecChara.empty());

    EXPECT_EQ(GameSession().m_PlayData.m_nScore, 0);
    EXPECT_EQ(GameSession().m_PlayData.m_nLap, 0);
    EXPECT_EQ(GameSession().m_PlayData.m_CommonVar[7], 0);
    EXPECT_EQ(GameSession().m_PlayData.m_StageClear.size(), 3u);
    EXPECT_EQ(GameSession().m_PlayData.m_nStageNo, 1);
    EXPECT_EQ(GameSession().m_PlayData.m_nStageValue, 1);
    EXPECT_EQ(GameSession().m_PlayData.m_nLives2, c.livesAtStart);
    EXPECT_EQ(GameSession().m_PlayData.m_nLives, c.livesLeft);
    // The stage name without its extension, not from the world map.
    const std::string base = std::string(c.file).substr(0, std::string(c.file).rfind('.') + 1);
    // The dot stays: Stage2.stg4_912 gives "data\\stg4\\Stage2.", since the cut is made one past
    // the last dot.
    EXPECT_EQ(GameSession().m_PlayData.m_strStagePath, base);
    EXPECT_EQ(GameSession().m_PlayData.m_nMapStageFlag, 0);
  }
}

TEST_F(StageStartTest, APathLongerThanAFixedBufferIsKeptWhole) {
  // Absolute, the path is far longer than 260 bytes; relative to the game folder it is not.
  const std::string name = std::string(230, 'L') + ".stg4_912";
  // The relative target and the absolute path below name the same file, which needs the scratch
  // folder to be the working directory.
  std::filesystem::copy_file("data/stg4/Stage2.stg4_912", "data/stg4/" + name);
  const std::string path = m_dir.path() + "/data/stg4/" + name;
  // The name has 239 characters, so the relative path has 249 and stays under 260; the scratch
  // folder's own path has to push the absolute one over it.
  ASSERT_GT(path.size(), 260u);
  ASSERT_EQ(StartStageFile(GameSession(), path, 0), 1);
  EXPECT_EQ(GameSession().m_strStageFile, path);
  EXPECT_EQ(GameSession().m_PlayData.m_strStagePath, "data/stg4/" + std::string(230, 'L') + ".");
}

TEST_F(StageStartTest, AStageThatCannotBeReadKeepsThePlayAndThePath) {
  GameSession().m_strStageFile = "data\\stg4\\Stage1.stg4_912";
  // The path passed is the session's own field, so the start has to work when its argument is the
  // very string it stores.
  ASSERT_EQ(StartStageFile(GameSession(), GameSession().m_strStageFile, 0), 1);
  // Values a fresh start would not leave, which would give score 0 and 3 lives, so a reset before
  // the failed read would show.
  GameSession().m_PlayData.m_nScore = 777;
  GameSession().m_PlayData.m_nLives = 2;
  // A copy, so the check below does not compare the field with itself.
  const std::string before = GameSession().m_strStageFile;

  const struct {
    const char* name;
    std::string path;
    int numbered;
  } cases[] = {
      {"missing file", "data\\stg4\\Nothing.stg4_912", 0},
      {"no numbered file", "data\\stg4\\Nothing.stg4", 1},
      {"empty path", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_boxes.clear();
    EXPECT_EQ(StartStageFile(GameSession(), c.path, c.numbered), 0);
    EXPECT_EQ(GameSession().m_strStageFile, before);
    EXPECT_EQ(GameSession().m_PlayData.m_nScore, 777);
    EXPECT_EQ(GameSession().m_PlayData.m_nLives, 2);
    // Still the path from the successful start of Stage1 above.
    EXPECT_EQ(GameSession().m_PlayData.m_strStagePath, "data\\stg4\\Stage1.");
  }
}

TEST_F(StageStartTest, ANewGameStartsFreshAtTheWorldMapsStartWithTheStoryLives) {
  g_WorldMap.m_nStartX = 5;
  g_WorldMap.m_nStartY = 7;
  const struct {
    int lives, unlimited;
    int livesAtStart, livesLeft;
  } cases[] = {
      {3, 0, 3, 2},
      {1, 0, 1, 0},
      {3, 1, 999999, 999999},
      // Damaged counts: none below 0, and none that passes for or beyond the unlimited mark.
      {0, 0, 0, 0},
      {-2, 0, 0, 0},
      {INT_MIN, 0, 0, 0},
      {999999, 0, 999999, 999999},
      {INT_MAX, 0, 999999, 999999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lives);
    g_SystemData.m_vecInitialLives[PLAYMODE_STORY] = c.lives;
    g_SystemData.m_vecUnlimitedLives[PLAYMODE_STORY] = c.unlimited;
    GameSession().m_PlayData.m_nScore = 500;
    GameSession().m_PlayData.m_nLap = 2;
    GameSession().m_PlayData.m_CommonVar[7] = 3;
    GameSession().m_PlayData.m_nSaveSlot = 4;

    // The return value is the lives left after the first is taken: 3 gives 2, and 1 gives 0. A
    // count of 0 or less stays at 0 instead of going to -1, and INT_MAX is cut to 999999, which
    // then counts as unlimited and is not reduced.
    EXPECT_EQ(NewGameStart(GameSession().m_PlayData), c.livesLeft);
    EXPECT_EQ(GameSession().m_PlayData.m_nLives2, c.livesAtStart);
    EXPECT_EQ(GameSession().m_PlayData.m_nLives, c.livesLeft);
    EXPECT_EQ(GameSession().m_PlayData.m_nMapX, 5);
    EXPECT_EQ(GameSession().m_PlayData.m_nMapY, 7);
    EXPECT_EQ(GameSession().m_PlayData.m_nLap, 0);
    EXPECT_EQ(GameSession().m_PlayData.m_nScore, 0);
    EXPECT_EQ(GameSession().m_PlayData.m_CommonVar, std::vector<std::int32_t>(1001, 0));
    ASSERT_EQ(GameSession().m_PlayData.m_MapProgress.size(), 1000u);
    // The first entry of the map progress starts at 1, so a new game's progress is not all zero.
    EXPECT_EQ(GameSession().m_PlayData.m_MapProgress[0], 1);
    EXPECT_EQ(GameSession().m_PlayData.m_StageClear.size(), 3u);
    // The slot 4 set above must be forgotten, so the new game is tied to no earlier save.
    EXPECT_EQ(GameSession().m_PlayData.m_nSaveSlot, -1);
    EXPECT_EQ(GameSession().m_PlayData.m_strName, "aaa");
  }
  // The fixture saves only the system data, so the test itself replaces the world map it changed
  // with a default one.
  g_WorldMap = cWorldMapData();
}

}  // namespace

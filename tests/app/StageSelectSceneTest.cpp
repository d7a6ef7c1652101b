// The stage select in a whole run of the sample game, reached from the title's challenge entry:
// the worlds listed, a world's first stage played, a world whose stage file is missing, paging
// through many worlds and the list reopened where it was left.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "scene/MenuCursor.h"
#include "scene/SceneManager.h"
#include "scene/StageSelectScene.h"
#include "scene/TitleScene.h"
#include "scene/play/StageScene.h"
#include "sound/PlaySe.h"
#include "support/GameKeys.h"
#include "support/GameRun.h"
#include "support/PlaySessionReset.h"
#include "support/TitleMenu.h"

namespace {

cStageSelectScene* StageSelect() {
  return dynamic_cast<cStageSelectScene*>(g_SceneManager.GetScene(SCENE_STAGESELECT));
}
cTitleScene* TitleBeforeStageSelect() { return dynamic_cast<cTitleScene*>(g_SceneManager.GetScene(SCENE_TITLE)); }
cStageScene* ChallengePlay() { return dynamic_cast<cStageScene*>(g_SceneManager.GetScene(SCENE_PLAY)); }

bool StageSelectTakesKeys() { return StageSelect() && StageSelect()->m_nPhase == 1; }

// The title's challenge entry (the sample offers it switched off), then frames until the list
// takes keys.
void OpenStageSelect(GameRun& run) {
  ASSERT_TRUE(run.Started()) << run.Log();
  g_SystemData.m_vecTitleMenu[TITLE_CHALLENGE].m_bEnable = 1;
  ASSERT_TRUE(ChooseTitleEntry(run, TITLE_CHALLENGE)) << run.Log();
  ASSERT_TRUE(run.RunUntil(StageSelectTakesKeys)) << run.Log();
  EXPECT_EQ(GameSession().m_nPlayMode, PLAYMODE_CHALLENGE);
}

void RemoveStageFile(const char* name) { ASSERT_TRUE(std::filesystem::remove(std::string("data/stg4/") + name)); }

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

TEST(StageSelectScene, FromTheTitleAFreshRecordListsOneWorldWhoseFirstStagePlays) {
  GameRun run;
  g_SystemData.m_bShowAllStages = 0;
  OpenStageSelect(run);
  EXPECT_EQ(StageSelect()->m_nRowCount, 1) << "only the first world is open";
  EXPECT_EQ(GameSession().m_PlayData.m_strStagePath, "data\\stg4\\c01.") << "the selected world names its stage";
  // Down and right stay on the only world.
  run.Tap(SDL_SCANCODE_DOWN);
  run.Tap(kRight);
  EXPECT_EQ(g_MenuCursor.Cur().nRow, 0);
  run.Tap(kButton1);
  ASSERT_TRUE(run.RunUntil([] { return ChallengePlay() && ChallengePlay()->m_nPhase == PLAYPHASE_PLAY; })) << run.Log();
  EXPECT_EQ(GameSession().m_nPlayMode, PLAYMODE_CHALLENGE);
  EXPECT_EQ(cSceneManager::m_nPrevScene, SCENE_STAGESELECT);
  EXPECT_TRUE(EndsWith(GameSession().m_StageData.m_strFilePath, "c01-1.stg4_912"))
      << GameSession().m_StageData.m_strFilePath;
  EXPECT_EQ(GameSession().m_PlayData.m_nStageNo, 1);
  EXPECT_EQ(GameSession().m_PlayData.m_nStageValue, 1);
  EXPECT_EQ(GameSession().m_PlayData.m_bFirstStageTag, 1) << "a numbered series";
  EXPECT_EQ(GameSession().m_PlayData.m_strStagePath, "data\\stg4\\c01.");
  EXPECT_TRUE(run.Boxes().empty());
}

TEST(StageSelectScene, AMissingFirstStageBuzzesNamesTheFileAndKeepsTheList) {
  GameRun run([] { RemoveStageFile("c03-1.stg4_912"); });
  g_SystemData.m_bShowAllStages = 1;
  OpenStageSelect(run);
  EXPECT_EQ(StageSelect()->m_nRowCount, 3) << "every world of the project";
  EXPECT_EQ(ChallengeStageName(3), "data\\stg4\\c03-1.stg4");
  run.Tap(SDL_SCANCODE_DOWN);
  run.Tap(SDL_SCANCODE_DOWN);
  EXPECT_EQ(g_MenuCursor.Cur().nRow, 2);
  const std::size_t sounds = run.SoundsPlayed().size();
  run.Tap(kButton1);
  run.Frames(3);
  const std::vector<int>& s = run.SoundsPlayed();
  EXPECT_EQ(std::count(s.begin() + static_cast<long>(sounds), s.end(), SE_BUZZER), 1);
  ASSERT_EQ(run.Boxes().size(), 1u);
  EXPECT_EQ(run.Boxes()[0], "ステージファイル data\\stg4\\c03-1.stg4 が読み込めません！");
  EXPECT_TRUE(StageSelectTakesKeys());
  EXPECT_EQ(cSceneManager::m_nScene, SCENE_STAGESELECT);
  EXPECT_EQ(g_MenuCursor.Cur().nRow, 2);
  // World 2 still plays.
  run.Tap(SDL_SCANCODE_UP);
  run.Tap(kButton1);
  ASSERT_TRUE(run.RunUntil([] { return ChallengePlay() != nullptr; })) << run.Log();
  EXPECT_EQ(GameSession().m_PlayData.m_nStageValue, 2) << "world 2";
  EXPECT_EQ(GameSession().m_PlayData.m_nStageNo, 1) << "its first stage";
}

TEST(StageSelectScene, PagesThroughManyWorldsAndReopensOnTheRowAndTopItLeft) {
  // A thirteenth world on the first one's layout.
  GameRun run([] { std::filesystem::copy_file("data/stg4/c01-1.stg4_912", "data/stg4/c13-1.stg4_912"); });
  g_SystemData.m_bShowAllStages = 1;
  g_SystemData.m_nStageCount = 25;
  OpenStageSelect(run);
  cStageSelectScene* list = StageSelect();
  EXPECT_EQ(list->m_nRowCount, 25);
  EXPECT_EQ(list->m_nVisibleRows, 10);
  struct Step {
    int key;
    int row, top;
  } steps[] = {
      {kRight, 9, 9},    // a page down
      {kRight, 18, 15},  // the last page
      {kRight, 24, 15},  // on the last page: the last world
      {kLeft, 15, 6},    // a page up
      {SDL_SCANCODE_UP, 14, 6}, {SDL_SCANCODE_UP, 13, 6}, {SDL_SCANCODE_UP, 12, 6},
  };
  for (const Step& step : steps) {
    run.Tap(step.key);
    EXPECT_EQ(g_MenuCursor.Cur().nRow, step.row);
    EXPECT_EQ(StageSelect()->m_nListTop, step.top);
  }
  EXPECT_EQ(GameSession().m_PlayData.m_strStagePath, "data\\stg4\\c13.");
  run.Tap(kButton1);
  ASSERT_TRUE(run.RunUntil([] { return ChallengePlay() && ChallengePlay()->m_nPhase == PLAYPHASE_PLAY; })) << run.Log();
  EXPECT_EQ(GameSession().m_PlayData.m_nStageValue, 13);
  EXPECT_EQ(cSceneManager::m_nStageSelRow, 12);
  EXPECT_EQ(cSceneManager::m_nStageSelTop, 6);

  // Back to the list as a play that ends goes back to it.
  cSceneManager::m_nScene = SCENE_STAGESELECT;
  ASSERT_TRUE(run.RunUntil(StageSelectTakesKeys)) << run.Log();
  run.Frames(1);
  EXPECT_EQ(g_MenuCursor.Cur().nRow, 12);
  EXPECT_EQ(StageSelect()->m_nListTop, 6);
  EXPECT_EQ(g_MenuCursor.Cur().y, 160 + 32 * 6);
  run.Tap(kButton2);
  ASSERT_TRUE(run.RunUntil([] { return TitleBeforeStageSelect() != nullptr; })) << run.Log();
}

}  // namespace

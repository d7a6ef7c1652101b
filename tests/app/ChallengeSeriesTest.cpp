// A challenge world of three stages played from the title in a whole run of the sample game: its
// stages loaded in their order, each caption showing the stage's number, the world's record kept
// in the challenge file (one written by an earlier version) once its last stage is cleared.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "StoryRun.h"
#include "data/flows/CmdType.h"
#include "data/flows/FlowCmd.h"
#include "data/paths/ProjectPaths.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/OptionData.h"
#include "data/user/SaveData.h"
#include "scene/SceneManager.h"
#include "scene/TitleScene.h"
#include "scene/play/StageScene.h"
#include "stage/objects/Item.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Player.h"
#include "support/GameKeys.h"
#include "support/GameRun.h"
#include "support/PlaceHero.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"
#include "support/TitleMenu.h"

namespace challengeseries {
namespace {

namespace fs = std::filesystem;
using namespace storyrun;

constexpr const char* kWorld2Stage1 = "data/stg4/c02-1.stg4_912";
constexpr int kScorePerStage = 100;
// The caption's stage number: digits 32 by 32 from (0, 128) of the word picture, drawn at
// (384, 224) in the sample's azure.
constexpr int kDigitX = 384, kDigitY = 224, kDigitSize = 32, kDigitRow = 128, kDigitIndex = 16 + 7 * 16 + 15;

// The stage's goal clears it for the stage that follows in the series, and no enemy is in the
// way.
void GoalToTheNextStage(cStageData& stage) {
  std::erase_if(stage.m_vecChara, [](const cCharaData& c) { return c.m_cOperatedBy != 0; });
  for (cItemData& item : stage.m_vecItem)
    for (cFlowCmd& cmd : item.m_vecCmd)
      if (cmd.m_cType == ITEMCMD_STAGE_CLEAR && !cmd.m_vecParam.empty()) cmd.m_vecParam[0] = 0;  // "次のステージへ"
}

// World 1 cleared with 300 and world 2 opened, as an earlier version kept its challenge file:
// the world then stood in the stage number.
void WriteEarlierChallengeFile() {
  cSaveData earlier;
  earlier.Reset(g_SystemData.m_nStageCount);
  earlier.m_StageClear.at(0).m_bCleared = 1;
  earlier.m_StageClear.at(0).m_nBestScore = 300;
  earlier.m_nTotalScore = 300;
  earlier.m_nStageReached = 2;
  earlier.m_nStageNo = 1;
  earlier.m_nStageValue = 1;
  fs::create_directories("user_data/challenge");
  ASSERT_TRUE(earlier.SaveToFile(g_PathTable[PATH_CHALLENGE]));
}

bool ListTakesKeys() {
  const cScene* list = g_SceneManager.GetScene(SCENE_STAGESELECT);
  return list && list->m_nPhase == 1;
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Whether the frame shows digit d of the word picture, and nothing else of its colour, where the
// caption puts the stage number.
bool ShowsStageDigit(const GameRun& run, int d) {
  SDL_Surface* word = SDL_LoadBMP("bmp/Word.bmp");
  if (!word || word->format->BitsPerPixel != 8) {
    ADD_FAILURE() << "the sample's word picture: " << SDL_GetError();
    if (word) SDL_FreeSurface(word);
    return false;
  }
  const SDL_Color ink = word->format->palette->colors[kDigitIndex];
  const std::uint32_t inkRgb = (std::uint32_t{ink.r} << 16) | (std::uint32_t{ink.g} << 8) | ink.b;
  bool same = true;
  for (int y = 0; y < kDigitSize; ++y)
    for (int x = 0; x < kDigitSize; ++x) {
      const auto* row = static_cast<const Uint8*>(word->pixels) + (kDigitRow + y) * word->pitch;
      const bool digit = row[kDigitSize * d + x] == kDigitIndex;
      same = same && digit == (run.PixelAt(kDigitX + x, kDigitY + y) == inkRgb);
    }
  SDL_FreeSurface(word);
  return same;
}

cItem* Goal(cStage& stage) {
  for (cItem& item : stage.Items())
    for (const cFlowCmd& cmd : item.m_ItemData.m_vecCmd)
      if (cmd.m_cType == ITEMCMD_STAGE_CLEAR) return &item;
  return nullptr;
}

// The hero put on the goal, centred on it with its feet at the goal's bottom.
void StandOnGoal(cPlayer& hero, const cItem& goal) {
  PlaceHero(hero, hero.m_dX + (goal.m_dX + goal.m_dRight - hero.m_dX - hero.m_dRight) / 2, goal.m_dBottom);
}

TEST(ChallengeSeries, AWorldOfThreeStagesPlaysThemInOrderAndKeepsTheWorldsRecord) {
  GameRun run([] {
    ASSERT_TRUE(ChangeSystemData([](cSystemData& system) {
      system.m_vecTitleMenu[TITLE_CHALLENGE].m_bEnable = 1;
      system.m_bShowAllStages = 0;
    }));
    ChangeStageFile(kWorld2Stage1, GoalToTheNextStage);
    for (const char* next : {"data/stg4/c02-2.stg4_912", "data/stg4/c02-3.stg4_912"})
      fs::copy_file(kWorld2Stage1, next);
  });
  ASSERT_TRUE(run.Started()) << run.Log();
  ASSERT_FALSE(fs::exists("data/stg4/c02-4.stg4_912")) << "the series ends with its third stage";
  ASSERT_NO_FATAL_FAILURE(WriteEarlierChallengeFile());
  g_OptionData.m_nRankingMode = 0;  // a ranking only on F3: the result passes with button 1
  ASSERT_TRUE(ChooseTitleEntry(run, TITLE_CHALLENGE)) << run.Log();
  ASSERT_TRUE(run.RunUntil(ListTakesKeys)) << run.Log();
  run.Tap(SDL_SCANCODE_DOWN);  // world 2, which the earlier file opened
  run.Tap(kButton1);

  for (int stage = 1; stage <= 3; ++stage) {
    SCOPED_TRACE(stage);
    ASSERT_TRUE(run.RunUntil(
        [] { return PlayNow() && PlayNow()->m_nPhase == PLAYPHASE_CAPTION && PlayNow()->m_nCaptionCount > 0; }, 900))
        << run.Log();
    EXPECT_TRUE(EndsWith(GameSession().m_StageData.m_strFilePath, "c02-" + std::to_string(stage) + ".stg4_912"))
        << GameSession().m_StageData.m_strFilePath;
    EXPECT_TRUE(ShowsStageDigit(run, stage)) << "the caption's number";
    EXPECT_EQ(GameSession().m_PlayData.m_nStageValue, 2) << "the world";
    EXPECT_EQ(GameSession().m_PlayData.m_nStageNo, stage);
    ASSERT_TRUE(run.RunUntil(PlayRuns)) << run.Log();
    GameSession().m_PlayData.m_nScore = kScorePerStage;
    cStage& play = PlayNow()->m_Stage;
    const cItem* goal = Goal(play);
    ASSERT_NE(goal, nullptr);
    ASSERT_FALSE(play.Players().empty());
    StandOnGoal(play.Players()[0], *goal);
    ASSERT_TRUE(run.RunUntil([] { return PlayNow()->m_nPhase == PLAYPHASE_RESULT; })) << run.Log();
    // The result passes; the next stage loads, or the world's end leads back to the list.
    ASSERT_TRUE(run.RunUntil([] { return PlayNow()->m_nCaptionCount >= 200; })) << run.Log();
    run.Tap(kButton1);
  }
  ASSERT_TRUE(run.RunUntil(ListTakesKeys)) << run.Log();
  EXPECT_TRUE(run.Boxes().empty()) << (run.Boxes().empty() ? "" : run.Boxes().front());

  cSaveData saved;
  ASSERT_TRUE(saved.LoadFromFile(g_PathTable[PATH_CHALLENGE]));
  EXPECT_EQ(saved.m_StageClear.at(0).m_bCleared, 1) << "world 1 as the earlier file kept it";
  EXPECT_EQ(saved.m_StageClear.at(0).m_nBestScore, 300);
  EXPECT_EQ(saved.m_StageClear.at(1).m_bCleared, 1) << "world 2, its last stage cleared";
  EXPECT_EQ(saved.m_StageClear.at(1).m_nBestScore, 3 * kScorePerStage) << "the series' stage scores summed";
  EXPECT_EQ(saved.m_StageClear.at(2).m_bCleared, 0);
  EXPECT_EQ(saved.m_nTotalScore, 300 + 3 * kScorePerStage);
  EXPECT_EQ(saved.m_nStageReached, 3) << "world 3 opened";
  EXPECT_EQ(saved.m_nStageValue, 2);
  EXPECT_EQ(saved.m_nStageNo, 3) << "the series' last stage";
}

}  // namespace
}  // namespace challengeseries

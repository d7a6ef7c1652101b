// The rules of a stage's end on the sample's first stage, headless: extra lives by the total's steps, when a result is looked up in the rankings, how the ranking mode takes the name, and the counters and carried values across a retry and a next stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/OptionData.h"
#include "data/user/RankSet.h"
#include "data/user/SaveData.h"
#include "data/user/StageRanking.h"
#include "platform/dialogs/Dialog.h"
#include "platform/input/Keyboard.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "stage/objects/chara/Player.h"
#include "support/GameKeys.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace stageendrules {
namespace {

constexpr int kExtendSound = 15, kRankEntrySound = 16;
constexpr int kResultDone = 200;
constexpr int kHpGroup = 11, kSpGroup = 12;
constexpr int kNameEditId = 1003;
constexpr const char* kFirst = "data/stg4/Field-1.stg4_912";
constexpr const char* kSecond = "data/stg4/Field-2.stg4_912";

class StageEndRules : public ::testing::Test {
 protected:
  // The first stage begun from its file, as a play (not the editor's test play) that ranks.
  void Start() { ASSERT_NO_FATAL_FAILURE(StartWith({})); }
  // The first stage of the sample's series in a free play from the title, its files prepared.
  void StartSeries(const std::function<void()>& prepare) {
    ASSERT_NO_FATAL_FAILURE(StartWith({.stageFile = kFirst, .fromTitle = true, .prepare = prepare}));
    GameSession().m_PlayData.m_nLives = 3;
  }
  void StartWith(const StageRun::Options& options) {
    run.reset();  // one game at a time
    run = std::make_unique<StageRun>(options);
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
    g_bTestPlay = 0;
  }
  // The hero's HP gone: it dies, and the stage starts again.
  void Miss() {
    run->Hero().m_nHp = 0;
    Stage().StepFlags().m_bHpChanged = 1;
    ASSERT_TRUE(run->RunUntil([&] { return run->Phase() == PLAYPHASE_CAPTION; }, 300));
  }
  void TearDown() override {
    plat::ClearDialogScripts();
    g_bTestPlay = 0;
  }
  cStage& Stage() const { return run->Stage(); }
  // The stage cleared as a flow asks it, with this stage's score; the frame ends in the result.
  void Clear(int score) {
    GameSession().m_PlayData.m_nScore = score;
    Stage().Outcome().m_nStageEnd = STAGEEND_CLEAR;
    ASSERT_TRUE(run->RunUntil([&] { return run->Phase() == PLAYPHASE_RESULT && !run->Waiting(); }, 4000));
  }
  long Heard(int sound) const { return std::count(run->SoundsPlayed().begin(), run->SoundsPlayed().end(), sound); }

  std::unique_ptr<StageRun> run;
};

TEST_F(StageEndRules, EachStepTheTotalCrossesGivesALifeUpToNinetyNineAndNeverTakesOne) {
  const struct Case {
    const char* name;
    int on, step, before, score, lives;
    int livesAfter, extends;
  } cases[] = {
      {"two steps crossed", 1, 100, 50, 180, 2, 4, 2},
      {"lives stop at 99", 1, 100, 0, 300, 98, 99, 3},
      // One step from any count a saved play may carry in: one more below 99, and a count
      // beyond 99 kept, never lowered (nor wrapped round).
      {"0 lives", 1, 100, 0, 100, 0, 1, 1},
      {"98 lives", 1, 100, 0, 100, 98, 99, 1},
      {"99 lives", 1, 100, 0, 100, 99, 99, 1},
      {"150 lives", 1, 100, 0, 100, 150, 150, 1},
      {"INT_MAX - 1 lives", 1, 100, 0, 100, INT_MAX - 1, INT_MAX - 1, 1},
      {"INT_MAX lives", 1, 100, 0, 100, INT_MAX, INT_MAX, 1},
      {"unlimited lives", 1, 100, 0, 300, SAVE_UNLIMITED_LIVES, SAVE_UNLIMITED_LIVES, 0},
      {"step 0", 1, 0, 0, 300, 2, 2, 0},
      {"negative step", 1, -100, 0, 300, 2, 2, 0},
      {"switch off", 0, 100, 0, 300, 2, 2, 0},
      {"no step crossed", 1, 100, 120, 70, 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Start());
    g_SystemData.m_bExtendByScore = c.on;
    g_SystemData.m_nExtendScore = c.step;
    GameSession().m_PlayData.m_nStageScore = c.before;
    GameSession().m_PlayData.m_nLives = c.lives;
    ASSERT_NO_FATAL_FAILURE(Clear(c.score));
    EXPECT_EQ(GameSession().m_PlayData.m_nStageScore, c.before + c.score);
    EXPECT_EQ(GameSession().m_PlayData.m_nLives, c.livesAfter);
    EXPECT_EQ(Heard(kExtendSound), c.extends);
  }
}

TEST_F(StageEndRules, TotalsAddUpInSixtyFourBitsAndStopAtTheirLimit) {
  ASSERT_NO_FATAL_FAILURE(Start());
  g_SystemData.m_bExtendByScore = 1;
  g_SystemData.m_nExtendScore = 1000000000;
  GameSession().m_PlayData.m_nStageScore = INT_MAX - 5;
  GameSession().m_PlayData.m_nLives = 2;
  ASSERT_NO_FATAL_FAILURE(Clear(999999));
  EXPECT_EQ(GameSession().m_PlayData.m_nStageScore, INT_MAX);
  EXPECT_EQ(GameSession().m_PlayData.m_nLives, 2) << "the limit is no step crossed";
}

TEST_F(StageEndRules, TheResultIsRankedOnlyWhereAPlayRanksIt) {
  const struct Case {
    const char* name;
    int testPlay;
    bool ranked;
  } cases[] = {
      {"a start file", 0, true},
      {"the editor's test play", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Start());
    g_bTestPlay = c.testPlay;
    ASSERT_NO_FATAL_FAILURE(Clear(500));
    const cStageScene& scene = *run->Scene();
    EXPECT_EQ(scene.m_bRankPending, c.ranked ? 1 : 0);
    EXPECT_EQ(scene.m_vecResultRank[RANKKIND_SCORE], c.ranked ? 0 : -1);
    EXPECT_EQ(scene.m_vecResultValue[RANKKIND_SCORE], 500);
  }
}

TEST_F(StageEndRules, TheRankingModeDecidesWhoNamesTheEntryAndWhenItIsMade) {
  const struct Case {
    int mode;
    bool f3;     // F3 pressed during the result
    bool asked;  // the name dialog was shown
    const char* name;
  } cases[] = {
      {0, true, true, "bcd"},
      {1, true, false, "fix"},
      {2, false, true, "bcd"},
      {3, false, false, "fix"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_NO_FATAL_FAILURE(Start());
    g_OptionData.m_nRankingMode = c.mode;
    g_OptionData.m_strRankingName = "fix";
    bool asked = false;
    plat::QueueDialogScript([&](plat::DialogDriver& driver) {
      asked = true;
      driver.Type(kNameEditId, "bcd");
      driver.Key(plat::VK_RETURN);
    });
    ASSERT_NO_FATAL_FAILURE(Clear(400));
    if (c.f3) {
      run->Frames(1, {SDL_SCANCODE_F3});
      ASSERT_TRUE(run->ShowingRanking());
      run->Frames(1, {kButton1});
      run->Frames(1, {SDL_SCANCODE_F3});
      EXPECT_FALSE(run->ShowingRanking()) << "entered once";
    } else {
      run->Frames(1, {SDL_SCANCODE_F3});
      EXPECT_FALSE(run->ShowingRanking()) << "F3 does nothing in an automatic mode";
      ASSERT_TRUE(run->RunUntil([&] { return run->Scene()->m_nCaptionCount >= kResultDone; }, 100));
      run->Frames(1, {kButton1});
      ASSERT_TRUE(run->ShowingRanking()) << "the entry comes with the button that ends the result";
      run->Frames(1);
      run->Frames(1, {kButton1});
    }
    ASSERT_TRUE(run->RunUntil([&] { return !run->ShowingRanking(); }, 5));
    plat::ClearDialogScripts();
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(Heard(kRankEntrySound), 1);
    cRankSet saved;
    ASSERT_EQ(LoadStageRanking(saved, PLAYMODE_FREE, GameSession().m_PlayData.m_strStagePath, 0, 0, 0), 1);
    EXPECT_EQ(saved.m_vecTable[RANKKIND_SCORE].m_vecEntry.at(0).m_strName, c.name);
    EXPECT_EQ(saved.m_vecTable[RANKKIND_SCORE].m_vecEntry.at(0).m_nValue, 400);
  }
}

TEST_F(StageEndRules, ARankingThatCannotBeSavedIsReportedAndKeptForThePage) {
  ASSERT_NO_FATAL_FAILURE(Start());
  g_OptionData.m_nRankingMode = 3;
  g_OptionData.m_strRankingName = "fix";
  // A file where the rankings' folder should be: nothing can be written into it.
  std::filesystem::remove_all("user_data/free");
  std::ofstream("user_data/free") << "x";
  ASSERT_NO_FATAL_FAILURE(Clear(400));
  ASSERT_TRUE(run->RunUntil([&] { return run->Scene()->m_nCaptionCount >= kResultDone; }, 100));
  run->Frames(1, {kButton1});
  ASSERT_TRUE(run->ShowingRanking());
  EXPECT_EQ(g_RankSet.m_vecTable[RANKKIND_SCORE].m_vecEntry.at(0).m_strName, "fix") << "the page shows the entry";
  EXPECT_EQ(g_RankSet.m_vecTable[RANKKIND_SCORE].m_vecEntry.at(0).m_nValue, 400);
  ASSERT_EQ(run->Boxes().size(), 1u);
  EXPECT_EQ(run->Boxes()[0], "ランキングを保存できませんでした！");
  EXPECT_NE(run->Log().find("ランキングを保存できませんでした！"), std::string::npos);
  run->Frames(1);
  run->Frames(1, {kButton1});
  EXPECT_TRUE(run->RunUntil([&] { return !run->ShowingRanking(); }, 5));
}

TEST_F(StageEndRules, ARetryStartsTheStagesScoreAnewAndKeepsTheTotals) {
  ASSERT_NO_FATAL_FAILURE(StartSeries([] {}));
  GameSession().m_PlayData.m_nStageScore = 700;
  GameSession().m_PlayData.m_nResult2 = 30;
  GameSession().m_PlayData.StoreRestartPoint();
  GameSession().m_PlayData.m_nScore = 250;
  ASSERT_NO_FATAL_FAILURE(Miss());
  EXPECT_EQ(GameSession().m_PlayData.m_nScore, 0);
  EXPECT_EQ(GameSession().m_PlayData.m_nStageScore, 700);
  EXPECT_EQ(GameSession().m_PlayData.m_nResult2, 30);
  EXPECT_EQ(GameSession().m_PlayData.m_nLives, 2);
}

TEST_F(StageEndRules, HpAndSpCarryToTheNextStageAndAMissDropsWhatItShould) {
  ASSERT_NO_FATAL_FAILURE(StartSeries([] {
    ChangeStageFile(kFirst, [](cStageData& s) { s.m_bStoreCarryOver = 1; });
    ChangeStageFile(kSecond, [](cStageData& s) {
      s.m_bRestoreCarryOver = 1;
      // Without its narrator, whose messages would hold the start.
      std::erase_if(s.m_vecChara, [](const cCharaData& c) { return c.m_cOperatedBy != 0; });
    });
  }));
  g_SystemData.m_vecCarryOver.assign(SAVE_CARRYGROUP_COUNT, 0);
  g_SystemData.m_vecCarryOver[kHpGroup] = g_SystemData.m_vecCarryOver[kSpGroup] = 1;
  g_SystemData.m_vecCarryReset.assign(SAVE_CARRYGROUP_COUNT, 0);
  g_SystemData.m_vecCarryReset[kSpGroup] = 1;
  run->Hero().m_nHp = 7;
  run->Hero().m_nSp = 3;
  Stage().Outcome().m_nNextStageNo = 2;  // as the goal's stage-clear command names it
  ASSERT_NO_FATAL_FAILURE(Clear(0));
  ASSERT_TRUE(run->RunUntil([&] { return run->Scene()->m_nCaptionCount >= kResultDone; }, 100));
  run->Frames(1, {kButton1});
  // The next stage of the series: the hero starts with what it carried.
  ASSERT_TRUE(
      run->RunUntil([&] { return GameSession().m_PlayData.m_nStageNo == 2 && run->Phase() == PLAYPHASE_PLAY; }, 600))
      << run->Log();
  EXPECT_EQ(run->Hero().m_nHp, 7);
  EXPECT_EQ(run->Hero().m_nSp, 3);
  // A miss drops the marks the system data names: SP is no longer carried, HP still is.
  ASSERT_NO_FATAL_FAILURE(Miss());
  EXPECT_EQ(GameSession().m_PlayData.m_CarryStored[kHpGroup], 1);
  EXPECT_EQ(GameSession().m_PlayData.m_CarryStored[kSpGroup], 0);
  EXPECT_EQ(run->Hero().m_nHp, 7);
  EXPECT_NE(run->Hero().m_nSp, 3) << "SP as the definition starts it";
}

}  // namespace
}  // namespace stageendrules

// A free play of the sample's numbered series, headless: the first stage's star, sign and feather taken, its goal cleared with the totals and their extra lives, the second stage reached through the clear, and the series' end entered into the rankings under a typed name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "data/flows/CmdType.h"
#include "data/flows/FlowEnums.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/OptionData.h"
#include "data/user/RankSet.h"
#include "data/user/SaveData.h"
#include "data/user/StageRanking.h"
#include "platform/SjisLiteral.h"
#include "platform/dialogs/Dialog.h"
#include "platform/input/Keyboard.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "sound/SoundTable.h"
#include "stage/objects/Item.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Player.h"
#include "stage/objects/screen/Message.h"
#include "support/GameKeys.h"
#include "support/PlaceHero.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace stageend {
namespace {

constexpr const char* kFirst = "data/stg4/Field-1.stg4_912";
constexpr const char* kSecond = "data/stg4/Field-2.stg4_912";
constexpr int kCoinSound = SE_USER_BASE + 2;
constexpr int kStageEndSound = 14, kExtendSound = 15, kRankEntrySound = 16;
constexpr int kNameEdit = 1003;
constexpr int kResultDone = 200;

// Only the hero stays: no enemy walks into the script.
void HeroOnly(cStageData& stage) {
  std::erase_if(stage.m_vecChara, [](const cCharaData& c) { return c.m_cOperatedBy != 0; });
}

bool Runs(const cItem& item, int kind) {
  return std::any_of(item.m_ItemData.m_vecCmd.begin(), item.m_ItemData.m_vecCmd.end(),
                     [kind](const cFlowCmd& c) { return c.m_cType == kind; });
}

template <class Test>
cItem* FindItem(cStage& stage, Test test) {
  for (cItem& item : stage.Items())
    if (test(item)) return &item;
  return nullptr;
}

bool InPlay(cStage& stage, int id) {
  return FindItem(stage, [id](const cItem& i) { return i.m_nId == id; }) != nullptr;
}

bool IsStar(const cItem& i) { return i.m_ItemData.m_cPickUp == ITEMPICKUP_ONCE && Runs(i, ITEMCMD_STATUS_OPERATION); }
bool IsSign(const cItem& i) { return i.m_ItemData.m_cPickUp == ITEMPICKUP_ALWAYS && Runs(i, ITEMCMD_MESSAGE); }
bool IsFeather(const cItem& i) { return Runs(i, ITEMCMD_CHANGE_FLOW); }
bool IsGoal(const cItem& i) { return Runs(i, ITEMCMD_STAGE_CLEAR); }

long Count(const std::vector<int>& sounds, std::size_t from, int sound) {
  return std::count(sounds.begin() + static_cast<std::ptrdiff_t>(from), sounds.end(), sound);
}

class SeriesPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<StageRun>(StageRun::Options{.stageFile = kFirst, .fromTitle = true, .prepare = [] {
                                                         ChangeStageFile(kFirst, HeroOnly);
                                                         ChangeStageFile(kSecond, HeroOnly);
                                                       }});
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
    // Counted lives, an extra life for every 100 points of the total, the name asked for on F3.
    g_SystemData.m_bExtendByScore = 1;
    g_SystemData.m_nExtendScore = 100;
    GameSession().m_PlayData.m_nLives = 2;
    g_OptionData.m_nRankingMode = 0;
  }
  void TearDown() override { plat::ClearDialogScripts(); }

  cStage& Stage() const { return run->Stage(); }
  // The hero moved to stand where the item stands, centred on it.
  void StandOn(const cItem& item) const {
    ShiftHero(Hero(), (item.m_dX + item.m_dRight - Hero().m_dX - Hero().m_dRight) / 2,
              item.m_dBottom - Hero().m_dBottom);
  }
  cPlayer& Hero() const { return run->Hero(); }
  // Ends each message that holds play with a fresh press: the number of presses it took.
  int AnswerMessages() {
    int presses = 0;
    for (int guard = 0; run->Waiting() && guard < 10; ++guard) {
      run->Frames(12);
      run->Frames(1, {kButton1});
      run->Frames(1);
      ++presses;
    }
    return presses;
  }
  // How far the hero walks left in 8 frames.
  double WalkLeft() {
    const double x = Hero().m_dX;
    run->Frames(8, {SDL_SCANCODE_LEFT});
    run->Frames(4);
    return x - Hero().m_dX;
  }
  // Stands on the stage's goal and runs until the result shows; the frames that waited with an
  // extra life's popup shown.
  int ClearAtTheGoal() {
    cItem* goal = FindItem(Stage(), IsGoal);
    EXPECT_NE(goal, nullptr);
    if (!goal) return 0;
    StandOn(*goal);
    int popupFrames = 0;
    EXPECT_TRUE(run->RunUntil(
        [&] {
          const auto& messages = Stage().Messages();
          if (run->Waiting() && std::any_of(messages.begin(), messages.end(),
                                            [](const cMessage& m) { return m.m_nKind == MSGKIND_ICON; }))
            ++popupFrames;
          return run->Phase() == PLAYPHASE_RESULT && !run->Waiting();
        },
        300));
    return popupFrames;
  }
  void FinishResult() {
    ASSERT_TRUE(run->RunUntil([&] { return run->Scene()->m_nCaptionCount >= kResultDone; }, 100));
    run->Frames(1, {kButton1});
    ASSERT_EQ(run->Phase(), PLAYPHASE_FADEOUT);
  }

  std::unique_ptr<StageRun> run;
};

TEST_F(SeriesPlay, ItemsScoreSpeakAndQuickenTheHeroAndEachClearLeadsOnToTheRanking) {
  // Two stars: each 100 points, its popup and its sound, and gone once taken.
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    cItem* star = FindItem(Stage(), IsStar);
    ASSERT_NE(star, nullptr);
    const int id = star->m_nId;
    const std::size_t heard = run->SoundsPlayed().size();
    Stage().Messages().clear();
    StandOn(*star);
    run->Frames(1);
    EXPECT_EQ(GameSession().m_PlayData.m_nScore, 100 * n);
    EXPECT_FALSE(InPlay(Stage(), id));
    EXPECT_EQ(Count(run->SoundsPlayed(), heard, kCoinSound), 1);
    ASSERT_FALSE(Stage().Messages().empty());
    EXPECT_EQ(Stage().Messages().back().m_nKind, MSGKIND_SPRITE);
  }

  // The sign speaks its two messages while stood on once, and again only after stepping off.
  cItem* sign = FindItem(Stage(), IsSign);
  ASSERT_NE(sign, nullptr);
  StandOn(*sign);
  run->Frames(1);
  EXPECT_EQ(AnswerMessages(), 2);
  run->Frames(30);
  EXPECT_FALSE(run->Waiting()) << "still on the sign: it does not speak again";
  ShiftHero(Hero(), -96, 0);
  run->Frames(2);
  StandOn(*sign);
  run->Frames(1);
  EXPECT_EQ(AnswerMessages(), 2) << "stepped off and back";
  EXPECT_TRUE(InPlay(Stage(), sign->m_nId));

  // The feather swaps the walk for a faster one.
  cItem* feather = FindItem(Stage(), IsFeather);
  ASSERT_NE(feather, nullptr);
  const int featherId = feather->m_nId;
  StandOn(*feather);
  ShiftHero(Hero(), -64, 0);
  run->Frames(1);
  const double before = WalkLeft();
  StandOn(*feather);
  run->Frames(1);
  EXPECT_FALSE(InPlay(Stage(), featherId));
  const double after = WalkLeft();
  EXPECT_GT(before, 0);
  EXPECT_GT(after, before * 1.5) << before << " then " << after;

  // The first stage's goal: its sound, the totals, two extra lives each shown for 30 frozen frames.
  std::size_t heard = run->SoundsPlayed().size();
  const int popupFrames = ClearAtTheGoal();
  EXPECT_EQ(Count(run->SoundsPlayed(), heard, kStageEndSound), 1);
  EXPECT_EQ(Count(run->SoundsPlayed(), heard, kExtendSound), 2);
  EXPECT_GE(popupFrames, 2 * 30 - 2);
  EXPECT_LE(popupFrames, 2 * 31);
  EXPECT_EQ(GameSession().m_PlayData.m_nLives, 4);
  EXPECT_EQ(GameSession().m_PlayData.m_nStageScore, 200);
  cStageScene& scene = *run->Scene();
  EXPECT_EQ(scene.m_vecResultRank, kNoRankPlaces) << "the series goes on: nothing is ranked yet";
  EXPECT_EQ(scene.m_bRankPending, 0);

  // The clear leads to the series' second stage, with the total carried and the score anew.
  ASSERT_NO_FATAL_FAILURE(FinishResult());
  ASSERT_TRUE(run->ReachPlay()) << run->Log();
  EXPECT_EQ(GameSession().m_PlayData.m_nStageNo, 2);
  EXPECT_EQ(GameSession().m_PlayData.m_nStageScore, 200);
  EXPECT_EQ(GameSession().m_PlayData.m_nScore, 0);
  EXPECT_EQ(GameSession().m_PlayData.m_nLives, 4);

  // Its goal ends the series: the result reaches the rankings.
  heard = run->SoundsPlayed().size();
  EXPECT_EQ(ClearAtTheGoal(), 0) << "no extra life: the total did not cross a step";
  EXPECT_EQ(scene.m_vecResultValue[RANKKIND_SCORE], 200);
  EXPECT_EQ(scene.m_vecResultRank[RANKKIND_SCORE], 0);
  EXPECT_EQ(scene.m_bRankPending, 1);

  // F3 asks for the name, enters it, saves the rankings and shows their page until button 1.
  std::string offered;
  plat::QueueDialogScript([&](plat::DialogDriver& driver) {
    offered = GameSession().m_PlayData.m_strName;
    driver.Type(kNameEdit, "あお");
    driver.Key(plat::VK_RETURN);
  });
  run->Frames(1, {SDL_SCANCODE_F3});
  EXPECT_TRUE(run->ShowingRanking());
  EXPECT_EQ(offered, "aaa");
  EXPECT_EQ(GameSession().m_PlayData.m_strName, "あお"_sj);
  EXPECT_EQ(Count(run->SoundsPlayed(), heard, kRankEntrySound), 1);
  run->Frames(5);
  EXPECT_TRUE(run->ShowingRanking()) << "ended only by button 1";
  run->Frames(1, {kButton1});
  ASSERT_TRUE(run->RunUntil([&] { return !run->ShowingRanking(); }, 5));
  cRankSet saved;
  ASSERT_EQ(LoadStageRanking(saved, PLAYMODE_FREE, GameSession().m_PlayData.m_strStagePath, 0, 0, 0), 1);
  const cRankEntry& first = saved.m_vecTable[RANKKIND_SCORE].m_vecEntry.at(0);
  EXPECT_EQ(first.m_strName, "あお"_sj);
  EXPECT_EQ(first.m_nValue, 200);
  run->Frames(1, {SDL_SCANCODE_F3});
  EXPECT_FALSE(run->ShowingRanking()) << "entered once";

  // The series over, the play goes back to the title.
  ASSERT_NO_FATAL_FAILURE(FinishResult());
  EXPECT_TRUE(run->RunUntil([] { return cSceneManager::m_nScene == SCENE_TITLE; }, 200));
}

}  // namespace
}  // namespace stageend

// Deaths in the running play step: the hero's death sound plays once however it dies, a shot that hits in the hit step kills the hero, a character whose HP a status took is settled before it moves, and a defeat that clears the stage leads to the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "scene/play/StageScene.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "stage/shots/ShotList.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace {

class StageDeath : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<StageRun>();
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
  }
  std::size_t Played(int sound, std::size_t from = 0) const {
    const auto& s = run->SoundsPlayed();
    return static_cast<std::size_t>(std::count(s.begin() + static_cast<std::ptrdiff_t>(from), s.end(), sound));
  }
  cChara* AnyChara() const {
    for (cChara& c : run->Stage().Charas())
      if (!c.m_bDead) return &c;
    return nullptr;
  }
  std::unique_ptr<StageRun> run;
};

TEST_F(StageDeath, TheHeroKilledByAShotInTheHitStepDiesWithOneSound) {
  cPlayer& hero = run->Hero();
  for (cChara& c : run->Stage().Charas()) c.m_CharaData.m_cInvincible = 2;  // the shot finds the hero alone
  cShot shot;
  shot.m_bIsShot = 1;
  shot.m_bFly = 1;  // without speed it holds still, its hit box with it
  shot.m_EdShot.m_cGroup = static_cast<std::int8_t>((hero.m_nBlockKind + 1) % cStage::kGroups);
  shot.m_EdShot.m_nPower = 999999;
  shot.m_rcHit = {0, 0, 1e6, 1e6};  // everywhere
  // On the hero, so on screen however the stage limits hits.
  shot.m_dX = hero.m_dX;
  shot.m_dY = hero.m_dY;
  shot.m_dRight = hero.m_dRight;
  shot.m_dBottom = hero.m_dBottom;
  cShotList(run->Scene()->m_Stage).Add(shot);
  const std::size_t before = run->SoundsPlayed().size();
  run->Frames(1);
  EXPECT_EQ(hero.m_bDead, 1);
  EXPECT_EQ(hero.m_nHp, 0);
  EXPECT_EQ(Played(SE_HERO_DIES, before), 1u);
  EXPECT_EQ(Played(SE_HIT, before), 0u);
}

TEST_F(StageDeath, TimeUpKillsTheHeroWithOneSound) {
  run->Scene()->m_Stage.TimeLimit().m_bTimeStopped = 0;
  run->Scene()->m_Stage.TimeLimit().m_nTimeLeft = 1;
  const std::size_t before = run->SoundsPlayed().size();
  ASSERT_TRUE(run->RunUntil([&] { return run->Hero().m_bDead != 0; }, 61));
  EXPECT_EQ(Played(SE_HERO_DIES, before), 1u);
}

TEST_F(StageDeath, KillingTheHeroAsACharacterPlaysItsSoundOnce) {
  const std::size_t before = run->SoundsPlayed().size();
  EXPECT_EQ(run->Stage().KillChara(run->Hero()), STAGEEND_DEAD);
  EXPECT_EQ(run->Hero().m_bDead, 1);
  EXPECT_EQ(Played(SE_HERO_DIES, before), 1u);
}

TEST_F(StageDeath, HpTakenByAStatusIsSettledBeforeTheCharacterMoves) {
  for (const int keepDead : {0, 1}) {
    SCOPED_TRACE(keepDead);
    g_SystemData.m_bLegacy837 = keepDead;
    cChara* chara = AnyChara();
    ASSERT_NE(chara, nullptr);
    const int id = chara->m_nId;
    const double x = chara->m_dX, y = chara->m_dY;
    chara->m_nHp = 0;
    chara->m_CharaData.m_nScore = 30;
    GameSession().m_PlayData.m_nScore = 0;
    run->Scene()->m_Stage.StepFlags().m_bHpChanged = 1;
    const std::size_t before = run->SoundsPlayed().size();
    run->Stage().LogicStep(1);
    EXPECT_EQ(run->Scene()->m_Stage.StepFlags().m_bHpChanged, 0) << "the check served the request";
    EXPECT_EQ(GameSession().m_PlayData.m_nScore, 30) << "it died";
    const bool listed = std::any_of(run->Stage().Charas().begin(), run->Stage().Charas().end(),
                                    [id](const cChara& c) { return c.m_nId == id; });
    EXPECT_EQ(listed, keepDead == 1);
    EXPECT_EQ(Played(SE_CHARA_DIES, before), keepDead ? 1u : 0u);
    if (keepDead) {
      EXPECT_EQ(chara->m_bDead, 1);
      EXPECT_DOUBLE_EQ(chara->m_dX, x) << "a dead character does not move";
      EXPECT_DOUBLE_EQ(chara->m_dY, y);
      // A later check leaves the vanishing character alone: no second defeat, sound or score.
      const std::size_t after = run->SoundsPlayed().size();
      run->Scene()->m_Stage.StepFlags().m_bHpChanged = 1;
      run->Stage().LogicStep(1);
      EXPECT_EQ(Played(SE_CHARA_DIES, after), 0u);
      EXPECT_EQ(GameSession().m_PlayData.m_nScore, 30);
      EXPECT_TRUE(std::any_of(run->Stage().Charas().begin(), run->Stage().Charas().end(),
                              [id](const cChara& c) { return c.m_nId == id; }));
    }
    run->Stage().CollectRemovedObjects();
  }
}

TEST_F(StageDeath, ADefeatThatClearsTheStageGoesToTheResult) {
  cChara* chara = AnyChara();
  ASSERT_NE(chara, nullptr);
  run->Scene()->m_Stage.Outcome().m_nStageEnd = STAGEEND_CLEAR;
  EXPECT_EQ(run->Stage().KillChara(*chara), STAGEEND_CLEAR);
  EXPECT_EQ(chara->m_bDead, 0) << "it stays in place";
  EXPECT_EQ(run->Phase(), PLAYPHASE_RESULT);
}

}  // namespace

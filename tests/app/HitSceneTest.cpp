// The sample's first stage played headless with stakes: an enemy's touch costs a hit point and
// knocks the hero back, then spares it for a while; the jump attack defeats a walker for points,
// which bring the bridge over the gap; a hero out of hit points dies and the stage starts again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/stage/StageData.h"
#include "data/user/SaveData.h"
#include "scene/play/StageScene.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "support/GameKeys.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace {

constexpr int kHitSound = 7, kDefeatSound = 9, kHeroDeathSound = 8;
// The stage's per-attacker grace after a body hit, in frames (the stage's default), and the
// sample's grace from every attacker after any hit, which the hero's blink (CharaEffect.dat 3) shows.
constexpr int kBodyGraceFrames = 30, kHitGraceFrames = 60, kBlinkEffect = 3;
constexpr int kWalkerScore = 100;
// The gap of the first stage, in world pixels (ten margin cells lie left of the stage).
constexpr double kGapLeft = (20 + 10) * 32, kGapRight = kGapLeft + 31;
constexpr double kFloorBottom = 735;

bool Touch(const cCharaBase& a, const cCharaBase& b) {
  const HitBox& p = a.m_BodyHitBox;
  const HitBox& q = b.m_BodyHitBox;
  return p.dLeft <= q.dRight && p.dRight >= q.dLeft && p.dTop <= q.dBottom && p.dBottom >= q.dTop;
}

cChara* FindChara(cStage& stage, int id) {
  for (cChara& c : stage.Charas())
    if (c.m_nId == id) return &c;
  return nullptr;
}

int Count(const std::vector<int>& sounds, int n) {
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), n));
}

class HitScene : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<StageRun>();
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
  }
  // Over the brick step to the floor beyond it, where the first walker comes.
  void OverTheStep() {
    cPlayer& hero = run->Hero();
    run->Frames(90, {kRight});
    run->Hold(kRight);
    run->Hold(kButton1);
    ASSERT_TRUE(run->RunUntil([&] { return hero.m_dX > 560.0; }, 300)) << hero.m_dX;
    run->Release(kButton1);
    run->Release(kRight);
  }
  // The walker whose touch took the hero's first hit point: the nearest character, since the
  // knock-back has parted them by the end of the frame.
  void FirstHit() {
    cPlayer& hero = run->Hero();
    ASSERT_TRUE(run->RunUntil([&] { return hero.m_nHp < 3; }, 120)) << hero.m_dX;
    double nearest = 1e9;
    for (cChara& c : run->Stage().Charas()) {
      const double d = std::hypot(c.m_dX - hero.m_dX, c.m_dY - hero.m_dY);
      if (d < nearest) {
        nearest = d;
        walkerId = c.m_nId;
      }
    }
    ASSERT_LT(nearest, 64.0) << "a walker next to the hero";
  }
  std::unique_ptr<StageRun> run;
  int walkerId = 0;
};

TEST_F(HitScene, ATouchCostsOneHitPointWithSoundAndKnockBackThenTheWalkerSparesTheHero) {
  ASSERT_NO_FATAL_FAILURE(OverTheStep());
  cPlayer& hero = run->Hero();
  ASSERT_NO_FATAL_FAILURE(FirstHit());
  EXPECT_EQ(hero.m_nHp, 2);
  EXPECT_EQ(Count(run->SoundsPlayed(), kHitSound), 1);
  cChara* walker = FindChara(run->Stage(), walkerId);
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(walker->m_nHp, 1) << "the hero's own body has no power";
  // Pushed away from the walker, which came from the left.
  EXPECT_GT(hero.m_dImpactX, 0.0);
  const double hitX = hero.m_dX;
  run->Frames(3);
  EXPECT_GT(hero.m_dX, hitX + 3.0) << "knocked back without a key held";

  // Walking back into the walker: the touches of the grace cost nothing.
  int touching = 0;
  for (int frame = 3; frame < kBodyGraceFrames - 1; ++frame) {
    run->Frames(1, {kLeft});
    touching += Touch(*walker, hero);
    ASSERT_EQ(hero.m_nHp, 2) << "frame " << frame;
  }
  EXPECT_GT(touching, 0) << "the bodies touched during the grace";
  EXPECT_EQ(Count(run->SoundsPlayed(), kHitSound), 1);
}

// A hit spares the hero from every attacker for a second, and he blinks meanwhile, so that the
// player sees how long he may walk through harm to get away.
TEST_F(HitScene, AHitSparesTheHeroForASecondWhileHeBlinks) {
  ASSERT_NO_FATAL_FAILURE(OverTheStep());
  cPlayer& hero = run->Hero();
  ASSERT_NO_FATAL_FAILURE(FirstHit());
  int spared = 0;
  for (; hero.IsInvincible() && spared <= kHitGraceFrames; ++spared) {
    ASSERT_EQ(hero.m_CharaEffect.m_sIndex, kBlinkEffect) << "frame " << spared;
    run->Frames(1);
  }
  EXPECT_EQ(spared, kHitGraceFrames);
  run->Frames(1);
  EXPECT_EQ(hero.m_CharaEffect.m_sIndex, 0) << "the blink ends with the grace";
}

TEST_F(HitScene, TheJumpAttackDefeatsAWalkerForPointsAndTheBridgeCarriesTheHeroOverTheGap) {
  ASSERT_NO_FATAL_FAILURE(OverTheStep());
  cPlayer& hero = run->Hero();
  ASSERT_NO_FATAL_FAILURE(FirstHit());
  const int score = GameSession().m_PlayData.m_nScore;
  // Away from the walker, then up when it comes near again and button 2 in the air.
  run->Frames(20, {kRight});
  ASSERT_TRUE(run->RunUntil(
      [&] {
        const cChara* w = FindChara(run->Stage(), walkerId);
        return w && hero.m_dX - w->m_dRight < 12.0;
      },
      300));
  const int hp = hero.m_nHp;
  run->Frames(2, {kButton1});
  ASSERT_TRUE(hero.m_bAirborne || hero.m_bJumped);
  run->Frames(1, {kButton2});
  EXPECT_EQ(hero.m_CharaData.m_cInvincible, 1) << "armed in the air";
  EXPECT_EQ(hero.m_CharaData.m_nBodyPower, 3);
  ASSERT_TRUE(run->RunUntil([&] { return FindChara(run->Stage(), walkerId) == nullptr; }, 120))
      << "the walker is defeated";
  EXPECT_EQ(Count(run->SoundsPlayed(), kDefeatSound), 1);
  EXPECT_EQ(GameSession().m_PlayData.m_nScore, score + kWalkerScore);
  EXPECT_EQ(hero.m_nHp, hp) << "the armed hero is not hurt";
  ASSERT_TRUE(run->RunUntil([&] { return hero.m_dBottom >= kFloorBottom - 1; }, 120));
  run->Frames(2);
  EXPECT_EQ(hero.m_CharaData.m_cInvincible, 0) << "standing again disarms";
  EXPECT_EQ(hero.m_CharaData.m_nBodyPower, 0);

  // The score brought the bridge: the hero walks over the gap on it.
  run->Hold(kRight);
  ASSERT_TRUE(run->RunUntil([&] { return hero.m_dX > kGapRight + 1 || hero.m_bDead; }, 300)) << hero.m_dX;
  EXPECT_FALSE(hero.m_bDead);
  EXPECT_GE(hero.m_dBottom, kFloorBottom - 1);
  EXPECT_LT(hero.m_dBottom, kFloorBottom + 1) << "on the bridge's level, not falling";
}

TEST_F(HitScene, AHeroOutOfHitPointsDiesAndTheStageStartsAgain) {
  ASSERT_NO_FATAL_FAILURE(OverTheStep());
  cPlayer& hero = run->Hero();
  ASSERT_NO_FATAL_FAILURE(FirstHit());
  // Standing still, the walker turns at the step and comes back twice more.
  ASSERT_TRUE(run->RunUntil([&] { return hero.m_bDead != 0; }, 600)) << hero.m_nHp;
  EXPECT_EQ(hero.m_nHp, 0);
  EXPECT_EQ(Count(run->SoundsPlayed(), kHitSound), 3) << "every touch that hurts sounds, the last one too";
  EXPECT_EQ(Count(run->SoundsPlayed(), kHeroDeathSound), 1);
  ASSERT_TRUE(run->RunUntil([&] { return !run->Hero().m_bDead; }, 120));
  EXPECT_DOUBLE_EQ(run->Hero().m_dX, 392.5) << "back at the start";
  EXPECT_EQ(run->Hero().m_nHp, 3);
}

}  // namespace

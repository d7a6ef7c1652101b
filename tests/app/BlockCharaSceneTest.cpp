// The sample's first stage, headless: the hero rides the lift over the pit, carried by the lift's own moves, and pushes the crate.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "scene/play/StageScene.h"
#include "stage/objects/Chara.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/Player.h"
#include "support/GameKeys.h"
#include "support/StageRun.h"

namespace blockcharascene {
namespace {

class FirstStageBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<StageRun>();
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
    for (cChara& c : run->Stage().m_lstChara) {
      if (!c.m_CharaData.m_bBlockChara) continue;
      (c.m_bFly ? lift : crate) = &c;
    }
    ASSERT_NE(lift, nullptr);
    ASSERT_NE(crate, nullptr);
  }
  // The hero put with its feet at `bottom`, its left side at `left`.
  void PutHero(double left, double bottom) const {
    cPlayer& hero = run->Hero();
    const double dx = left - hero.m_dX, dy = bottom - hero.m_dBottom;
    hero.m_dX += dx;
    hero.m_dRight += dx;
    hero.m_dY += dy;
    hero.m_dBottom += dy;
    hero.m_dSpeedX = hero.m_dSpeedY = 0.0;
    hero.UpdateHitRectX();
    hero.UpdateHitRectY();
  }

  std::unique_ptr<StageRun> run;
  cChara* lift = nullptr;
  cChara* crate = nullptr;
};

TEST_F(FirstStageBlocks, TheHeroStandingOnTheLiftGoesWhereTheLiftGoes) {
  cPlayer& hero = run->Hero();
  // Just above the middle of the lift: it lands there in the next frames and rides.
  PutHero(lift->m_dX + 8, lift->m_dY - 2);
  ASSERT_TRUE(run->RunUntil([&] { return hero.m_bRiding != 0; }, 30)) << "landed on the lift";
  int moving = 0;
  for (int frame = 0; frame < 90; ++frame) {
    SCOPED_TRACE(frame);
    const double liftX = lift->m_dX, heroX = hero.m_dX;
    run->Frames(1);
    ASSERT_EQ(hero.m_bRiding, 1);
    EXPECT_NEAR(hero.m_dX - heroX, lift->m_dX - liftX, 1e-9) << "carried by the lift's move";
    EXPECT_NEAR(hero.m_dBottom, lift->m_dY - 1, 1e-9) << "standing on its top";
    moving += lift->m_dX != liftX;
  }
  EXPECT_GT(moving, 30) << "the lift moved while the hero rode it";
  EXPECT_FALSE(hero.m_bDead);
}

TEST_F(FirstStageBlocks, WalkingIntoTheCratePushesIt) {
  cPlayer& hero = run->Hero();
  PutHero(crate->m_dX - hero.m_nWidth - 1, crate->m_dBottom);
  const double crateX = crate->m_dX, heroX = hero.m_dX;
  run->Frames(40, {SDL_SCANCODE_RIGHT});
  EXPECT_GT(crate->m_dX, crateX + 16) << "pushed along";
  EXPECT_GT(hero.m_dX, heroX + 16) << "the hero went with it";
  EXPECT_LE(hero.m_dRight, crate->m_dX) << "never inside the crate";
}

}  // namespace
}  // namespace blockcharascene

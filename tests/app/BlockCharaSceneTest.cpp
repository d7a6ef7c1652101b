// The sample's first stage, headless: the hero rides the lift over the pit, carried by the lift's own moves, pushes the
// crate, and is pushed aside by the lift or, against a wall, crushed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "data/records/BlockData.h"
#include "scene/play/StageScene.h"
#include "stage/objects/Item.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "support/GameKeys.h"
#include "support/PlaceHero.h"
#include "support/StageRun.h"

namespace blockcharascene {
namespace {

class FirstStageBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<StageRun>();
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
    for (cChara& c : run->Stage().Charas()) {
      if (!c.m_CharaData.m_bBlockChara) continue;
      if (c.m_bFly) lifts.push_back(&c);
      (c.m_bFly ? lift : crate) = &c;
    }
    ASSERT_NE(lift, nullptr);
    ASSERT_NE(crate, nullptr);
  }
  // The hero put with its feet at `bottom`, its left side at `left`.
  void PutHero(double left, double bottom) const { PlaceHero(run->Hero(), left, bottom); }

  // The lift raised a row and moved on by a cell and a half, so that the end of its run reaches
  // over the ground past the pit, where the hero stands with a wall behind him or none.
  struct Squeeze {
    bool died;
    double heroLeft, heroRight, groundLeft, wallLeft;
  };
  Squeeze PressAtThePitsFarSide(bool wall) {
    constexpr int kCell = 32, kOverrun = 48;
    double pitLeft = lifts.front()->m_dX;
    for (const cChara* c : lifts) pitLeft = std::min(pitLeft, c->m_dX);
    const double groundTop = lifts.front()->m_dY;
    // The pit is the lift's run of nine cells and the lift's width; the lift starts at its left
    // edge.
    const double groundLeft = pitLeft + static_cast<double>(9 + lifts.size()) * kCell;
    for (cChara* c : lifts) {
      c->m_dX += kOverrun;
      c->m_dY -= kCell;
      c->FixPosX();
      c->FixPosY();
      c->SavePos();
    }
    const int wallColumn = static_cast<int>(groundLeft) / kCell + 1;
    if (wall) run->Stage().GetMapCell(wallColumn, static_cast<int>(groundTop) / kCell - 1).m_cHit = BLOCKHIT_SOLID;
    // The bomb and the goal past the pit are not what the lift is tried on.
    while (!run->Stage().Items().empty()) run->Stage().RemoveItem(*run->Stage().Items().begin());
    cPlayer& hero = run->Hero();
    PutHero(groundLeft, groundTop - 1);
    run->RunUntil([&] { return hero.m_bDead || hero.m_dX > groundLeft + kOverrun / 2; }, 600);
    return {hero.m_bDead != 0, hero.m_dX, hero.m_dRight, groundLeft, static_cast<double>(wallColumn * kCell)};
  }

  std::unique_ptr<StageRun> run;
  std::vector<cChara*> lifts;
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

// The lift shuttles from the stage's start, far out of view, and its four cells keep side by
// side wherever the view is: a lift whose cells set off as each came into view comes apart.
TEST_F(FirstStageBlocks, TheLiftsFourCellsShuttleSideBySideFromTheStagesStart) {
  ASSERT_EQ(lifts.size(), 4u) << "four cells";
  std::sort(lifts.begin(), lifts.end(), [](const cChara* a, const cChara* b) { return a->m_dX < b->m_dX; });
  const cChara* left = lifts.front();
  const double start = left->m_dX;
  double furthest = start;
  // Out there, back and a rest at each end, a while longer.
  for (int frame = 0; frame < 480; ++frame) {
    run->Frames(1);
    for (std::size_t i = 1; i < lifts.size(); ++i) {
      ASSERT_NEAR(lifts[i]->m_dX - lifts[i - 1]->m_dX, 32, 1e-6) << "frame " << frame << ", cell " << i;
      ASSERT_DOUBLE_EQ(lifts[i]->m_dY, left->m_dY) << "frame " << frame << ", cell " << i;
    }
    furthest = std::max(furthest, left->m_dX);
  }
  EXPECT_NEAR(furthest - start, 9 * 32, 1e-6) << "the whole way over the pit, unseen";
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

TEST_F(FirstStageBlocks, TheLiftPushesTheHeroAsideOverOpenGround) {
  ASSERT_EQ(lifts.size(), 4u) << "four cells";
  const Squeeze s = PressAtThePitsFarSide(false);
  EXPECT_FALSE(s.died);
  EXPECT_GT(s.heroLeft, s.groundLeft + 24) << "pushed along";
}

TEST_F(FirstStageBlocks, TheLiftCrushesTheHeroAgainstAWall) {
  ASSERT_EQ(lifts.size(), 4u) << "four cells";
  const Squeeze s = PressAtThePitsFarSide(true);
  EXPECT_TRUE(s.died);
  EXPECT_LT(s.heroLeft, s.groundLeft + 24) << "the wall held him";
  EXPECT_LT(s.heroRight, s.wallLeft) << "never inside the wall";
}

}  // namespace
}  // namespace blockcharascene

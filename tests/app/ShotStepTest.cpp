// Shots in the running play step: they end by their own step, by leaving the view margin of their kind in a frame's first step only, and on a block; and they fly on while the hero is gone.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "data/records/BlockData.h"
#include "data/records/Database.h"
#include "data/stage/StageData.h"
#include "scene/play/StageScene.h"
#include "stage/map/MapBlocks.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Player.h"
#include "stage/shots/ShotList.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace {

// Places hand-made shots in a stage already run up to play, advances it one logic step at a time
// and checks which shots are still listed. Each test gets a fresh StageRun from SetUp, adds shots
// through AddShot and keeps the returned references across later adds and steps, so it relies on
// the list not moving its elements. The sword type table is global, so it is saved before each
// test and put back afterwards.
class ShotStep : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<StageRun>();
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
    scene = run->Scene();
    savedSwords = g_Database.m_vecSwordType;
  }
  void TearDown() override {
    // The scene is still null when SetUp stopped at a failed assertion, because TearDown runs even
    // then.
    if (scene) cShotList(scene->m_Stage).Clear();
    g_Database.m_vecSwordType = std::move(savedSwords);
  }
  // A still 16 x 16 shot at (x, y) that hits no character (its hit box is empty).
  cShot& AddShot(double x, double y, int operation = 1) {
    cShot shot;
    shot.m_bIsShot = 1;
    shot.m_bFly = 1;
    shot.m_nOperation = operation;
    shot.m_nWidth = shot.m_nBaseWidth = shot.m_nHeight = shot.m_nBaseHeight = 16;
    shot.m_rcCell = shot.m_rcCellBase = RECT{0, 0, 16, 16};
    shot.m_dX = x;
    shot.m_dY = y;
    cShot& added = cShotList(scene->m_Stage).Add(shot);
    added.ClampStageX();
    added.ClampStageY(CLAMP_WORLD);
    return added;
  }
  // Compares addresses and never reads the argument, so it can be asked about a shot that has
  // already been removed.
  bool Live(const cShot& shot) const {
    for (const cShot& s : scene->m_Stage.Shots())
      if (&s == &shot) return true;
    return false;
  }
  void LogicStep(int step) { ASSERT_EQ(scene->m_Stage.LogicStep(step), STEP_GO_ON); }
  double ViewX() const { return scene->m_Stage.Camera().m_ScrollX.m_dPos; }
  double ViewY() const { return scene->m_Stage.Camera().m_ScrollY.m_dPos; }

  std::unique_ptr<StageRun> run;
  cStageScene* scene = nullptr;
  std::vector<cSwordTypeData> savedSwords;
};

TEST_F(ShotStep, AShotBeyondTheViewMarginOfItsKindIsRemovedInTheFirstStepOnly) {
  cViewMargin& own = GameSession().m_StageData.m_ViewMargin[VIEWMARGIN_SHOT1];
  cViewMargin& other = GameSession().m_StageData.m_ViewMargin[VIEWMARGIN_SHOT2];
  own.Set(0, 0, 0, 0, 0, 0, 0, 0);
  other.Set(1, 1, 1, 1, 1, 1, 1, 1);
  // Its right edge three cells left of the view, two beyond a margin of one cell.
  const double x = ViewX() - 3 * 32 - 16, y = ViewY() + 100;
  ASSERT_GE(x, 0.0) << "the stage leaves room left of the view";
  cShot& computers = AddShot(x, y, 1);
  cShot& players = AddShot(x, y, 0);
  g_Database.m_vecSwordType.assign(1, cSwordTypeData());
  g_Database.m_vecSwordType[0].m_vecEntry[0].m_nAnchor = 7;  // stays where it is
  g_Database.m_vecSwordType[0].m_vecEntry[0].m_nTime = 100;
  cShot& sword = AddShot(x, y, 1);
  // Place and operation match the first shot, so only this flag and the owner set it apart.
  sword.m_bIsShot = 0;
  sword.m_nShooterId = run->Hero().m_nId;

  LogicStep(2);
  EXPECT_TRUE(Live(computers)) << "not in a later step";
  LogicStep(1);
  EXPECT_FALSE(Live(computers));
  // The groups hold pointers, so a removed shot left in one would dangle.
  for (const ShotGroup& group : scene->m_Stage.ShotsByGroup())
    for (const cShot* s : group) EXPECT_NE(s, &computers);
  EXPECT_TRUE(Live(players)) << "the player-operated shots' margin removes nothing";
  EXPECT_TRUE(Live(sword)) << "a sword goes with its owner only";

  // Five cells are 160 pixels, more than the 96 to the shot's right edge; the two cells set next
  // are only 64.
  own.Set(1, 1, 1, 1, 5, 5, 5, 5);
  LogicStep(1);
  EXPECT_TRUE(Live(players)) << "inside a margin of five cells";
  own.Set(1, 1, 1, 1, 2, 2, 2, 2);
  LogicStep(1);
  EXPECT_FALSE(Live(players)) << "beyond a margin of two cells";
  run->Frames(1);
}

TEST_F(ShotStep, AShotOnASolidBlockIsRemovedInAnyStep) {
  // Shifting right by 5 divides by 32, turning a pixel position into a cell index.
  const int column = Trunc(ViewX() + 48) >> 5, row = Trunc(ViewY() + 48) >> 5;
  const cPlayer& hero = run->Hero();
  ASSERT_FALSE(hero.m_nCellLeft <= column && column <= hero.m_nCellRight && hero.m_nCellTop <= row &&
               row <= hero.m_nCellBottom);
  cMapBlock& cell = run->Stage().GetMapCell(column, row);
  const cMapBlock saved = cell;
  cell.m_cHit = BLOCKHIT_SOLID;
  cell.m_cExcludedProbe = cBlockData::kNoExcludedProbe;
  cell.m_vecCond.clear();
  cShot& stopped = AddShot(column * 32 + 8, row * 32 + 8);
  cShot& through = AddShot(column * 32 + 8, row * 32 + 8);
  through.m_EdShot.m_bThroughBlocks = 1;
  // Offset 40 is 8 pixels into the next column, whose block stays as the map has it and must let
  // shots pass.
  cShot& beside = AddShot(column * 32 + 40, row * 32 + 8);
  LogicStep(2);
  EXPECT_FALSE(Live(stopped));
  EXPECT_TRUE(Live(through));
  EXPECT_TRUE(Live(beside));
  run->Stage().GetMapCell(column, row) = saved;
}

TEST_F(ShotStep, AShotWhoseStepEndsItIsRemovedAndTheOthersFlyOnWhileTheHeroIsGone) {
  cShot& spent = AddShot(ViewX() + 200, ViewY() + 40);
  spent.m_EdShot.m_bLifetime = 1;
  spent.m_nLifeSteps = 0;
  cShot& flying = AddShot(ViewX() + 300, ViewY() + 40);
  flying.m_dVelX = 2.0;
  run->Hero().m_bDead = 1;
  LogicStep(2);
  EXPECT_FALSE(Live(spent));
  EXPECT_TRUE(Live(flying));
  // One step at speed 2.0 takes 300 to 302; the view is read again here, so it must not have
  // scrolled meanwhile.
  EXPECT_DOUBLE_EQ(flying.m_dX, ViewX() + 302);
  run->Hero().m_bDead = 0;
}

}  // namespace

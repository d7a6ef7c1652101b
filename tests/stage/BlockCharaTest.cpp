// Block characters as moving blocks: riders carried with their triggers, crushes and squeezes, flyers, head bumps, knock-back off a ride, landing on a falling platform, the nudges out of map cells, and the older contact rules a game's system data keeps by its version.
#include <gtest/gtest.h>

#include <vector>

#include "data/DataRecordFile.h"
#include "data/flows/FlowEnums.h"
#include "data/system/SystemData.h"
#include "stage/Stage.h"
#include "stage/map/MapBlocks.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "support/SystemDatWriter.h"
#include "support/TestStage.h"

namespace blockcharatest {
namespace {

constexpr int kNobody = -1;

struct Noted {
  int chara, trigger, other;
};

// Flows that only note each trigger raised, with the other party.
class NotingFlows : public cNoFlows {
 public:
  void RunTrigger(cCharaBase& chara, int trigger, cCharaBase* other, int) const override {
    noted.push_back({chara.m_nId, trigger, other ? other->m_nId : kNobody});
  }
  mutable std::vector<Noted> noted;
};

// Cell (20, 20) covers pixels 640..671 on both axes; bodies are 32 x 32; one logic step a frame.
class BlockCharas : public ::testing::Test, public TestStage {
 protected:
  BlockCharas() : TestStage({.charaBox = 32, .map = true, .flows = &m_Flows}) {}
  void SetUp() override { ASSERT_FALSE(scene.MapBlocks().empty()) << "the live map"; }

  // A computer-operated character; flying as the status "飛行" (0 walks, 1 passes through
  // blocks, 2 stops at them, 3 dies at them).
  cChara& Add(int id, double x, double y, bool block, int flying = 0) {
    cCharaData def;
    def.m_cOperatedBy = 1;
    def.m_bBlockChara = block ? 1 : 0;
    def.m_cFlying = static_cast<std::int8_t>(flying);
    cChara& chara = scene.NewChara();
    chara.Setup(id, def, nullptr, 0, 0, 0);
    chara.m_dX = x;
    chara.m_dY = y;
    chara.FixPosX();
    chara.FixPosY();
    chara.m_bExist = 1;
    chara.m_bAirborne = 0;
    chara.SavePos();
    return chara;
  }
  cChara& Block(int id, double x, double y) { return Add(id, x, y, true); }

  // The start of a logic step for every character.
  void StartStep() {
    for (cChara& c : scene.Charas()) {
      c.ClearBlockCharaContact();
      c.SavePos();
    }
  }
  // A block character's own move in the step.
  static void Shift(cChara& b, double dx, double dy) {
    b.m_dSpeedX = dx;
    b.m_dSpeedY = dy;
    b.m_dX += dx;
    b.m_dY += dy;
    b.FixPosX();
    b.FixPosY();
  }
  // A walking character's part of the step after its update: carried, moved, collided.
  int Walk(cChara& c) {
    c.m_dSpeedX = 0.0;
    if (c.m_bRiding) scene.CarryRider(c);
    c.MoveX();
    scene.CollideMapX(c);
    c.ApplyGravity();
    c.MoveY();
    scene.CollideMapY(c);
    return scene.CollideBlockCharas(c);
  }
  int Count(int id, int trigger, int other = kNobody) const {
    int n = 0;
    for (const Noted& r : m_Flows.noted) n += r.chara == id && r.trigger == trigger && r.other == other;
    return n;
  }
  void ClearNoted() { m_Flows.noted.clear(); }
  void Solid(int column, int row) { SetHit(column, row, BLOCKHIT_SOLID); }
  // The system data's contact switches are put back after each test.
  void TearDown() override {
    g_SystemData.m_bLegacyContact808 = g_SystemData.m_bLegacyContact818 = 0;
    g_SystemData.m_bLegacyContact839 = g_SystemData.m_bRideHorizontalOnly = 0;
  }

  // The cases the contact switches change, each on its own fresh map.
  // A jump into the underside of a block character: the jumper's vertical knock-back afterwards.
  double ImpactAfterHeadBump() {
    scene.Charas().Clear();
    Block(2, 640, 660);
    cChara& jumper = Add(1, 640, 700, false);
    jumper.m_dY = 691;
    jumper.FixPosY();
    jumper.m_dSpeedY = -9.0;
    jumper.m_dImpactY = -2.0;
    scene.CollideBlockCharas(jumper);
    EXPECT_EQ(jumper.m_dY, 692.0);
    return jumper.m_dImpactY;
  }
  // A walker pushed into a wall: nudged back out of it, or left where the push put it.
  double XPushedIntoWall() {
    scene.Charas().Clear();
    EXPECT_TRUE(scene.SetupMapBlocks(Data()));
    Solid(22, 20);
    cChara& walker = Add(1, 671, 640, false);
    Block(2, 640.85, 640);
    scene.CollideBlockCharas(walker);
    return walker.m_dX;
  }
  // Coming down over a short block with the bottoms level: true when it lands on it, false when
  // it is pushed to the side.
  bool LandsOnShortBlock() {
    scene.Charas().Clear();
    EXPECT_TRUE(scene.SetupMapBlocks(Data()));
    cChara& low = Block(2, 640, 672);
    low.m_nHeight = 16;
    low.FixPosY();
    low.SavePos();
    cChara& faller = Add(1, 640, 656, false);
    faller.m_dY = 660;
    faller.FixPosY();
    faller.m_dSpeedY = 4.0;
    scene.CollideBlockCharas(faller);
    const bool landed = faller.m_bRiding == 1;
    EXPECT_EQ(faller.m_dY, landed ? 640.0 : 660.0);
    EXPECT_EQ(faller.m_dX, landed ? 640.0 : 607.5);
    return landed;
  }
  // A platform carrying its rider one pixel right and two up: the rider's vertical speed after
  // it is carried (it had 0.5).
  double RiderSpeedYOnRisingPlatform(bool flying) {
    scene.Charas().Clear();
    EXPECT_TRUE(scene.SetupMapBlocks(Data()));
    cChara& rider = Add(1, 640, 640, false);
    cChara& platform = Add(2, 640, 672, true, flying ? 2 : 0);
    StartStep();
    Walk(rider);
    EXPECT_EQ(rider.m_bRiding, 1);
    StartStep();
    Shift(platform, 1, -2);
    rider.m_dSpeedX = 0.0;
    rider.m_dSpeedY = 0.5;
    scene.CarryRider(rider);
    EXPECT_EQ(rider.m_dSpeedX, 1.0);
    return rider.m_dSpeedY;
  }

 private:
  NotingFlows m_Flows;
};

TEST_F(BlockCharas, ARiderGoesWhereItsPlatformGoesWithItsTriggersEveryStep) {
  cChara& rider = Add(1, 640, 640, false);
  cChara& platform = Block(2, 640, 672);
  struct Row {
    double dx, dy;  // the platform's move in the step
    double x, y;    // the rider after it
  } rows[] = {
      {0, 0, 640, 640},  // falls one pixel onto it and lands
      {2, 0, 642, 640}, {2, 0, 644, 640}, {3, 0, 647, 640}, {-1, 0, 646, 640}, {0, -2, 646, 638}, {1, 3, 647, 641},
  };
  for (const Row& r : rows) {
    StartStep();
    ClearNoted();
    Shift(platform, r.dx, r.dy);
    EXPECT_EQ(Walk(rider), COLLIDE_OK);
    EXPECT_DOUBLE_EQ(rider.m_dX, r.x) << r.dx << "," << r.dy;
    EXPECT_DOUBLE_EQ(rider.m_dY, r.y) << r.dx << "," << r.dy;
    EXPECT_EQ(rider.m_bRiding, 1);
    EXPECT_EQ(rider.m_nRideCharaId, 2);
    EXPECT_EQ(Count(1, TRIGGER_HIT_BLOCKCHARA), 1);
    EXPECT_EQ(Count(1, TRIGGER_ON_BLOCKCHARA), 1);
    EXPECT_EQ(Count(2, TRIGGER_RIDDEN_BY_CHARA, 1), 1);
    EXPECT_EQ(Count(2, TRIGGER_RIDDEN_BY_HERO, 1), 0) << "a computer-operated rider";
  }

  // The platform leaves play while carrying: the rider lets go and falls.
  scene.RemoveChara(platform);
  StartStep();
  EXPECT_EQ(Walk(rider), COLLIDE_OK);
  EXPECT_EQ(rider.m_bRiding, 0);
  StartStep();
  Walk(rider);
  EXPECT_GT(rider.m_dY, 641);
}

TEST_F(BlockCharas, RidingChainsAndRidesOfVanishedIdsEndWithoutHarm) {
  // Two block characters each riding the other, and a rider of an ID nobody has.
  cChara& a = Block(2, 640, 640);
  cChara& b = Block(3, 640, 672);
  a.m_bRiding = b.m_bRiding = 1;
  a.m_nRideCharaId = 3;
  b.m_nRideCharaId = 2;
  cChara& lost = Add(1, 900, 640, false);
  lost.m_bRiding = 1;
  lost.m_nRideCharaId = 77;
  StartStep();
  for (cChara* c : {&a, &b}) {
    EXPECT_EQ(scene.CarryRider(*c), 0);
    EXPECT_EQ(scene.CollideBlockCharas(*c), COLLIDE_OK);
  }
  EXPECT_EQ(scene.CarryRider(lost), 0);
  EXPECT_EQ(lost.m_dSpeedX, 0.0);
  EXPECT_EQ(scene.CollideBlockCharas(lost), COLLIDE_OK);
  EXPECT_EQ(lost.m_bRiding, 0);
}

// Characters pressed at their sides: where they end, what stays blocked, whether it is a crush.
TEST_F(BlockCharas, SqueezesCrushOnlyWhereBothSidesHold) {
  struct Press {
    double x, y;
  };
  struct Row {
    const char* name;
    bool ground;   // solid map cells under the walker
    bool wall;     // a solid map cell right of the walker's cell
    double moveX;  // the walker's own move this step
    std::vector<Press> blocks;
    int result;
    double x;
    int blockedLeft, blockedRight;
  } rows[] = {
      // Lands on the platform in this step while pressed at both sides.
      {"on a platform, pressed from both sides",
       false,
       false,
       0,
       {{640, 672}, {609, 641}, {671, 641}},
       COLLIDE_DIE,
       638.5,
       1,
       1},
      // Below the waist only: the feet stand between them.
      {"on the ground, lower half pressed", true, false, 0, {{609, 660}, {671, 660}}, COLLIDE_OK, 640, 0, 0},
      // Walks into a wall while a block character presses from the left.
      {"between a block character and a wall", false, true, 1, {{642, 640}}, COLLIDE_DIE, 674.5, 1, 1},
  };
  for (const Row& r : rows) {
    scene.Charas().Clear();
    ASSERT_TRUE(scene.SetupMapBlocks(Data()));
    if (r.ground)
      for (int column = 19; column <= 22; ++column) Solid(column, 21);
    if (r.wall) Solid(22, 20);
    cChara& walker = Add(1, r.wall ? 672 : 640, 640, false);
    walker.m_dMoveSpeedX = r.moveX;
    int id = 2;
    for (const Press& p : r.blocks) Block(id++, p.x, p.y);
    StartStep();
    EXPECT_EQ(Walk(walker), r.result) << r.name;
    EXPECT_NEAR(walker.m_dX, r.x, 1e-9) << r.name;
    EXPECT_EQ(walker.m_bBlockedLeft, r.blockedLeft) << r.name;
    EXPECT_EQ(walker.m_bBlockedRight, r.blockedRight) << r.name;
  }
}

// The contacts look at the block characters as the list holds them now: one made after a pass
// counts in the next, one taken out of play no longer does.
TEST_F(BlockCharas, BlockCharactersMadeOrTakenOutBetweenPassesCountAsTheyAreNow) {
  cChara& walker = Add(1, 640, 640, false);
  StartStep();
  EXPECT_EQ(scene.TouchesBlockCharaExcept(walker, 0), 0);
  cChara& block = Block(2, 660, 640);
  EXPECT_EQ(scene.TouchesBlockCharaExcept(walker, 0), 1) << "made after the first look";
  scene.RemoveChara(block);
  EXPECT_EQ(scene.TouchesBlockCharaExcept(walker, 0), 0) << "taken out of play";
  scene.CollectRemovedObjects();
  Block(3, 620, 640);
  EXPECT_EQ(scene.TouchesBlockCharaExcept(walker, 0), 1) << "made after a collection";
}

TEST_F(BlockCharas, FlyersPassAreHeldOrDieByKind) {
  struct Row {
    int flying;
    double blockSpeedX;  // of the block character at the flyer's right
    int result;
    double x, y;
    int blockedRight, hitTriggers;
  } rows[] = {
      {1, 0, COLLIDE_OK, 640, 640, 0, 0},   // passes through
      {2, 0, COLLIDE_OK, 628, 640, 1, 1},   // held at its left side
      {2, -1, COLLIDE_OK, 628, 640, 1, 1},  // pressed by it
      {2, 2, COLLIDE_OK, 640, 618, 0, 1},   // it moves away: only kept out of it from above
      {3, 0, COLLIDE_DIE, 640, 640, 1, 1},  // dies at once
  };
  for (const Row& r : rows) {
    scene.Charas().Clear();
    ClearNoted();
    cChara& flyer = Add(1, 640, 640, false, r.flying);
    cChara& block = Block(2, 660, 650);
    block.m_dSpeedX = r.blockSpeedX;
    EXPECT_EQ(scene.CollideBlockCharas(flyer), r.result) << r.flying << " " << r.blockSpeedX;
    EXPECT_DOUBLE_EQ(flyer.m_dX, r.x) << r.flying << " " << r.blockSpeedX;
    EXPECT_DOUBLE_EQ(flyer.m_dY, r.y) << r.flying << " " << r.blockSpeedX;
    EXPECT_EQ(flyer.m_bBlockedRight, r.blockedRight) << r.flying << " " << r.blockSpeedX;
    EXPECT_EQ(Count(1, TRIGGER_HIT_BLOCKCHARA), r.hitTriggers) << r.flying;
  }
}

TEST_F(BlockCharas, AJumpIntoTheUndersideEndsTheRiseAsAMapCeilingDoes) {
  // The flags a map ceiling leaves on a jumper.
  cChara& ceilingJumper = Add(9, 320, 706, false);
  Solid(10, 21);
  ceilingJumper.m_dSpeedY = -5.0;
  ceilingJumper.MoveY();
  scene.CollideMapY(ceilingJumper);
  ASSERT_EQ(ceilingJumper.m_bRiseEnded, 1) << "the map ceiling was met";
  const int riseEnded = ceilingJumper.m_bRiseEnded, jumped = ceilingJumper.m_bJumped,
            jumpLock = ceilingJumper.m_bJumpLock;

  struct Row {
    double blockSpeedY;
    bool crowded;  // another block character at its side, where the head would go
    bool bumps;
    int blockedAbove;
  } rows[] = {{0, false, true, 0}, {2, false, true, 1}, {-2, false, true, 0}, {-2, true, false, 0}};
  for (const Row& r : rows) {
    scene.Charas().Clear();
    cChara& block = Block(2, 640, 660);  // bottom 691
    if (r.crowded) Block(3, 609, 695);
    block.m_dSpeedY = r.blockSpeedY;
    cChara& jumper = Add(1, 640, 700, false);  // saved here, then risen into the block
    jumper.m_dY = 691;
    jumper.FixPosY();
    jumper.m_dSpeedY = -9.0;
    jumper.m_dImpactY = -2.0;
    EXPECT_EQ(scene.CollideBlockCharas(jumper), COLLIDE_OK) << r.blockSpeedY;
    EXPECT_EQ(jumper.m_dY, r.bumps ? 692.0 : 691.0) << r.blockSpeedY;
    EXPECT_EQ(jumper.m_dSpeedY, r.bumps ? r.blockSpeedY : -9.0) << r.blockSpeedY;
    EXPECT_EQ(jumper.m_bBlockedAbove, r.blockedAbove) << r.blockSpeedY;
    if (!r.bumps) continue;
    EXPECT_EQ(jumper.m_bRiseEnded, riseEnded);
    EXPECT_EQ(jumper.m_bJumped, jumped);
    EXPECT_EQ(jumper.m_bJumpLock, jumpLock);
    EXPECT_EQ(jumper.m_dImpactY, 0.0) << "the knock-back ends at the bump";
  }
}

TEST_F(BlockCharas, AnUpwardKnockBackEndsTheRide) {
  for (const double impact : {0.0, 1.0, -3.0}) {
    scene.Charas().Clear();
    cChara& rider = Add(1, 640, 640, false);
    Block(2, 640, 672);
    StartStep();
    Walk(rider);
    ASSERT_EQ(rider.m_bRiding, 1);
    StartStep();
    rider.m_bPushedByBlockChara = 0;
    rider.m_dImpactY = impact;
    EXPECT_EQ(scene.CollideBlockCharas(rider), COLLIDE_OK);
    EXPECT_EQ(rider.m_bRiding, impact < 0 ? 0 : 1) << impact;
    EXPECT_EQ(rider.m_bPushedByBlockChara, impact < 0 ? 1 : 0) << impact;
  }
}

TEST_F(BlockCharas, LandingOnAFallingPlatformUnlessTheFeetAreWalledIn) {
  for (const bool walled : {false, true}) {
    scene.Charas().Clear();
    ASSERT_TRUE(scene.SetupMapBlocks(Data()));
    ClearNoted();
    if (walled) Solid(20, 21);
    cChara& platform = Block(2, 640, 672);
    cChara& faller = Add(1, 640, 630, false);
    faller.m_bAirborne = faller.m_bJumped = faller.m_bJumpLock = 1;
    faller.m_nAirSteps = 12;
    Shift(platform, 0, 2);  // top now at 674
    faller.m_dY = 643;      // fell 13 pixels onto it
    faller.FixPosY();
    faller.m_dSpeedY = 13.0;
    EXPECT_EQ(scene.CollideBlockCharas(faller), COLLIDE_OK);
    if (!walled) {
      EXPECT_EQ(faller.m_dY, 642.0);
      EXPECT_EQ(faller.m_bRiding, 1);
      EXPECT_EQ(faller.m_dSpeedY, 0.0);
      EXPECT_EQ(faller.m_nAirSteps, 0);
      EXPECT_EQ(faller.m_bAirborne + faller.m_bJumped + faller.m_bJumpLock, 0);
      EXPECT_EQ(Count(2, TRIGGER_RIDDEN_BY_CHARA, 1), 1);
    } else {
      // No landing; the nudge after a floor contact tries a pixel and a half further down.
      EXPECT_NEAR(faller.m_dY, 643 + 15 * 0.1, 1e-9);
      EXPECT_EQ(faller.m_bRiding, 0);
      EXPECT_EQ(faller.m_dSpeedY, 13.0);
      EXPECT_EQ(Count(2, TRIGGER_RIDDEN_BY_CHARA, 1), 0);
    }
  }
}

TEST_F(BlockCharas, PushedIntoAMapCellTheCharacterIsNudgedBackATenthAtATime) {
  struct Row {
    const char* name;
    double walkerX, blockX;
    int wallColumn;
    double x;
    int wallTurn;  // it faced the block character that stopped it
  } rows[] = {
      // Put at the block's right + 1.5 = 673.35, right edge 704.35 in column 22; back two
      // tenths a step (the block's side and the blocked flag).
      {"pushed right into a wall", 671, 640.85, 22, 672.95, 0},
      // Put at the block's left - 32.5 = 639.35, left edge in column 19.
      {"pushed left into a wall", 641, 671.85, 19, 640.15, 1},
      // Deep in the wall: fifteen steps and no more.
      {"no way out", 671, 640.85, 21, 673.35 - 15 * 0.2, 0},
  };
  for (const Row& r : rows) {
    scene.Charas().Clear();
    ASSERT_TRUE(scene.SetupMapBlocks(Data()));
    Solid(r.wallColumn, 20);
    cChara& walker = Add(1, r.walkerX, 640, false);
    walker.m_nDir = 1;  // faces right
    Block(2, r.blockX, 640);
    EXPECT_EQ(scene.CollideBlockCharas(walker), COLLIDE_OK) << r.name;
    EXPECT_NEAR(walker.m_dX, r.x, 1e-9) << r.name;
    EXPECT_EQ(walker.m_bPushedByBlockChara, 1) << r.name;
    EXPECT_EQ(walker.m_bWallTurn, r.wallTurn) << r.name;
    if (r.wallTurn) {
      EXPECT_EQ(walker.m_nWallCharaId, 2);
      EXPECT_EQ(walker.m_dWallCharaX, r.blockX);
    }
  }
}

TEST_F(BlockCharas, EnclosedWhenEveryEdgeTouchesABlockCharacterNowOrAtTheStepStart) {
  struct Row {
    const char* name;
    bool bottom;
    double leftX;    // the block character at the left
    bool movedLeft;  // the character was 20 pixels further left at the step's start
    int enclosed;
  } rows[] = {
      {"all four", true, 609, false, 1},
      {"nothing below", false, 609, false, 0},
      {"left only at the start", true, 589, true, 1},
      {"left at neither", true, 589, false, 0},
  };
  for (const Row& r : rows) {
    scene.Charas().Clear();
    cChara& c = Add(1, 640, 640, false);
    if (r.movedLeft) c.m_PosSave = {620, 640, 651, 671};
    // Above and below, off to the right so that they reach the right edge but not the left.
    Block(2, 650, 609);
    if (r.bottom) Block(3, 650, 671);
    Block(4, r.leftX, 620);
    Block(5, 671, 620);
    EXPECT_EQ(scene.IsEnclosedByBlockCharas(c, c.m_PosSave), r.enclosed) << r.name;
  }
}

}  // namespace
}  // namespace blockcharatest

namespace blockcharatest {
namespace {

// Each contact switch of the system data, off and on, on the one case it changes.
TEST_F(BlockCharas, EachContactSwitchChangesItsOwnCase) {
  for (const int on : {0, 1}) {
    SCOPED_TRACE(on);
    // A head bump keeps or clears the vertical knock-back.
    g_SystemData.m_bLegacyContact808 = on;
    EXPECT_EQ(ImpactAfterHeadBump(), on ? -2.0 : 0.0);
    g_SystemData.m_bLegacyContact818 = on;
    EXPECT_NEAR(XPushedIntoWall(), on ? 673.35 : 672.95, 1e-9);
    // A landing only when the side tests skip their position conditions.
    g_SystemData.m_bLegacyContact839 = on;
    EXPECT_EQ(LandsOnShortBlock(), on == 1);
    // A walking platform lends its vertical move unless only the horizontal one is carried; a
    // flying one always lends it.
    g_SystemData.m_bRideHorizontalOnly = on;
    EXPECT_EQ(RiderSpeedYOnRisingPlatform(false), on ? 0.5 : -2.0);
    EXPECT_EQ(RiderSpeedYOnRisingPlatform(true), -2.0);
  }
}

// The game's own System.dat picks the rules: a file from before 808 keeps all three older rules,
// one of 820 (whose 808 and 818 options hold the newest rules) only the older side tests, one of
// 912 none; riding follows the newest rule in each.
TEST_F(BlockCharas, TheSystemDataVersionPicksTheContactRules) {
  const struct Case {
    int version;
    bool keepImpact, noNudge, sideFromPosition;
  } cases[] = {
      {700, true, true, true},
      {820, false, false, true},
      {912, false, false, false},
  };
  const cSystemData written;  // a new project's settings
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ASSERT_EQ(
        g_SystemData.LoadFromData(OpenDataBufferRead(WriteSystemDat(written, c.version).Bytes(), "data\\System.dat")),
        1);
    EXPECT_EQ(g_SystemData.KeepImpactOnBlockChara(), c.keepImpact);
    EXPECT_EQ(g_SystemData.NoBlockCharaNudge(), c.noNudge);
    EXPECT_EQ(g_SystemData.SideFromPosition(), c.sideFromPosition);
    EXPECT_FALSE(g_SystemData.RideHorizontalOnly());
    EXPECT_EQ(ImpactAfterHeadBump(), c.keepImpact ? -2.0 : 0.0);
    EXPECT_NEAR(XPushedIntoWall(), c.noNudge ? 673.35 : 672.95, 1e-9);
    EXPECT_EQ(LandsOnShortBlock(), c.sideFromPosition);
    EXPECT_EQ(RiderSpeedYOnRisingPlatform(false), -2.0);
  }
}

}  // namespace
}  // namespace blockcharatest

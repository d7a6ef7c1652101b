// Map collision: walls, floors and ceilings stop characters, deadly cells kill, flyers pass or stop by kind, probes pick cells, screens hold.
#include <gtest/gtest.h>

#include <cmath>

#include "PlaceStage.h"
#include "data/system/SystemData.h"
#include "stage/Stage.h"

namespace {

using placetest::PlaceStage;

// Cell (20, 20) covers pixels 640..671 on both axes; bodies are 32 x 32.
class MapCollision : public PlaceStage {
 protected:
  // operation 0 player-operated, 1 computer-operated; flying as the status "飛行" (0 walks, 1 passes
  // through blocks, 2 stops at them, 3 dies at them).
  cChara& Body(int operation, double x, double y, int flying = 0) {
    // The character takes its kind from the shared definition, so the definition is changed before
    // AddChara and put back to 1 and 0 afterwards. Without the reset, a test adding a character
    // after Body would inherit this one's operation and flying status.
    def.m_cOperatedBy = static_cast<std::int8_t>(operation);
    def.m_cFlying = static_cast<std::int8_t>(flying);
    cChara& chara = AddChara(1, x, y);
    def.m_cOperatedBy = 1;
    def.m_cFlying = 0;
    // Every body starts as grounded; a case that needs an airborne one sets the flag itself
    // afterwards.
    chara.m_bAirborne = 0;
    return chara;
  }
  // Rebuilds the blocks from the map data so that cells marked for one case do not leak into the
  // next. Call it before SetHit and Body, since it also drops the characters and leaves earlier
  // references to them dangling. A failed ASSERT_TRUE returns from this helper only; the test that
  // called it goes on.
  void ClearStage() {
    scene.Charas().Clear();
    ASSERT_TRUE(scene.SetupMapBlocks(Data()));
  }
  // Rows lie 64 entries apart although the map used here is narrower, its last column being 49.
  // Cell (20, 21) is therefore 21 * 64 + 20 = 1364.
  static int Index(int column, int row) { return row * 64 + column; }
};

using Collide = int (cStage::*)(cCharaBase&);

// The wall's line is 672, the first pixel right of cell 20. The body is pushed there from inside
// the cell but keeps the fraction of its x: 660.25 becomes 672.25 and 671.5 becomes 672.5. Who
// operates it and which contact rule is set make no difference on this side, unlike at a right
// wall.
TEST_F(MapCollision, LeftWallPutsTheLeftEdgeOnTheWallsLine) {
  struct Case {
    int operation, simple;
    double x;
  } cases[] = {{1, 0, 660.25}, {1, 0, 660.0}, {1, 1, 660.25}, {0, 0, 671.5}, {0, 1, 640.75}};
  for (const Case& c : cases) {
    ClearStage();
    SetHit(20, 20, BLOCKHIT_SOLID);
    // The option lives in a global, so each case writes it, off as well as on, rather than relying
    // on what the case before left there.
    g_SystemData.m_bLegacyContact912 = c.simple;
    cChara& chara = Body(c.operation, c.x, 640);
    chara.m_dSpeedX = -1.0;
    // The moving and block speeds start away from zero so that the zeros expected below prove the
    // contact cleared them.
    chara.m_dMoveSpeedX = -2.0;
    chara.m_dBlockSpeedLeft = 5.0;
    EXPECT_EQ(scene.CollideMapX(chara), COLLIDE_OK);
    EXPECT_EQ(chara.m_dX, 672.0 + (c.x - std::floor(c.x))) << c.x;
    // Edges are inclusive: a body 32 wide has its right edge at x + 31, and this must be brought
    // up to date together with x.
    EXPECT_EQ(chara.m_dRight, chara.m_dX + 31);
    EXPECT_EQ(chara.m_nCellLeft, 21);
    EXPECT_EQ(chara.m_bBlockedLeft, 1);
    EXPECT_EQ(chara.m_dBlockSpeedLeft, 0.0);
    // The side last blocked is 0 for left and 1 for right; a character that has touched nothing
    // holds -1.
    EXPECT_EQ(chara.m_nLastBlockSide, 0);
    EXPECT_EQ(chara.m_dMoveSpeedX, 0.0);
    EXPECT_EQ(chara.m_bBlockedRight, 0);
  }
}

// Two rules apply. Normally the edge ends a tenth short of 704, whatever the overlap was: x 678
// has its edge at 709 and ends at 703.9. With the option set, the edge goes to the last whole
// pixel and keeps its fraction: x 678.5 has its edge at 709.5 and ends at 703.5. At x 673 the edge
// is exactly 704, which already counts as inside the wall.
TEST_F(MapCollision, RightWallLeavesTheRightEdgeJustShortOfTheWall) {
  struct Case {
    int operation, simple;
    double x;
    double right;  // right edge after, the wall's line being 704
  } cases[] = {
      {1, 0, 678.0, 703.9}, {0, 0, 679.0, 703.9}, {1, 0, 673.0, 703.9},
      {1, 1, 678.0, 703.0}, {1, 1, 678.5, 703.5}, {0, 1, 673.25, 703.25},
  };
  for (const Case& c : cases) {
    ClearStage();
    SetHit(22, 20, BLOCKHIT_SOLID);
    g_SystemData.m_bLegacyContact912 = c.simple;
    cChara& chara = Body(c.operation, c.x, 640);
    chara.m_dSpeedX = 1.0;
    chara.m_dMoveSpeedX = 2.0;
    chara.m_dBlockSpeedRight = 5.0;
    EXPECT_EQ(scene.CollideMapX(chara), COLLIDE_OK);
    // A tenth has no exact binary form, so this edge is compared with a tolerance, while the left
    // wall's results can be compared exactly.
    EXPECT_NEAR(chara.m_dRight, c.right, 1e-9) << c.x << " simple " << c.simple;
    EXPECT_EQ(chara.m_nCellRight, 21);
    EXPECT_EQ(chara.m_bBlockedRight, 1);
    EXPECT_EQ(chara.m_dBlockSpeedRight, 0.0);
    EXPECT_EQ(chara.m_nLastBlockSide, 1);
    EXPECT_EQ(chara.m_dMoveSpeedX, 0.0);
  }
}

TEST_F(MapCollision, RightWallStepsBackATenthAtATimeFromAFractionalPlace) {
  // Stepping back by tenths from 704.5 leaves the edge out of the wall, at most a tenth short.
  SetHit(22, 20, BLOCKHIT_SOLID);
  cChara& chara = Body(1, 678.5, 640);
  chara.m_dSpeedX = 1.0;
  EXPECT_EQ(scene.CollideMapRight(chara), COLLIDE_OK);
  // The test allows a range because rounding decides the last step: a value that should be 704.0
  // may come out just below it and stop there, or not, and take one more tenth to about 703.9.
  EXPECT_LT(chara.m_dRight, 704.0);
  EXPECT_GE(chara.m_dRight, 703.9 - 1e-9);
}

// At y 650 the body reaches from row 20 (640..671) into row 21 (672..703). Landing on row 21 puts
// the feet on 671, so y is 640; meeting a ceiling in row 20 puts the head on 672, so y is 672. A
// rising body passes through the floor unless the option is set, whereas the ceiling stops it in
// either direction.
TEST_F(MapCollision, FloorsLandFallersAndCeilingsStopAnyone) {
  enum Fn { Y, FLOOR_CEILING };
  struct Case {
    const char* what;
    Fn fn;
    int landWhileRising;
    double speedY;
    bool floor, ceiling;
    double yAfter;
    int blockedBelow, blockedAbove;
  } cases[] = {
      {"falling onto a floor", Y, 0, 2.0, true, false, 640.0, 1, 0},
      {"rising through a floor", Y, 0, -2.0, true, false, 650.0, 0, 0},
      {"rising onto a floor with the option", Y, 1, -2.0, true, false, 640.0, 1, 0},
      {"rising into a ceiling", Y, 0, -2.0, false, true, 672.0, 0, 1},
      {"falling under a ceiling", Y, 0, 2.0, false, true, 672.0, 0, 1},
      {"recheck while falling onto a floor", FLOOR_CEILING, 0, 2.0, true, false, 640.0, 1, 0},
      {"recheck while rising through a floor skips the ceiling", FLOOR_CEILING, 0, -2.0, true, true, 650.0, 0, 0},
      {"recheck under a ceiling", FLOOR_CEILING, 0, 2.0, false, true, 672.0, 0, 1},
  };
  for (const Case& c : cases) {
    ClearStage();
    if (c.floor) SetHit(20, 21, BLOCKHIT_SOLID);
    if (c.ceiling) SetHit(20, 20, BLOCKHIT_SOLID);
    g_SystemData.m_bLegacy677 = c.landWhileRising;
    cChara& chara = Body(1, 640, 650);
    chara.m_dSpeedY = c.speedY;
    // The air count and flag start as those of a body in flight, so the zeros expected after a
    // landing show that landing resets both.
    chara.m_nAirSteps = 5;
    chara.m_bAirborne = 1;
    // The two entry points differ for a rising body: the recheck does neither check, so even a
    // solid ceiling leaves it at 650, while CollideMapY still stops it there.
    const int result = c.fn == Y ? scene.CollideMapY(chara) : scene.CollideMapFloorCeiling(chara);
    EXPECT_EQ(result, COLLIDE_OK) << c.what;
    EXPECT_EQ(chara.m_dY, c.yAfter) << c.what;
    EXPECT_EQ(chara.m_dBottom, c.yAfter + 31) << c.what;
    EXPECT_EQ(chara.m_bBlockedBelow, c.blockedBelow) << c.what;
    EXPECT_EQ(chara.m_bBlockedAbove, c.blockedAbove) << c.what;
    if (c.blockedBelow) {
      EXPECT_EQ(chara.m_lpLandBlock, &Cell(20, 21)) << c.what;
      EXPECT_EQ(chara.m_lpFloorBlock, &Cell(20, 21)) << c.what;
      EXPECT_EQ(chara.m_nAirSteps, 0) << c.what;
      EXPECT_EQ(chara.m_bAirborne, 0) << c.what;
    }
    if (c.blockedAbove || c.blockedBelow) {
      EXPECT_EQ(chara.m_dSpeedY, 0.0) << c.what;
    }
  }
}

// Whichever check runs last decides the place. Floor first gives y 640, whose head is in row 20,
// so the ceiling then moves it to 672. Ceiling first gives 672, whose feet at 703 are in row 21,
// so the floor then moves it to 640. The final y thus reveals the order.
TEST_F(MapCollision, TheVerticalChecksGoAlongTheFallUnlessAFlyerStopsAtBlocks) {
  // Wedged between a ceiling cell and a floor cell, the second check undoes the first.
  struct Case {
    const char* what;
    int flying;
    double speedY, yAfter;
  } cases[] = {
      {"walker falling: floor, then ceiling", 0, 1.0, 672.0},
      {"walker rising: ceiling, then floor", 0, -1.0, 640.0},
      {"flyer falling: floor, then ceiling", 2, 1.0, 672.0},
      {"flyer rising: floor, then ceiling", 2, -1.0, 672.0},
  };
  SetHit(20, 20, BLOCKHIT_SOLID);
  SetHit(20, 21, BLOCKHIT_SOLID);
  for (const Case& c : cases) {
    // The two cells serve all cases, so only the characters are cleared; ClearStage would wipe the
    // cells too.
    scene.Charas().Clear();
    cChara& chara = Body(1, 640, 650, c.flying);
    chara.m_dSpeedY = c.speedY;
    EXPECT_EQ(scene.CollideMapY(chara), COLLIDE_OK) << c.what;
    EXPECT_EQ(chara.m_dY, c.yAfter) << c.what;
    // The second check must not erase the first one's flag, so both sides stay reported although
    // the body ends clear of one of them.
    EXPECT_EQ(chara.m_bBlockedAbove + chara.m_bBlockedBelow, 2) << c.what;
  }
}

TEST_F(MapCollision, AWalkerStandingOnALineLandsAgainEveryStep) {
  SetHit(20, 21, BLOCKHIT_SOLID);
  cChara& chara = Body(1, 640, 640);
  for (int step = 0; step < 5; ++step) {
    // Gravity has to come before the move, and the move before the collision, as the landing
    // depends on the feet having sunk during this step.
    chara.ApplyGravity();
    chara.MoveY();
    // Without this, feet at 671 could simply be left over from the step before and prove no new
    // landing.
    ASSERT_GT(chara.m_dBottom, 671.0) << "gravity takes the feet into the block row";
    EXPECT_EQ(scene.CollideMapY(chara), COLLIDE_OK);
    EXPECT_EQ(chara.m_dBottom, 671.0) << step;
    EXPECT_EQ(chara.m_nAirSteps, 0) << step;
    EXPECT_EQ(chara.m_bAirborne, 0) << step;
    EXPECT_EQ(chara.m_lpFloorBlock, &Cell(20, 21)) << step;
  }
}

// Each case puts the body 10 pixels into a deadly cell. Operation 0 gets COLLIDE_DIE, while
// operation 1 is pushed out and flagged as at a wall. The side rechecks work with no speed at all,
// but the floor recheck needs a downward speed, because it lets a rising walker through.
TEST_F(MapCollision, DeadlyCellsKillPlayerOperatedCharactersAndStopOthers) {
  struct Case {
    const char* side;
    int column, row;
    double x, y, speedX, speedY;
    Collide fn;
    int cCharaBase::*blocked;
  } cases[] = {
      {"left", 19, 20, 630, 640, -1, 0, &cStage::CollideMapX, &cCharaBase::m_bBlockedLeft},
      {"left, recheck", 19, 20, 630, 640, 0, 0, &cStage::CollideMapSides, &cCharaBase::m_bBlockedLeft},
      {"right", 21, 20, 650, 640, 1, 0, &cStage::CollideMapX, &cCharaBase::m_bBlockedRight},
      {"right, recheck", 21, 20, 650, 640, 0, 0, &cStage::CollideMapSides, &cCharaBase::m_bBlockedRight},
      {"above", 20, 19, 640, 630, 0, -1, &cStage::CollideMapY, &cCharaBase::m_bBlockedAbove},
      {"above, recheck", 20, 19, 640, 630, 0, 0, &cStage::CollideMapFloorCeiling, &cCharaBase::m_bBlockedAbove},
      {"below", 20, 21, 640, 650, 0, 1, &cStage::CollideMapY, &cCharaBase::m_bBlockedBelow},
      {"below, recheck", 20, 21, 640, 650, 0, 1, &cStage::CollideMapFloorCeiling, &cCharaBase::m_bBlockedBelow},
  };
  for (const int operation : {0, 1}) {
    for (const Case& c : cases) {
      ClearStage();
      SetHit(c.column, c.row, BLOCKHIT_DEADLY);
      cChara& chara = Body(operation, c.x, c.y);
      chara.m_dSpeedX = c.speedX;
      chara.m_dSpeedY = c.speedY;
      const int result = (scene.*c.fn)(chara);
      // The floor probe keeps the deadly cell as the block landed on, even for a character it kills.
      if (c.fn == &cStage::CollideMapY && c.row == 21) {
        EXPECT_EQ(chara.m_lpLandBlock, &Cell(20, 21)) << c.side;
      }
      if (operation == 0) {
        EXPECT_EQ(result, COLLIDE_DIE) << c.side;
        // Place and flags are checked for survivors only; for a character that dies, just the
        // result counts here.
        continue;
      }
      EXPECT_EQ(result, COLLIDE_OK) << c.side;
      EXPECT_EQ(chara.*c.blocked, 1) << c.side;
      // A deadly cell on the right leaves x at exactly 640, with the edge at 671. A solid one
      // leaves a stopped flyer at 640.9 from the same start.
      EXPECT_EQ(chara.m_dX, 640.0) << c.side;
      EXPECT_EQ(chara.m_dY, 640.0) << c.side;
    }
  }
}

TEST_F(MapCollision, AFlyerPassingThroughBlocksMeetsNothing) {
  for (int column = 19; column <= 21; ++column)
    for (int row = 19; row <= 21; ++row)
      SetHit(column, row, column == 20 && row == 20 ? BLOCKHIT_SOLID : BLOCKHIT_DEADLY);
  const Collide fns[] = {&cStage::CollideMapX,     &cStage::CollideMapSides,  &cStage::CollideMapLeft,
                         &cStage::CollideMapRight, &cStage::CollideMapY,      &cStage::CollideMapFloorCeiling,
                         &cStage::CollideMapFloor, &cStage::CollideMapCeiling};
  cBlockData floor;
  for (const int operation : {0, 1}) {
    for (const Collide fn : fns) {
      scene.Charas().Clear();
      cChara& chara = Body(operation, 650.5, 650.5, 1);
      // The flying status and m_cFlyKind are numbered differently: status 1, passing through
      // blocks, shows here as kind 0.
      ASSERT_EQ(chara.m_cFlyKind, 0);
      chara.m_dSpeedX = 1.0;
      chara.m_dSpeedY = 1.0;
      // This block is not part of the map, so the test notices if a check clears the pointer, as
      // the floor check does for a walker over nothing, or replaces it with a map cell.
      chara.m_lpFloorBlock = &floor;
      EXPECT_EQ((scene.*fn)(chara), COLLIDE_OK);
      EXPECT_EQ(chara.m_dX, 650.5);
      EXPECT_EQ(chara.m_dY, 650.5);
      EXPECT_EQ(chara.m_bBlockedLeft + chara.m_bBlockedRight + chara.m_bBlockedAbove + chara.m_bBlockedBelow, 0);
      EXPECT_EQ(chara.m_lpFloorBlock, &floor);
      EXPECT_EQ(chara.m_nAirSteps, 0);
      EXPECT_EQ(chara.m_nLastBlockSide, -1);
    }
  }
}

// Status 2 is stopped on either side whatever the direction of its speed, and status 3 dies at a
// plain solid cell, even when computer-operated. The wall at 672 holds the right edge at 671.9,
// which gives x 640.9.
TEST_F(MapCollision, AFlyerStoppedByBlocksStopsAndOneDyingAtBlocksDies) {
  struct Case {
    const char* what;
    int flying;
    int column, row;
    double x, y, speedX, speedY;
    Collide fn;
    int result;
    double xAfter;  // y ends at 640
  } cases[] = {
      {"stopped by a wall while moving away", 2, 21, 20, 650, 640, -1, 0, &cStage::CollideMapX, COLLIDE_OK, 640.9},
      {"stopped by a floor while rising", 2, 20, 21, 640, 650, 0, -1, &cStage::CollideMapY, COLLIDE_OK, 640},
      {"stopped by a ceiling", 2, 20, 19, 640, 630, 0, 1, &cStage::CollideMapY, COLLIDE_OK, 640},
      {"dies at a wall", 3, 21, 20, 650, 640, 1, 0, &cStage::CollideMapX, COLLIDE_DIE, 0},
      {"dies at a wall on the recheck", 3, 19, 20, 630, 640, 0, 0, &cStage::CollideMapSides, COLLIDE_DIE, 0},
      {"dies at a floor", 3, 20, 21, 640, 650, 0, 1, &cStage::CollideMapY, COLLIDE_DIE, 0},
      {"dies at a ceiling", 3, 20, 19, 640, 630, 0, -1, &cStage::CollideMapFloorCeiling, COLLIDE_DIE, 0},
  };
  for (const int operation : {0, 1}) {
    for (const Case& c : cases) {
      ClearStage();
      SetHit(c.column, c.row, BLOCKHIT_SOLID);
      cChara& chara = Body(operation, c.x, c.y, c.flying);
      chara.m_dSpeedX = c.speedX;
      chara.m_dSpeedY = c.speedY;
      EXPECT_EQ((scene.*c.fn)(chara), c.result) << c.what;
      if (c.result == COLLIDE_OK) {
        EXPECT_NEAR(chara.m_dX, c.xAfter, 1e-9) << c.what;
        EXPECT_EQ(chara.m_dY, 640.0) << c.what;
      }
    }
  }
  // A deadly cell kills it whoever operates it.
  ClearStage();
  SetHit(20, 21, BLOCKHIT_DEADLY);
  cChara& chara = Body(1, 640, 650, 3);
  chara.m_dSpeedY = 1.0;
  EXPECT_EQ(scene.CollideMapY(chara), COLLIDE_DIE);
}

// The attribute is compared first, and distance from the middle only settles ties. At x 656, probe
// 672 is 1 from the middle 671, so column 21 wins; at x 650, probe 666 is 1 from 665, so column 20
// wins. Two empty cells tie as well, so an index comes back even when nothing is solid.
TEST_F(MapCollision, EqualAttributesUnderTheFeetGoToTheProbeNearestTheMiddle) {
  struct Case {
    double x;
    int hit20, hit21;
    int column;
  } cases[] = {
      {656, 1, 1, 21},  // probes 656, 672, 687 about the middle 671
      {650, 1, 1, 20},  // probes 650, 666, 681 about the middle 665
      {656, 2, 1, 20},  // a higher attribute wins wherever it lies
      {650, 0, 1, 21}, {656, 0, 0, 21},
  };
  for (const Case& c : cases) {
    ClearStage();
    SetHit(20, 21, c.hit20);
    SetHit(21, 21, c.hit21);
    cChara& chara = Body(0, c.x, 650);
    EXPECT_EQ(scene.FindFootBlock(chara), Index(c.column, 21)) << c.x;
  }
}

// Probes lie the base width less one apart: base 20 gives steps of 19, base 21 steps of 20. The
// attribute again outranks distance, and at equal distance the earlier probe is kept.
TEST_F(MapCollision, AHorizontalProbeBreaksTiesTowardTheMiddleAndTheEarlierProbe) {
  struct Case {
    int scale, base, x1, x2;
    int hits[3];  // columns 20, 21, 22
    int column;
  } cases[] = {
      {2, 20, 671, 710, {1, 1, 1}, 21},  // probes 671, 690, 709 about the middle 690
      {2, 20, 671, 710, {2, 1, 1}, 20},
      {1, 21, 660, 680, {1, 1, 0}, 20},  // 660 and 680 lie 10 from the middle 670
      {1, 21, 660, 682, {1, 1, 0}, 21},  // 680 lies nearer the middle 671
  };
  for (const Case& c : cases) {
    ClearStage();
    for (int i = 0; i < 3; ++i) SetHit(20 + i, 20, c.hits[i]);
    cChara& chara = Body(1, 640, 640);
    chara.m_CharaData.m_cEnlarge = static_cast<std::int8_t>(c.scale);
    chara.m_nBaseWidth = c.base;
    EXPECT_EQ(scene.ProbeLine(chara, c.x1, 650, c.x2, 650), Index(c.column, 20)) << c.x1 << ".." << c.x2;
  }
}

TEST_F(MapCollision, TheFloorOfAPlayerOperatedCharacterIsItsFootBlock) {
  for (const int operation : {0, 1}) {
    ClearStage();
    SetHit(20, 21, BLOCKHIT_SOLID);
    SetHit(21, 21, BLOCKHIT_SOLID);
    // At x 656 the bottom edge runs from 656 to 687, half over each of two equally solid cells, so
    // only the way a tie is broken can tell the two kinds of character apart.
    cChara& chara = Body(operation, 656, 650);
    chara.m_dSpeedY = 1.0;
    EXPECT_EQ(scene.CollideMapY(chara), COLLIDE_OK);
    // Two probes along the bottom edge prefer the first; the foot probes find the middle one.
    cMapBlock& floor = Cell(operation == 0 ? 21 : 20, 21);
    EXPECT_EQ(chara.m_lpFloorBlock, &floor) << operation;
    EXPECT_EQ(chara.m_lpLandBlock, &floor) << operation;
  }
}

// With base size 20 the step is 19. Scale 2 from 670 probes 670, 689 and 708, and only 689 lies in
// cell 21. From 665 it probes 665, 684 and 703, so cell 22, starting at 704, is missed although
// the line itself ends on 704.
TEST_F(MapCollision, ProbesAlongAnEdgeAreSpacedByTheUnscaledSizeLessOne) {
  struct Case {
    const char* what;
    int scale, offset, marked;  // marked: the row (or column) of the only solid cell
    bool found;
  } cases[] = {
      {"scale 2: only the middle probe reaches it", 2, 30, 21, true},
      {"scale 2: the last probe stops a pixel short of the edge", 2, 25, 22, false},
      {"scale 2", 2, 25, 21, true},
      {"scale 1", 1, 25, 21, true},
      {"scale 0 probes like 1", 0, 25, 21, true},
      {"negative scale probes like 1", -1, 25, 21, true},
  };
  for (const bool vertical : {true, false}) {
    for (const Case& c : cases) {
      ClearStage();
      cChara& chara = Body(1, 640, 640);
      chara.m_CharaData.m_cEnlarge = static_cast<std::int8_t>(c.scale);
      chara.m_nBaseWidth = chara.m_nBaseHeight = 20;
      const int from = 640 + c.offset;
      // The length uses a scale of at least 1, matching how the probe treats zero and negative
      // scales; otherwise the line would end before it began.
      const int to = from + (c.scale > 1 ? c.scale : 1) * 20 - 1;
      int index = 0;
      if (vertical) {
        SetHit(20, c.marked, BLOCKHIT_SOLID);
        index = scene.ProbeLine(chara, 650, from, 650, to);
        EXPECT_EQ(index == Index(20, c.marked), c.found) << c.what << ", vertical";
      } else {
        SetHit(c.marked, 20, BLOCKHIT_SOLID);
        index = scene.ProbeLine(chara, from, 650, to, 650);
        EXPECT_EQ(index == Index(c.marked, 20), c.found) << c.what << ", horizontal";
      }
    }
  }
}

// Each coordinate is held to columns 0..49 and rows 0..39, so x 5000 reads column 49. A line
// neither horizontal nor vertical gives index 0, even when it starts in a solid cell.
TEST_F(MapCollision, ProbesOutsideTheMapReadItsEdgeCells) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
    int markColumn, markRow;  // -1: nothing marked
    int column, row;
  } cases[] = {
      {"left of the map", -40, 650, -40, 681, 0, 20, 0, 20},
      {"right of the map", 5000, 650, 5000, 681, -1, -1, 49, 20},
      {"above the map", 650, -100, 650, -69, 20, 0, 20, 0},
      {"below the map", 650, 5000, 650, 5031, 20, 39, 20, 39},
      {"across the whole row", -100, 650, 5000, 650, -1, -1, 0, 20},
      {"a slanted line", 650, 650, 700, 700, 20, 20, 0, 0},
  };
  for (const Case& c : cases) {
    ClearStage();
    // Solid cells where a lookup past the end of a row would land: the row's unused tail and the
    // next row's first cell.
    scene.MapBlocks()[Index(50, 20)].m_cHit = BLOCKHIT_SOLID;
    scene.MapBlocks()[Index(0, 21)].m_cHit = BLOCKHIT_SOLID;
    if (c.markColumn >= 0) SetHit(c.markColumn, c.markRow, BLOCKHIT_SOLID);
    cChara& chara = Body(1, 640, 640);
    EXPECT_EQ(scene.ProbeLine(chara, c.x1, c.y1, c.x2, c.y2), Index(c.column, c.row)) << c.what;
  }
}

TEST_F(MapCollision, FootProbesOutsideTheMapReadItsEdgeCells) {
  struct Case {
    const char* what;
    double x, bottom;
    int column, row;
  } cases[] = {
      {"feet below the last row", 650, 1400, 20, 39},
      {"feet right of the map", 1600, 681, 49, 21},
  };
  for (const Case& c : cases) {
    ClearStage();
    SetHit(c.column, c.row, BLOCKHIT_SOLID);
    cChara& chara = Body(0, 640, 640);
    // The fields are written directly, so the edges do not follow x by themselves and must be set
    // along with it. A bottom of 1400 would be row 43 and is read as row 39; x 1600 would be
    // column 50 and is read as 49.
    chara.m_dX = c.x;
    chara.m_dRight = c.x + 31;
    chara.m_dBottom = c.bottom;
    EXPECT_EQ(scene.FindFootBlock(chara), Index(c.column, c.row)) << c.what;
  }
}

// The 16th step without ground sets the flag; the 15th does not. Riding spares only a
// player-operated character, and its steps are still counted.
TEST_F(MapCollision, StepsWithoutGroundCountUpToAirborne) {
  Physics(1.0, 2);  // the limit is 16 logic steps
  struct Case {
    int operation, riding, steps;
    int airborne;
  } cases[] = {
      {1, 0, 15, 0}, {1, 0, 16, 1}, {0, 0, 15, 0}, {0, 0, 16, 1}, {0, 1, 20, 0}, {1, 1, 16, 1},
  };
  cBlockData floor;
  for (const Case& c : cases) {
    scene.Charas().Clear();
    cChara& chara = Body(c.operation, 640, 640);
    chara.m_bRiding = c.riding;
    chara.m_dSpeedY = 0.5;
    for (int i = 0; i < c.steps; ++i) {
      // The pointer is set again before each step, so every call has to clear it, not just the
      // first.
      chara.m_lpFloorBlock = &floor;
      EXPECT_EQ(scene.CollideMapFloor(chara), COLLIDE_OK);
      EXPECT_EQ(chara.m_lpFloorBlock, nullptr);
    }
    EXPECT_EQ(chara.m_nAirSteps, c.steps);
    EXPECT_EQ(chara.m_bAirborne, c.airborne)
        << "operation " << c.operation << " riding " << c.riding << " after " << c.steps;
  }
}

// With the scroll at 400, feet at 878 (y 847) are inside and feet at 879 (y 848) are already past
// the edge. The dying walker is still put back to 847 and flagged as blocked below. Without
// auto-scroll a walker is not held at the bottom at all, while a flyer is held either way and
// survives.
TEST_F(MapCollision, TheBottomScreenEdgeKillsAWalkerWhileTheScreenAutoScrolls) {
  struct Case {
    const char* what;
    int autoScroll, flying;
    double y, yAfter;
    int blockedAbove, blockedBelow, result;
  } cases[] = {
      {"walker past the bottom", 1, 0, 850, 847, 0, 1, COLLIDE_DIE},
      {"walker touching the bottom", 1, 0, 848, 847, 0, 1, COLLIDE_DIE},
      {"walker inside", 1, 0, 847, 847, 0, 0, COLLIDE_OK},
      {"walker above the top", 1, 0, 390, 400, 1, 0, COLLIDE_OK},
      {"flyer past the bottom", 1, 2, 850, 847, 0, 1, COLLIDE_OK},
      {"walker without auto-scroll", 0, 0, 850, 850, 0, 0, COLLIDE_OK},
      {"flyer without auto-scroll", 0, 2, 850, 847, 0, 1, COLLIDE_OK},
  };
  for (const Case& c : cases) {
    scene.Charas().Clear();
    scene.Camera().m_ScrollY.m_bAuto = c.autoScroll;
    scene.Camera().m_ScrollY.m_dAutoSpeed = c.autoScroll;
    scene.Camera().m_ScrollY.m_dPos = 400;
    cChara& chara = Body(1, 640, c.y, c.flying);
    EXPECT_EQ(scene.KeepInScreenY(chara), c.result) << c.what;
    EXPECT_EQ(chara.m_dY, c.yAfter) << c.what;
    EXPECT_EQ(chara.m_dBottom, c.yAfter + 31) << c.what;
    EXPECT_EQ(chara.m_bBlockedAbove, c.blockedAbove) << c.what;
    EXPECT_EQ(chara.m_bBlockedBelow, c.blockedBelow) << c.what;
  }
}

// The old rule adds 1.0 to any speed that is not upward, ignoring riding, the airborne flag and
// the cells. The other rule replaces a speed from 0 to 0.5 with 3.5, provided the body is neither
// riding nor airborne and a solid cell is in reach. It looks 4 pixels below the feet: from y 637
// they are at 668 and reach row 21 at 672, but from y 636 they reach only 671.
TEST_F(MapCollision, GroundContactResumesOverASolidCellOrByTheOldRule) {
  Physics(1.0, 2);
  struct Case {
    const char* what;
    int old;
    double y, speedX, speedY;
    int riding, airborne;
    int solidColumn;
    double speedYAfter;
  } cases[] = {
      {"old rule at rest", 1, 640, 0, 0.0, 0, 0, -1, 1.0},
      {"old rule falling", 1, 640, 0, 0.25, 1, 1, -1, 1.25},
      {"old rule rising", 1, 640, 0, -0.5, 0, 0, 20, -0.5},
      {"over a solid cell", 0, 640, 0, 0.0, 0, 0, 20, 3.5},
      {"at the slow-fall limit", 0, 640, 0, 0.5, 0, 0, 20, 3.5},
      {"falling faster", 0, 640, 0, 0.6, 0, 0, 20, 0.6},
      {"rising", 0, 640, 0, -0.1, 0, 0, 20, -0.1},
      {"over nothing", 0, 640, 0, 0.0, 0, 0, -1, 0.0},
      {"riding", 0, 640, 0, 0.0, 1, 0, 20, 0.0},
      {"airborne", 0, 640, 0, 0.0, 0, 1, 20, 0.0},
      {"the speed carries it over the cell", 0, 640, 30, 0.0, 0, 0, 22, 3.5},
      {"the cell lies beyond its speed", 0, 640, 0, 0.0, 0, 0, 22, 0.0},
      {"feet 5 above the row", 0, 636, 0, 0.0, 0, 0, 20, 0.0},
      {"feet 4 above the row", 0, 637, 0, 0.0, 0, 0, 20, 3.5},
  };
  for (const Case& c : cases) {
    ClearStage();
    if (c.solidColumn >= 0) SetHit(c.solidColumn, 21, BLOCKHIT_SOLID);
    g_SystemData.m_bLegacy793 = c.old;
    cChara& chara = Body(1, 650, c.y);
    // The horizontal speed shifts the place looked at: at x 650 the right edge is 681, in column
    // 21, and a speed of 30 takes it to 711, in column 22.
    chara.m_dSpeedX = c.speedX;
    chara.m_dSpeedY = c.speedY;
    chara.m_bRiding = c.riding;
    chara.m_bAirborne = c.airborne;
    scene.ResumeGroundContact(chara);
    EXPECT_EQ(chara.m_dSpeedY, c.speedYAfter) << c.what;
  }
}

}  // namespace

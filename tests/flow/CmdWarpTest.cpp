// "ワープ": by direction and distance, from a target, to relative, stage and screen coordinates under both rules, undone in a wall or out of the active area; the coordinate statuses through it.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "data/flows/FlowEnums.h"
#include "data/system/SystemData.h"
#include "flow/CmdHandlers.h"
#include "flow/MoveStage.h"
#include "flow/code/StatusCoords.h"
#include "stage/objects/chara/Player.h"

namespace cmdwarptest {
namespace {

// Warps flying and walking characters and checks where they end, down to half a dot. A test fills
// the fixture's move data, through ByDirection or field by field, and Warp then sends the command
// through the command table. A warp that would end in a wall or outside the active area is undone,
// so such cases expect the starting place. The last test calls the coordinate setter directly and
// meets the same refusal. Blocks, options and move data outlast a single case, so loops set again
// whatever the next case depends on.
constexpr double kStartX = 400, kStartY = 400;  // the flyer's place

class CmdWarpTest : public movetest::MoveStage {
 protected:
  void SetUp() override {
    MoveStage::SetUp();
    cmd.m_cType = CMD_WARP;
  }
  // Runs the command through the player's table on the character.
  void Warp(cCharaBase& chara) { ExecCmd(cFlowContext{scene, chara, &flow, run}); }
  // Distances count half-blocks of 16 dots, so 3 means 48. The step is added once for each clone
  // number: distance 1 with step 1 on clone 2 is 1 + 1 * 2 = 3 half-blocks.
  void ByDirection(int dir, int distance, int step = 0) {
    Move().m_cMoveMode = 0;
    Move().m_cMoveOption1 = static_cast<std::int8_t>(dir);
    Move().m_sDistance = static_cast<std::int16_t>(distance);
    Move().m_sDistanceStep = static_cast<std::int16_t>(step);
  }
};

TEST_F(CmdWarpTest, ByDirectionAndDistance) {
  // Two half-blocks are 32 dots; on a diagonal each axis gets this share of them.
  const double k = movetest::kK * 32;
  struct Case {
    const char* name;
    int dir, distance, step, clone;
    bool wall;
    double dx, dy;
  } cases[] = {
      {"right 3 half-blocks", DIR_RIGHT, 3, 0, 0, false, 48, 0},
      {"left", DIR_LEFT, 3, 0, 0, false, -48, 0},
      {"up", DIR_UP, 2, 0, 0, false, 0, -32},
      {"down-right: a share on each axis", DIR_DOWN_RIGHT, 2, 0, 0, false, k, k},
      {"the increase per clone", DIR_RIGHT, 1, 1, 2, false, 48, 0},
      {"into a wall: no move at all", DIR_RIGHT, 3, 0, 0, true, 0, 0},
      {"out of the active area: no move", DIR_LEFT, 10, 0, 0, false, 0, 0},
      {"a distance past any stage saturates and is undone", DIR_RIGHT, 32767, 32767, 32767, false, 0, 0},
      {"a code that names no direction", 13, 3, 0, 0, false, 0, 0},
  };
  // Ten half-blocks left is 160 dots, which would put the character at 240, outside the active
  // area. The saturating case asks for 32767 + 32767 * 32767 half-blocks, over a thousand million,
  // and more in dots than 32 bits hold; it must neither wrap to a nearby place nor move the
  // character.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cell 14 begins at 14 * 32 = 448, exactly where three half-blocks right of 400 end. Writing 0
    // in the other cases takes the block away again.
    SetHit(14, 12, c.wall ? 1 : 0);  // in the way of a move right to x 448
    cChara& chara = Flyer(kStartX, kStartY);
    chara.m_cFlyKind = 1;  // stopped by blocks
    chara.m_sClone = static_cast<std::int16_t>(c.clone);
    ByDirection(c.dir, c.distance, c.step);
    Warp(chara);
    EXPECT_NEAR(chara.m_dX, kStartX + c.dx, movetest::kEps);
    EXPECT_NEAR(chara.m_dY, kStartY + c.dy, movetest::kEps);
    // The character is 32 dots wide, so its right edge lies 31 past its left one, after an undone
    // warp as well.
    EXPECT_EQ(chara.m_dRight, chara.m_dX + 31) << "edges follow";
  }
}

TEST_F(CmdWarpTest, AWalkerKeepsNoVerticalSpeedUnlessTheWarpIsUndone) {
  cChara& walker = Walker(kStartX, kOnFloorY);
  // The free pass rises 32 dots and clears the speed. In the walled pass the place and the speed
  // of 5 must both survive, as if no warp had been tried.
  for (const auto& [wall, dy, speed] : {std::tuple{false, -32.0, 0.0}, std::tuple{true, 0.0, 5.0}}) {
    SCOPED_TRACE(wall);
    SetHit(12, 18, wall ? 1 : 0);
    walker.m_dY = kOnFloorY;
    // m_dY was written directly, so the values kept alongside it are brought into line before the
    // warp.
    walker.FixPosY();
    walker.m_dSpeedY = 5.0;
    ByDirection(DIR_UP, 2);
    Warp(walker);
    EXPECT_EQ(walker.m_dY, kOnFloorY + dy);
    EXPECT_EQ(walker.m_dSpeedY, speed);
  }
}

TEST_F(CmdWarpTest, FromATargetPutsTheCellCentresTogetherThenShifts) {
  cChara& self = Flyer(kStartX, kStartY);
  cChara& target = Flyer(600, 500, 11);
  target.m_nDir = 1;       // "front" is its right
  Move().m_cMoveMode = 2;  // target 2
  Move().m_cMoveOption1 = DIR_FRONT;
  Move().m_sDistance = 2;
  Warp(self);
  EXPECT_EQ(self.m_dX, kStartX) << "no target 2: nothing";
  // Targets are numbered from 1 but slots from 0, so slot 1 is the target 2 that mode 2 asks for.
  Aim(self, 1, target);
  Warp(self);
  // Both flyers have the same size, so matching centres puts self at 600, 500; two half-blocks to
  // the target's right then add 32.
  EXPECT_EQ(self.m_dX, 632) << "32 dots ahead of the target as it faces";
  EXPECT_EQ(self.m_dY, 500);
}

TEST_F(CmdWarpTest, ToCoordinatesByKindRuleAnchorAndFootOption) {
  enum { REL = COORD_REL, ABS = COORD_ABS, SCR = COORD_SCREEN };
  struct Case {
    const char* name;
    int kind, unit, tx, dotX, ty, dotY;
    bool xOn, yOn;
    int anchor;
    bool oldRule, footLow, facingRight, negate;
    double x, y;
  } cases[] = {
      {"relative dots", REL, 1, 40, 0, -8, 0, true, true, 0, false, false, false, false, 440, 392},
      {"relative blocks and dots, Y part off", REL, 0, 2, 3, 9, 9, true, false, 0, false, false, false, false, 467,
       400},
      {"relative, negated facing right", REL, 1, 40, 0, 0, 0, true, true, 0, false, false, true, true, 360, 400},
      {"relative, not negated facing left", REL, 1, 40, 0, 0, 0, true, true, 0, false, false, false, true, 440, 400},
      {"stage dots", ABS, 1, 100, 0, 200, 0, true, true, 0, false, false, false, false, 404.5, 504.5},
      {"stage blocks centre on the cell", ABS, 0, 3, 0, 5, 0, true, true, 0, false, false, false, false, 416.5, 480.5},
      {"stage, old rule: on the cell", ABS, 0, 3, 5, 4, 2, true, true, 0, true, false, false, false, 421.5, 450},
      {"stage, an unknown unit is the cell's centre", ABS, 2, 3, 5, 0, 0, true, false, 0, false, false, false, false,
       320.5, 400},
      {"screen, centre", SCR, 1, 400, 0, 400, 0, true, true, 0, false, false, false, false, 384.5, 384.5},
      {"screen, foot", SCR, 1, 400, 0, 400, 0, true, true, 1, false, false, false, false, 384.5, 384.5},
      {"screen, foot one cell low", SCR, 1, 400, 0, 400, 0, true, true, 1, false, true, false, false, 384.5, 400.5},
      {"screen, centre whatever the foot option", SCR, 1, 400, 0, 400, 0, true, true, 0, false, true, false, false,
       384.5, 384.5},
      {"screen, old rule: the corner", SCR, 1, 400, 0, 420, 0, true, true, 0, true, false, false, false, 400, 420},
  };
  // Relative blocks: 400 + 2 * 32 + 3 = 467. Stage places carry an offset of 320, and centring
  // takes off 15.5, half of the 31 dots between the edges: 320 + 100 - 15.5 = 404.5. Block 3 has
  // its centre at 3 * 32 + 16 = 112, giving 416.5. The old rule adds the dots to the cell instead,
  // giving 421.5 across and 450 down.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both options are global, so every case writes them, or one row's rule would carry on into
    // the next.
    g_SystemData.m_bLegacyWarp822 = c.oldRule;
    g_SystemData.m_bLegacyWarp894 = c.footLow;
    cChara& chara = Flyer(kStartX, kStartY);
    chara.m_nDir = c.facingRight ? 1 : 0;
    cEdMove& m = Move();
    m.m_cMoveMode = 5;
    m.m_cMoveOption5 = static_cast<std::int8_t>(c.kind);
    m.m_cMoveOption6 = static_cast<std::int8_t>(c.unit);
    m.m_cMoveOption7 = static_cast<std::int8_t>(c.anchor);
    m.m_cMoveOption3 = c.xOn;
    m.m_cMoveOption4 = c.yOn;
    m.m_sTargetX = static_cast<std::int16_t>(c.tx);
    m.m_sTargetDotX = static_cast<std::int16_t>(c.dotX);
    m.m_sTargetY = static_cast<std::int16_t>(c.ty);
    m.m_sTargetDotY = static_cast<std::int16_t>(c.dotY);
    // The negation acts only on a character facing right: 400 - 40 = 360, while one facing left
    // still goes to 440.
    m.m_cFlag[3] = m.m_cFlag[4] = c.negate;
    Warp(chara);
    EXPECT_EQ(chara.m_dX, c.x);
    EXPECT_EQ(chara.m_dY, c.y);
    // Only a screen warp ties the character to the screen; relative and stage warps must leave it
    // free.
    EXPECT_EQ(chara.m_bFixScreenX, c.kind == SCR ? 1 : 0);
  }
}

TEST_F(CmdWarpTest, AScreenWarpIsDrawnThereThroughAScroll) {
  cChara& chara = Flyer(kStartX, kStartY);
  Move().m_cMoveMode = 5;
  Move().m_cMoveOption5 = COORD_SCREEN;
  Move().m_cMoveOption6 = 1;
  Move().m_sTargetX = 400;
  Move().m_sTargetY = 300;
  Warp(chara);
  ASSERT_EQ(chara.m_bFixScreenX, 1);
  ASSERT_EQ(chara.m_bFixScreenY, 1);
  // Taken after the warp, as the place that the scroll below must not change.
  const int left = chara.m_rcScreen.left, top = chara.m_rcScreen.top;
  EXPECT_EQ(chara.m_nFixScreenX, left);
  EXPECT_EQ(chara.m_nFixScreenY, top);
  // Without the hold, the drawn place would shift by these 40 and 24 dots once Advance works it
  // out again.
  scene.Camera().m_ScrollX.m_dPos += 40;
  scene.Camera().m_ScrollY.m_dPos += 24;
  chara.Advance(1);
  EXPECT_EQ(chara.m_rcScreen.left, left) << "drawn where the warp put it";
  EXPECT_EQ(chara.m_rcScreen.top, top);
  // Any other warp lets it go with the camera again.
  ByDirection(DIR_RIGHT, 0);
  Warp(chara);
  EXPECT_EQ(chara.m_bFixScreenX, 0);
  EXPECT_EQ(chara.m_bFixScreenY, 0);
}

TEST_F(CmdWarpTest, CoordinateStatusesAreRefusedInAWall) {
  cChara& walker = Walker(kStartX, kOnFloorY);
  // The block fills 448 to 479 across. Screen place 560 centres the walker at 560 - 15.5 = 544.5,
  // well clear of it, and -32 leads away from it to 368.
  SetHit(14, 19, 1);
  struct Case {
    int mode, value;
    double x;
  } cases[] = {
      {COORD_SCREEN, 464, kStartX},                            // cells 14 and 15: the wall
      {COORD_SCREEN, 560, 544.5},   {COORD_REL, 48, kStartX},  // from 400 to 448: the wall again
      {COORD_REL, -32, 368},        {3, 100, kStartX},         // no such mode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << " " << c.value);
    MoveTo(walker, kStartX, kOnFloorY);
    // The place and the drawn rectangle are both put back, so a case does not start from where the
    // one before ended.
    RefreshScreenRect(walker);
    SetCoordX(c.value, walker, c.mode);
    EXPECT_EQ(walker.m_dX, c.x);
    EXPECT_EQ(walker.m_dY, kOnFloorY);
  }
}

}  // namespace
}  // namespace cmdwarptest

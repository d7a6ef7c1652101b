// The off-screen-avoiding move: driven back only at the far screen edge, or riding on the auto-scroll while the camera can follow.
#include <gtest/gtest.h>

#include "MoveStage.h"
#include "data/flows/FlowEnums.h"
#include "flow/movement/MoveCmds.h"

namespace movetest {
namespace {

// Each case writes a screen rectangle straight into the character, prepares a direction and speed,
// and checks the displacement of one handler step. The direction picks the axes and the edge that
// counts on each, which is the one opposite to the way of travel. Whether the horizontal
// auto-scroll is running decides which rule both axes follow: a fixed edge test, or a wider margin
// with the scroll speed added and the camera's range checked.
class MoveOffscreenTest : public MoveStage {
 protected:
  void SetUp() override {
    MoveStage::SetUp();
    cmd.m_cType = CMD_MOVE_AVOID_OFFSCREEN;
  }
  void Avoid(int dir, double speed) {
    Move().m_cMoveOption1 = static_cast<std::int8_t>(dir);
    Prepare(speed);
  }
  // The character's 32 x 32 screen rectangle with its top-left corner at (left, top).
  static void ScreenAt(cCharaBase& chara, int left, int top) { chara.m_rcScreen = {left, top, left + 31, top + 31}; }
};

TEST_F(MoveOffscreenTest, WithoutAutoScrollOnlyTheFarEdgeDrivesBack) {
  struct Case {
    const char* name;
    int dir;
    int facing;
    int left;
    int top;
    double vx;
    double vy;
  };
  // The rectangle spans 32 pixels, so left 608 ends at 639, the last visible column, and 609 ends
  // one past it. The axes are judged separately and each takes the full speed, so the far corner
  // gives -2 on both with no diagonal share.
  const Case cases[] = {
      {"left, past the right edge", DIR_LEFT, 0, 609, 200, -2, 0},
      {"left, at 608 it stays", DIR_LEFT, 0, 608, 200, 0, 0},
      {"left, in view", DIR_LEFT, 0, 300, 200, 0, 0},
      {"left, at the left edge it does not care", DIR_LEFT, 0, -20, 200, 0, 0},
      {"right, past the left edge", DIR_RIGHT, 1, -1, 200, 2, 0},
      {"right, right edge at 32 stays", DIR_RIGHT, 1, 1, 200, 0, 0},
      {"front facing left", DIR_FRONT, 0, 620, 200, -2, 0},
      {"back facing left", DIR_BACK, 0, -10, 200, 2, 0},
      {"up, below the bottom edge", DIR_UP, 0, 300, 449, 0, -2},
      {"down, above the top edge", DIR_DOWN, 0, 300, -1, 0, 2},
      {"front-Y facing right is down", DIR_FRONT_Y, 1, 300, -1, 0, 2},
      {"up-left at the far corner", DIR_UP_LEFT, 0, 620, 460, -2, -2},
      {"down-right, only X is far", DIR_DOWN_RIGHT, 0, -5, 200, 2, 0},
      {"input direction selects nothing", DIR_INPUT, 0, 620, 460, 0, 0},
  };
  for (const Case& c : cases) {
    cChara& chara = Flyer(400, 400, 30);
    chara.m_nDir = c.facing;
    // This has to follow the placement, which computes the rectangle from the world position and
    // would overwrite it.
    ScreenAt(chara, c.left, c.top);
    Avoid(c.dir, 2);
    EXPECT_DOUBLE_EQ(Step(chara, CmdMoveAvoidOffscreen), c.vx) << c.name;
    EXPECT_DOUBLE_EQ(chara.m_dSpeedY, c.vy) << c.name;
    scene.Charas().Clear();
  }
}

TEST_F(MoveOffscreenTest, WalkerIsNotDrivenVertically) {
  cChara& chara = Walker(400, kOnFloorY);
  ScreenAt(chara, 620, 460);
  Avoid(DIR_UP_LEFT, 2);
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveAvoidOffscreen), -2);
  EXPECT_DOUBLE_EQ(chara.m_dSpeedY, 0);
  Step(chara, CmdMoveAvoidOffscreen);
  // The handler counts its own steps in the run.
  EXPECT_EQ(run.m_nTick, 2);
}

TEST_F(MoveOffscreenTest, UnderAutoScrollItRidesTheScroll) {
  // One pixel per step to the right; the camera may run from 0 to 960 in a world 1600 wide.
  scene.Camera().m_ScrollX.m_dAutoSpeed = 1;
  scene.Camera().m_ScrollX.m_bAtBound = 0;
  struct Case {
    const char* name;
    int dir;
    double camera;
    int left;
    double vx;
  };
  // The limit moves in by |1 + 1| pixels: 608 - 2 = 606, so 607 rides and 606 does not. The ride
  // adds the scroll speed to the move's own, 1 - 2 = -1 to the left and 1 + 2 = 3 to the right. At
  // camera 960 the next scroll step would pass the end, so nothing rides; at 959 it just fits.
  const Case cases[] = {
      {"left near the right edge", DIR_LEFT, 200, 607, 1 - 2},
      {"left, not near enough", DIR_LEFT, 200, 606, 0},
      {"left, camera at the start", DIR_LEFT, 0, 620, 0},
      {"left, camera about to pass its end", DIR_LEFT, 960, 620, 0},
      {"left, camera reaching its end", DIR_LEFT, 959, 620, 1 - 2},
      {"right near the left edge", DIR_RIGHT, 200, 2, 1 + 2},
      {"right, not near enough", DIR_RIGHT, 200, 3, 0},
      {"right, camera at its end", DIR_RIGHT, 960, 0, 0},
      {"right, camera at the start still moving", DIR_RIGHT, 0, 0, 1 + 2},
  };
  for (const Case& c : cases) {
    cChara& chara = Flyer(400, 400, 30);
    scene.Camera().m_ScrollX.m_dPos = c.camera;
    ScreenAt(chara, c.left, 200);
    Avoid(c.dir, 2);
    EXPECT_DOUBLE_EQ(Step(chara, CmdMoveAvoidOffscreen), c.vx) << c.name;
    scene.Charas().Clear();
  }
}

TEST_F(MoveOffscreenTest, AutoScrollRuleAlsoGovernsTheVerticalAxis) {
  scene.Camera().m_ScrollX.m_dAutoSpeed = 1;
  // Away from 0, so that the camera's range does not hold back the upward ride.
  scene.Camera().m_ScrollY.m_dPos = 100;
  cChara& chara = Flyer(400, 400);
  ScreenAt(chara, 300, 460);
  Avoid(DIR_UP, 2);
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveAvoidOffscreen), 0);
  EXPECT_DOUBLE_EQ(chara.m_dSpeedY, -2) << "the Y axis's own speed 0 and its camera inside";
  ScreenAt(chara, 300, 446);
  Step(chara, CmdMoveAvoidOffscreen);
  EXPECT_DOUBLE_EQ(chara.m_dSpeedY, 0) << "448 - |0 + 1| is not below 446";

  scene.Camera().m_ScrollX.m_bAtBound = 1;  // X stopped: the still rule, for Y too
  ScreenAt(chara, 300, 449);
  Step(chara, CmdMoveAvoidOffscreen);
  EXPECT_DOUBLE_EQ(chara.m_dSpeedY, -2);
}

}  // namespace
}  // namespace movetest

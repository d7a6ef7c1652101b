// The ground-turn move: walkers turn at floor edges and at block characters that stop them; flyers and knocked-back walkers do not turn.
#include <gtest/gtest.h>

#include "MoveStage.h"
#include "data/system/SystemData.h"
#include "flow/movement/MoveCmds.h"

namespace movetest {
namespace {

// The cases run the handler step by step on the fixture's short floor and check both the
// displacement and the facing it leaves behind. A floor edge turns the walker after the step's
// displacement is set, so the new way shows in the next step. A block character recorded in the
// wall fields turns it before that, so the same step already leads away.
class MoveGroundTurnTest : public MoveStage {
 protected:
  void SetUp() override {
    MoveStage::SetUp();
    cmd.m_cType = CMD_MOVE_GROUND_TURN;
  }
};

TEST_F(MoveGroundTurnTest, TurnsAtFloorEdges) {
  // The floor runs from x 320 to 639.
  struct Case {
    const char* name;
    double x;
    int facing;
    double speed;
    int ignoreSign;
    int facingAfter;
  };
  // A 32-pixel body at x covers x to x + 31: at 608 its last pixel is 639, still floor, and at 609
  // it is 640, past the end. With speed -2 the walker moves against its facing, so it must face
  // away from the floor to get back onto it.
  const Case cases[] = {
      {"right foot over the edge: faces the ground", 620, 1, 2, 0, 0},
      {"left foot over the edge", 300, 0, 2, 0, 1},
      {"walking backwards faces away", 620, 1, -2, 0, 1},
      {"walking backwards, left edge", 300, 1, -2, 0, 0},
      {"with the option the sign does not count", 620, 1, -2, 1, 0},
      {"ground under both feet", 400, 1, 2, 0, 1},
      {"ground under neither", 700, 0, 2, 0, 0},
      {"last pixel over the ground", 608, 1, 2, 0, 1},
      {"one pixel past it", 609, 1, 2, 0, 0},
  };
  for (const Case& c : cases) {
    cChara& chara = Walker(c.x, kOnFloorY, 30);
    chara.m_nDir = c.facing;
    g_SystemData.m_bLegacy805 = c.ignoreSign;
    Prepare(c.speed);
    EXPECT_DOUBLE_EQ(Step(chara, CmdMoveGroundTurn), (c.facing ? 1 : -1) * c.speed)
        << c.name << ": this step still goes the old way";
    EXPECT_EQ(chara.m_nDir, c.facingAfter) << c.name;
    scene.Charas().Clear();
  }
}

TEST_F(MoveGroundTurnTest, WalksOffTheEdgeAfterTurning) {
  cChara& chara = Walker(618, kOnFloorY);
  chara.m_nDir = 1;
  Prepare(2);
  StepAndMove(chara, CmdMoveGroundTurn);
  EXPECT_DOUBLE_EQ(chara.m_dX, 620);
  // The right foot is still past 639 on the way from 620 to 610, yet the facing holds: the turn
  // picks the side of the ground and does not flip on each step.
  for (int i = 0; i < 5; ++i) StepAndMove(chara, CmdMoveGroundTurn);
  EXPECT_DOUBLE_EQ(chara.m_dX, 610) << "back along the floor";
  EXPECT_EQ(chara.m_nDir, 0);
}

TEST_F(MoveGroundTurnTest, FixedFacingCharacterTurnsToo) {
  cChara& chara = Walker(620, kOnFloorY);
  chara.m_CharaData.m_bFixedFacing = 1;
  chara.m_nDir = 1;
  Prepare(2);
  Step(chara, CmdMoveGroundTurn);
  EXPECT_EQ(chara.m_nDir, 0);
}

TEST_F(MoveGroundTurnTest, FlyerDoesNothing) {
  cChara& chara = Flyer(620, 400);
  chara.m_nDir = 1;
  chara.m_bFixScreenX = 1;
  Prepare(2);
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveGroundTurn), 0);
  EXPECT_EQ(chara.m_nDir, 1);
  EXPECT_EQ(chara.m_bAnimeReq, 0);
  EXPECT_EQ(chara.m_bFixScreenX, 0);
}

TEST_F(MoveGroundTurnTest, KnockedBackKeepsWalkingWithoutTurning) {
  cChara& chara = Walker(620, kOnFloorY);
  chara.m_nDir = 1;
  chara.m_dImpactY = -1;
  chara.m_bWallTurn = 1;
  Prepare(2);
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveGroundTurn), 2);
  EXPECT_EQ(chara.m_nDir, 1);
  EXPECT_EQ(chara.m_bWallTurn, 1) << "the wall waits for the knock-back to end";
  chara.m_dImpactY = 0;
  // The wall flag that waited turns the walker before its displacement is set, hence -2 in this
  // very step.
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveGroundTurn), -2);
  EXPECT_EQ(chara.m_nDir, 0);
}

TEST_F(MoveGroundTurnTest, BlockCharacterInTheWayTurnsAndCarries) {
  struct Case {
    const char* name;
    int facing;
    double wallMoved;  // the block character's x now minus its x at the contact
    double vx;
  };
  // The wall's shift is added to the walker's 2 pixels after the turn, doubled if it came closer:
  // -2 - 6 = -8 for a shift of -3, but -2 + 3 = 1 for a shift of 3.
  const Case cases[] = {
      {"facing right, wall came closer: twice", 1, -3, -2 - 6},
      {"facing right, wall went away", 1, 3, -2 + 3},
      {"facing left, wall came closer: twice", 0, 3, 2 + 6},
      {"facing left, wall went away", 0, -3, 2 - 3},
      {"wall still", 1, 0, -2},
  };
  for (const Case& c : cases) {
    cChara& chara = Walker(400, kOnFloorY, 30);
    cChara& wall = Walker(440, kOnFloorY, 31);
    chara.m_nDir = c.facing;
    chara.m_bWallTurn = 1;
    chara.m_nWallCharaId = 31;
    chara.m_dWallCharaX = wall.m_dX - c.wallMoved;
    Prepare(2);
    EXPECT_DOUBLE_EQ(Step(chara, CmdMoveGroundTurn), c.vx) << c.name;
    EXPECT_EQ(chara.m_nDir, 1 - c.facing) << c.name;
    EXPECT_EQ(chara.m_bWallTurn, 0) << c.name;
    scene.Charas().Clear();
  }
}

TEST_F(MoveGroundTurnTest, BlockCharacterGoneStillTurns) {
  cChara& chara = Walker(400, kOnFloorY);
  chara.m_nDir = 0;
  chara.m_bWallTurn = 1;
  chara.m_nWallCharaId = 99;
  // No character has id 99, so this saved position must not enter the displacement.
  chara.m_dWallCharaX = 1000;
  Prepare(2);
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveGroundTurn), 2);
  EXPECT_EQ(chara.m_nDir, 1);
  EXPECT_EQ(chara.m_bWallTurn, 0);
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveGroundTurn), 2) << "turned once";
}

}  // namespace
}  // namespace movetest

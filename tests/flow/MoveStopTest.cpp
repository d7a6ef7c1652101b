// The stop-move command and the movement commands' place in the command table.
#include <gtest/gtest.h>

#include "MoveStage.h"
#include "data/flows/FlowEnums.h"
#include "flow/CmdHandlers.h"
#include "flow/CmdTable.h"
#include "flow/movement/MoveCmds.h"

namespace movetest {
namespace {

// These cases go through the command table and its dispatcher instead of calling a handler
// directly. The dispatcher finds the handler by the type of the command the run points to, so
// changing that type is enough to switch between stopping and moving. The stop clears knock-back,
// displacement and move speed together and leaves a cancel flag for the rest of the update.
class MoveStopTest : public MoveStage {};

TEST_F(MoveStopTest, TableHoldsTheMovementHandlers) {
  const std::pair<int, CmdHandler> expected[] = {
      {CMD_MOVE_STRAIGHT, CmdMoveStraight}, {CMD_MOVE_GROUND_TURN, CmdMoveGroundTurn},
      {CMD_MOVE_CIRCLE, CmdMoveCircle},     {CMD_MOVE_CHARGE, CmdMoveCharge},
      {CMD_MOVE_HOMING, CmdMoveHoming},     {CMD_MOVE_AVOID_OFFSCREEN, CmdMoveAvoidOffscreen},
      {CMD_STOP_MOVE, CmdStopMove},
  };
  const cCmdTable& table = PlayerCmdTable();
  for (const auto& [type, handler] : expected)
    EXPECT_EQ(table.m_Handlers[static_cast<std::size_t>(type)], handler) << type;
  EXPECT_EQ(table.m_Handlers[CMD_WAIT], CmdNone);
}

TEST_F(MoveStopTest, StopsAKnockedBackCharacterAtOnce) {
  cChara& chara = Walker(400, 300);
  chara.m_dImpactX = 4;
  chara.m_dImpactY = -3;
  chara.m_dPrevImpactY = -3;
  chara.m_dSpeedX = 4;
  chara.m_dSpeedY = -3;
  chara.m_dMoveSpeedX = 1;
  chara.m_dMoveSpeedY = 2;
  chara.m_bFixScreenX = chara.m_bFixScreenY = 1;
  cmd.m_cType = CMD_STOP_MOVE;
  // The run was never prepared and there is no flow: stopping needs neither.
  ExecCmd(cFlowContext{scene, chara, nullptr, run});
  EXPECT_EQ(chara.m_dImpactX, 0);
  EXPECT_EQ(chara.m_dImpactY, 0);
  EXPECT_EQ(chara.m_dPrevImpactY, 0);
  EXPECT_EQ(chara.m_dSpeedX, 0);
  EXPECT_EQ(chara.m_dSpeedY, 0);
  EXPECT_EQ(chara.m_dMoveSpeedX, 0);
  EXPECT_EQ(chara.m_dMoveSpeedY, 0);
  EXPECT_EQ(chara.m_bMoveCancelled, 1);
  EXPECT_EQ(chara.m_bFixScreenX, 0);
  EXPECT_EQ(chara.m_bFixScreenY, 0);
  // Gravity runs after the command here; without the cancel flag it would put a fall back into the
  // cleared displacement.
  chara.ApplyGravity();
  EXPECT_EQ(chara.m_dSpeedY, 0) << "no gravity in this update";
}

TEST_F(MoveStopTest, DispatchRunsTheMoveOfTheCommandType) {
  cChara& chara = Flyer(400, 400);
  chara.m_nDir = 1;
  Move().m_cMoveOption1 = DIR_FRONT;
  Prepare(3);
  cmd.m_cType = CMD_MOVE_STRAIGHT;
  // Nothing zeroes the displacement first, so the 3 relies on a new character starting at 0.
  ExecCmd(cFlowContext{scene, chara, nullptr, run});
  EXPECT_DOUBLE_EQ(chara.m_dSpeedX, 3);
}

}  // namespace
}  // namespace movetest

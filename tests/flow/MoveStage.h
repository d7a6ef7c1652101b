// A stage for the movement commands: a live map, characters on it, and one command run prepared
// the way installing a flow prepares it.
#pragma once

#include <gtest/gtest.h>

#include "data/flows/CmdType.h"
#include "data/flows/EdMove.h"
#include "data/flows/FlowCmd.h"
#include "flow/CmdHandlers.h"
#include "flow/FlowInterpreter.h"
#include "stage/PlaceStage.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/FlowRun.h"

namespace movetest {

constexpr double kK = 0.70710678118654752;  // cos 45°: the share of a diagonal on each axis
constexpr double kEps = 1e-9;

// 30 x 20 cells, one logic step per frame, camera at the world's top-left corner: a body at
// world x is at screen x. Row 20 (world y 640) is the floor from column 10 to 19.
class MoveStage : public placetest::PlaceStage {
 protected:
  static constexpr int kFloorRow = 20;
  static constexpr double kOnFloorY = kFloorRow * 32 - 32;  // a 32-pixel body standing on the floor

  void SetUp() override {
    PlaceStage::SetUp();
    scene.UseFlows(PlayerFlows());
    for (int column = 10; column < 20; ++column) SetHit(column, kFloorRow, 1);
    cmd.m_cType = CMD_MOVE_STRAIGHT;
    CreateEdMove(cmd.m_pEdMove);
    run.m_pCmd = &cmd;
  }

  cEdMove& Move() { return *cmd.m_pEdMove; }

  cChara& Walker(double x, double y, int id = 10) { return Place(x, y, id, 0); }
  cChara& Flyer(double x, double y, int id = 10) { return Place(x, y, id, 1); }

  // What the installation leaves in the run: speed in pixels per step, the duration (the run
  // starts with all of it left) and the direction code of the part.
  void Prepare(double speed, int steps = 100) {
    run.m_dSpeed = speed;
    run.m_nDuration = run.m_nRemain = steps;
    run.m_nMoveDir = Move().m_cMoveOption1;
  }

  // One logic step of the command; the character's displacement of the step starts at 0 as its
  // update leaves it, and is what the step returns along X.
  double Step(cCharaBase& chara, CmdHandler handler) {
    chara.m_dSpeedX = chara.m_dSpeedY = 0.0;
    handler(cFlowContext{scene, chara, &flow, run});
    return chara.m_dSpeedX;
  }
  // Steps and moves the character by the displacement, as its update would without collisions.
  void StepAndMove(cCharaBase& chara, CmdHandler handler) {
    Step(chara, handler);
    chara.m_dX += chara.m_dSpeedX;
    chara.m_dY += chara.m_dSpeedY;
    chara.FixPosX();
    chara.FixPosY();
    chara.UpdateScreenRect();
  }

  // Target slot of chara pointed at target, with the back-reference that keeps it safe.
  static void Aim(cCharaBase& chara, int slot, cCharaBase& target) {
    chara.m_vecTarget.at(static_cast<std::size_t>(slot)) = &target;
    target.m_vecRefBy.push_back(CharaRef{&chara, slot});
  }
  // A run record as the installation makes it, before Prepare.
  void NewRun() {
    run = cCmdRun();
    run.m_pCmd = &cmd;
  }
  // A fresh start of the command, as when its flow runs it again.
  void Restart() {
    run.m_bStarted = 0;
    run.m_nTick = 0;
    run.m_nRemain = run.m_nDuration;
  }

  cFlowCmd cmd;
  cCmdRun run;
  cFlowRun flow;

 private:
  cChara& Place(double x, double y, int id, int flying) {
    def.m_cFlying = static_cast<std::int8_t>(flying);
    def.m_bFixedFacing = 0;  // a new definition has it set
    cChara& chara = AddChara(id, x, y);
    chara.UpdateScreenRect();
    return chara;
  }
};

}  // namespace movetest

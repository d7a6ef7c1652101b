// The charge and homing moves: aiming at a target slot, the direction taken once, angle turns, the homing lag and missing or dead targets.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MoveStage.h"
#include "data/system/SystemData.h"
#include "flow/movement/MoveCmds.h"

namespace movetest {
namespace {

// Checks the two move commands that go after a target slot, run step by step through CmdMoveCharge
// and CmdMoveHoming. Each test places characters, puts a target into a slot with Aim, prepares the
// command, then compares the speed that Step returns for X and the one left in m_dSpeedY. The
// charge settles its direction in its first step and keeps it until Restart or NewRun, while
// homing looks at the target again as it runs. The shared run carries the state between steps, so
// the order of aiming, preparing and stepping matters.
class MoveTargetTest : public MoveStage {
 protected:
  // Fills in the command type and the slot before Prepare, so the run starts with both in place.
  void PrepareTarget(int type, int slot, double speed) {
    cmd.m_cType = static_cast<std::int8_t>(type);
    Move().m_cMoveOption11 = static_cast<std::int8_t>(slot);
    Prepare(speed);
  }
  // Shifts by a distance rather than to a point, and refreshes the screen rectangle so that it
  // matches the new position.
  static void MoveBy(cCharaBase& chara, double dx, double dy) {
    MoveTo(chara, chara.m_dX + dx, chara.m_dY + dy);
    chara.UpdateScreenRect();
  }
};

TEST_F(MoveTargetTest, ChargeWithoutTargetNeverMoves) {
  cChara& chara = Flyer(400, 400);
  PrepareTarget(CMD_MOVE_CHARGE, 2, 3);
  run.m_dVelX = 5;  // left from an earlier run
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(Step(chara, CmdMoveCharge), 0) << i;
    EXPECT_DOUBLE_EQ(chara.m_dSpeedY, 0) << i;
  }
  Restart();
  Move().m_cMoveOption11 = 7;  // no such slot
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveCharge), 0);
}

TEST_F(MoveTargetTest, ChargeTakesTheDirectionOnce) {
  cChara& chara = Flyer(400, 400, 10);
  cChara& target = Flyer(500, 500, 11);
  Aim(chara, 1, target);
  PrepareTarget(CMD_MOVE_CHARGE, 1, 2);
  EXPECT_NEAR(Step(chara, CmdMoveCharge), 2 * kK, kEps);
  EXPECT_NEAR(chara.m_dSpeedY, 2 * kK, kEps);
  // The target is now at (200, 200), up and left of the charger, so aiming anew would turn both
  // speeds negative.
  MoveBy(target, -300, -300);
  EXPECT_NEAR(Step(chara, CmdMoveCharge), 2 * kK, kEps) << "it rushes on where it aimed";
  EXPECT_NEAR(chara.m_dSpeedY, 2 * kK, kEps);
}

TEST_F(MoveTargetTest, WalkerChargesAlongX) {
  cChara& chara = Walker(400, kOnFloorY, 10);
  cChara& target = Flyer(250, 300, 11);
  chara.m_nDir = 1;
  Aim(chara, 0, target);
  PrepareTarget(CMD_MOVE_CHARGE, 0, 2);
  // The target is 150 pixels to the left and also higher, but a walker takes only the sign of the
  // X distance: the full speed 2 as -2, nothing in Y.
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveCharge), -2);
  EXPECT_DOUBLE_EQ(chara.m_dSpeedY, 0);
  EXPECT_EQ(chara.m_nDir, 0);

  Restart();
  Move().m_cMoveOption6 = 1;
  // 250 + 200 = 450, which is past the walker's 400, so the sign flips.
  Move().m_sTargetX = 200;  // the point is 200 pixels right of the target: right of the walker
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveCharge), 2);
}

TEST_F(MoveTargetTest, DeadTargetAtTheStartLeavesTheChargeStill) {
  cChara& chara = Flyer(400, 400, 10);
  cChara& target = Flyer(500, 400, 11);
  Aim(chara, 0, target);
  target.m_bDead = 1;
  PrepareTarget(CMD_MOVE_CHARGE, 0, 2);
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveCharge), 0);
  // Reviving the target changes nothing, because the first step already settled that this run has
  // no direction.
  target.m_bDead = 0;
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveCharge), 0);
}

TEST_F(MoveTargetTest, ChargeAngleTurnsTheRush) {
  struct Case {
    bool fly;
    int angle;
    int alt;
    double vx;
    double vy;
  };
  // The unturned rush is (2, 0) with Y pointing down, so 45 degrees gives (2 kK, 2 kK). With alt 1
  // the X part changes sign, which makes no difference at 90 degrees, where X is 0. A walker keeps
  // the turned X part and drops Y.
  const Case cases[] = {
      {true, 45, 0, 2 * kK, 2 * kK}, {true, 45, 1, -2 * kK, 2 * kK}, {true, 90, 0, 0, 2},
      {true, 90, 1, 0, 2},           {false, 45, 0, 2 * kK, 0},      {true, -90, 0, 0, -2},
  };
  for (const Case& c : cases) {
    // A direction is taken once per run, so each case needs a new run to be aimed with its own
    // angle.
    NewRun();
    cChara& chara = c.fly ? Flyer(400, 400, 10) : Walker(400, kOnFloorY, 10);
    cChara& target = c.fly ? Flyer(600, 400, 11) : Walker(600, kOnFloorY, 11);  // straight right
    Aim(chara, 0, target);
    g_SystemData.m_bLegacyCharge = c.alt;
    Move().m_sAngle = static_cast<std::int16_t>(c.angle);
    Move().m_cMoveOption2 = 0;
    PrepareTarget(CMD_MOVE_CHARGE, 0, 2);
    EXPECT_NEAR(Step(chara, CmdMoveCharge), c.vx, kEps) << c.angle << " alt " << c.alt;
    EXPECT_NEAR(chara.m_dSpeedY, c.vy, kEps) << c.angle << " alt " << c.alt;
    scene.Charas().Clear();
  }
}

TEST_F(MoveTargetTest, HomingFollowsWhereTheTargetWasStepsEarlier) {
  cChara& chara = Flyer(300, 400, 10);
  cChara& target = Flyer(700, 400, 11);  // 400 to the right, then 10 lower each step
  Aim(chara, 0, target);
  PrepareTarget(CMD_MOVE_HOMING, 0, 1);
  // With 3 here the aim is renewed every third tick, at the place held three ticks before. The
  // drop at tick t is 10 t, so tick 6 aims at the 30 of tick 3 and tick 9 at the 60 of tick 6.
  run.m_nPrepA = 3;
  std::vector<double> aimedDrop;
  for (int tick = 0; tick < 12; ++tick) {
    Step(chara, CmdMoveHoming);
    // The drop of the point aimed at, from the direction of the velocity.
    aimedDrop.push_back(std::round(chara.m_dSpeedY / chara.m_dSpeedX * 400));
    MoveBy(target, 0, 10);
  }
  const std::vector<double> expected = {0, 0, 0, 0, 0, 0, 30, 30, 30, 60, 60, 60};
  EXPECT_EQ(aimedDrop, expected);
  EXPECT_EQ(run.m_nTick, 12);
  // One entry is left after twelve ticks, so the trace does not grow with the length of the run.
  EXPECT_EQ(run.m_lstTrace.size(), 1u);
}

TEST_F(MoveTargetTest, HomingWithoutLagIsADirectPursuit) {
  cChara& chara = Flyer(300, 400, 10);
  cChara& target = Flyer(700, 400, 11);
  Aim(chara, 0, target);
  PrepareTarget(CMD_MOVE_HOMING, 0, 1);
  run.m_nPrepA = 0;
  for (int tick = 0; tick < 5; ++tick) {
    Step(chara, CmdMoveHoming);
    // The target moves after the step, so at tick t it is 10 t lower, and that is where the step
    // aims.
    EXPECT_DOUBLE_EQ(std::round(chara.m_dSpeedY / chara.m_dSpeedX * 400), 10 * tick);
    MoveBy(target, 0, 10);
  }
}

TEST_F(MoveTargetTest, WalkerHomingAlongX) {
  cChara& chara = Walker(400, kOnFloorY, 10);
  cChara& target = Walker(600, kOnFloorY, 11);
  Aim(chara, 0, target);
  PrepareTarget(CMD_MOVE_HOMING, 0, 2);
  run.m_nPrepA = 2;
  std::vector<double> vx;
  for (int tick = 0; tick < 5; ++tick) {
    vx.push_back(Step(chara, CmdMoveHoming));
    EXPECT_DOUBLE_EQ(chara.m_dSpeedY, 0);
    // With a lag of 2, tick 2 still aims at the 600 of tick 0. Tick 4 is the first to use the new
    // place, 200, and turns to -2.
    if (tick == 0) MoveBy(target, -400, 0);  // now left of the walker
  }
  EXPECT_EQ(vx, (std::vector<double>{2, 2, 2, 2, -2}));
  EXPECT_EQ(chara.m_nDir, 0);

  Restart();
  Move().m_cFlag[1] = 1;
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveHoming), 0) << "a walker locked in X does not home";
  EXPECT_EQ(run.m_nTick, 0);
}

TEST_F(MoveTargetTest, HomingWaitsForALivingTarget) {
  cChara& chara = Flyer(300, 400, 10);
  cChara& target = Flyer(700, 400, 11);
  PrepareTarget(CMD_MOVE_HOMING, 3, 1);
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveHoming), 0);
  Aim(chara, 3, target);
  target.m_bDead = 1;
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveHoming), 0);
  // Neither an empty slot nor a dead target uses up the start, so unlike a charge the move still
  // begins once the target lives.
  EXPECT_EQ(run.m_nTick, 0);
  EXPECT_EQ(run.m_bStarted, 0);
  target.m_bDead = 0;
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveHoming), 1);
}

}  // namespace
}  // namespace movetest

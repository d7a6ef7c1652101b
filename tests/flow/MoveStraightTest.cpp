// The straight move: directions for walkers and flyers, angles, target points with arrival, mirroring, axis locks, acceleration and the animation it asks for.
#include <gtest/gtest.h>

#include <cmath>

#include "MoveStage.h"
#include "data/flows/FlowEnums.h"
#include "data/system/SystemData.h"
#include "flow/movement/MoveCmds.h"
#include "flow/movement/MoveRoutines.h"

namespace movetest {
namespace {

// The cases fill in the move's settings, prepare the run and call the handler, then read the
// displacement, facing and remaining steps. The first step after a start turns the settings into a
// velocity kept in the run, and later steps add it again, so a changed setting takes effect only
// after a restart or a new run record. Target moves also rewrite the remaining steps on that first
// step. With acceleration on, the handler builds up the character's move speed and leaves the
// displacement alone.
class MoveStraightTest : public MoveStage {
 protected:
  // A direction move of the given code at speed pixels per step.
  void ByDirection(int dir, double speed, int angle = 0) {
    Move().m_cMoveMode = 0;
    // Set before Prepare, which copies the direction code into the run.
    Move().m_cMoveOption1 = static_cast<std::int8_t>(dir);
    Move().m_sAngle = static_cast<std::int16_t>(angle);
    Move().m_cMoveOption2 = 0;
    Prepare(speed);
  }
  // A move to a target dx, dy pixels from the character's current position.
  void ByOffset(int dx, int dy, double speed) {
    Move().m_cMoveMode = 1;
    // Kind 1 measures from the current position and unit 1 counts pixels, so dx and dy are plain
    // pixel offsets.
    Move().m_cMoveOption5 = 1;
    Move().m_cMoveOption6 = 1;
    Move().m_sTargetX = static_cast<std::int16_t>(dx);
    Move().m_sTargetY = static_cast<std::int16_t>(dy);
    Prepare(speed);
  }
  // Logic steps until the command is done, counted the way its run counts them: the handler,
  // then one step less left.
  int StepsToFinish(cCharaBase& chara) {
    int steps = 0;
    do {
      Step(chara, CmdMoveStraight);
      // The remaining steps are read only after the handler, because its first step may replace
      // the prepared duration by the time to the target. The cap of 1000 ends the loop if the
      // count never runs out.
      ++steps;
    } while (--run.m_nRemain > 0 && steps < 1000);
    return steps;
  }
};

TEST_F(MoveStraightTest, DirectionsOfWalkersAndFlyers) {
  struct Case {
    const char* name;
    bool fly;
    int dir;
    int facing;
    int startDir;
    double vx;
    double vy;
    int facingAfter;
  };
  // A walker drops the vertical part but keeps the diagonal share, 3 x 0.7071 = 2.12, when the
  // code itself is diagonal; a diagonal that comes from the input gives it the full 3. The facing
  // follows the sign of the horizontal velocity and stays as it was when that is 0.
  const Case cases[] = {
      {"walker up stays", false, DIR_UP, 0, 0, 0, 0, 0},
      {"walker down stays", false, DIR_DOWN, 1, 0, 0, 0, 1},
      {"walker down-right walks right, slower", false, DIR_DOWN_RIGHT, 0, 0, 3 * kK, 0, 1},
      {"walker up-left", false, DIR_UP_LEFT, 1, 0, -3 * kK, 0, 0},
      {"walker left turns it", false, DIR_LEFT, 1, 0, -3, 0, 0},
      {"walker front", false, DIR_FRONT, 1, 0, 3, 0, 1},
      {"walker back", false, DIR_BACK, 1, 0, -3, 0, 0},
      {"walker input down-right walks right at full speed", false, DIR_INPUT, 0, 8, 3, 0, 1},
      {"input 'any' gives front unresolved: no move", false, DIR_INPUT, 1, 9, 0, 0, 1},
      {"flyer up", true, DIR_UP, 1, 0, 0, -3, 1},
      {"flyer down-right", true, DIR_DOWN_RIGHT, 0, 0, 3 * kK, 3 * kK, 1},
      {"flyer front-Y facing right", true, DIR_FRONT_Y, 1, 0, 0, 3, 1},
      {"flyer input up-left keeps the diagonal", true, DIR_INPUT, 1, 5, -3 * kK, -3 * kK, 0},
      {"unknown code", true, 13, 1, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    NewRun();
    cChara& chara = c.fly ? Flyer(400, 400, 30) : Walker(400, kOnFloorY, 30);
    chara.m_nDir = c.facing;
    // The input direction is read from the flow's start, not from the command.
    flow.m_nStartDir = c.startDir;
    ByDirection(c.dir, 3);
    EXPECT_NEAR(Step(chara, CmdMoveStraight), c.vx, kEps) << c.name;
    EXPECT_NEAR(chara.m_dSpeedY, c.vy, kEps) << c.name;
    EXPECT_EQ(chara.m_nDir, c.facingAfter) << c.name;
    scene.Charas().Clear();
  }
}

TEST_F(MoveStraightTest, FirstStepVelocityIsKeptAndReapplied) {
  cChara& chara = Walker(400, kOnFloorY);
  chara.m_nDir = 1;
  ByDirection(DIR_FRONT, 2);
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveStraight), 2);
  chara.m_nDir = 0;  // turned by something else: the front was taken at the start
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveStraight), 2);
  EXPECT_EQ(chara.m_nDir, 1) << "the first step's facing request holds";
  chara.m_dSpeedX = 5;
  // Called directly because Step would zero the displacement of 5 first; 5 + 2 = 7.
  CmdMoveStraight(cFlowContext{scene, chara, &flow, run});
  EXPECT_DOUBLE_EQ(chara.m_dSpeedX, 7) << "the velocity adds to the step's displacement";
}

TEST_F(MoveStraightTest, FixedFacingIsNotTurnedAndFlag8KeepsFacing) {
  cChara& fixed = Walker(400, kOnFloorY);
  fixed.m_CharaData.m_bFixedFacing = 1;
  fixed.m_nDir = 0;
  ByDirection(DIR_RIGHT, 2);
  EXPECT_DOUBLE_EQ(Step(fixed, CmdMoveStraight), 2);
  EXPECT_EQ(fixed.m_nDir, 0);

  cChara& keeps = Walker(400, kOnFloorY, 11);
  keeps.m_nDir = 0;
  Move().m_cFlag8 = 1;
  // Both characters share one run, so the start has to be repeated for flag 8 to be read.
  Restart();
  EXPECT_DOUBLE_EQ(Step(keeps, CmdMoveStraight), 2);
  EXPECT_EQ(keeps.m_nDir, 0);
}

TEST_F(MoveStraightTest, AngleTurnsFromTheDirection) {
  struct Case {
    int dir;
    int angle;
    int mirror;
    int placedFacing;
    double vx;
    double vy;
  };
  // Angles run from 0 at left over 90 up and 180 right to 270 down, and the command's angle is
  // added to the direction's. Mirroring replaces 45 by 360 - 45 = 315: 180 + 315 = 495, which is
  // 135, up and right.
  const Case cases[] = {
      {DIR_LEFT, 90, 0, 0, 0, -2},             // 0 points left, 90 up
      {DIR_RIGHT, 45, 0, 0, 2 * kK, 2 * kK},   // 180 + 45: down-right
      {DIR_RIGHT, 45, 1, 0, 2 * kK, 2 * kK},   // mirrored only for a right-facing placement
      {DIR_RIGHT, 45, 1, 1, 2 * kK, -2 * kK},  // 360 - 45
      {DIR_DOWN, 90, 0, 0, -2, 0},             // 270 + 90
      {DIR_INPUT, 90, 0, 0, 0, -2},            // input "any": base 0 and the angle still counts
  };
  for (const Case& c : cases) {
    NewRun();
    cChara& chara = Flyer(400, 400, 30);
    chara.m_CharaData.m_cFacing = static_cast<std::int8_t>(c.placedFacing);
    flow.m_nStartDir = 9;
    ByDirection(c.dir, 2, c.angle);
    // ByDirection resets this option, so it is set afterwards.
    Move().m_cMoveOption2 = static_cast<std::int8_t>(c.mirror);
    EXPECT_NEAR(Step(chara, CmdMoveStraight), c.vx, kEps) << c.dir << " " << c.angle;
    EXPECT_NEAR(chara.m_dSpeedY, c.vy, kEps) << c.dir << " " << c.angle;
    scene.Charas().Clear();
  }
}

TEST_F(MoveStraightTest, CommandAngleWithClonesAndMirror) {
  cChara& chara = Walker(400, kOnFloorY);
  struct Case {
    int angle;
    int step;
    int clone;
    int mirror;
    int placedFacing;
    int expected;
  };
  // The clone number multiplies the angle step: 30 + 10 x 2 = 50, mirrored 360 - 50 = 310. Full
  // turns are dropped, so 725 gives 5 and 90 + 300 gives 30. A negative angle keeps its sign, and
  // a mirrored 0 stays 0 rather than becoming 360.
  const Case cases[] = {
      {30, 10, 2, 0, 1, 50}, {30, 10, 2, 1, 1, 310}, {30, 10, 2, 1, 0, 50},  {725, 0, 0, 0, 0, 5},
      {0, 0, 0, 1, 1, 0},    {-30, 0, 0, 0, 0, -30}, {90, 100, 3, 0, 0, 30},
  };
  for (const Case& c : cases) {
    NewRun();
    Move().m_sAngle = static_cast<std::int16_t>(c.angle);
    Move().m_sAngleStep = static_cast<std::int16_t>(c.step);
    Move().m_cMoveOption2 = static_cast<std::int8_t>(c.mirror);
    chara.m_sClone = static_cast<std::int16_t>(c.clone);
    chara.m_CharaData.m_cFacing = static_cast<std::int8_t>(c.placedFacing);
    CalcCmdAngle(chara, run, Move());
    EXPECT_EQ(run.m_nAngle, c.expected) << c.angle << " + " << c.step << " x " << c.clone;
  }
}

TEST_F(MoveStraightTest, TargetWithArrivalEndsWhenReached) {
  cChara& chara = Walker(400, kOnFloorY);
  ByOffset(100, 0, 3);
  // 100 pixels at 3 per step are 33.3 steps; the fraction is dropped, so the move ends a pixel
  // short of the target.
  EXPECT_EQ(StepsToFinish(chara), 33);
  EXPECT_DOUBLE_EQ(chara.m_dSpeedX, 3);
  EXPECT_EQ(chara.m_nDir, 1);

  Restart();
  Move().m_cFlag[0] = 0;
  run.m_nRemain = run.m_nDuration = 50;
  EXPECT_EQ(StepsToFinish(chara), 50) << "without arrival the use time counts";
}

TEST_F(MoveStraightTest, StopAtTargetZeroesTheLastShortStep) {
  cChara& chara = Flyer(400, 400);
  ByOffset(-2, 1, 3);
  Move().m_cFlag[6] = 1;
  // The target is about 2.24 pixels away, less than one step of 3, so the move ends here without
  // moving.
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveStraight), 0);
  EXPECT_DOUBLE_EQ(chara.m_dSpeedY, 0);
  EXPECT_EQ(run.m_nRemain, 0);

  Restart();
  Move().m_cFlag[6] = 0;
  // The full step is taken along the line to the target: 3 x 2 / 2.24 = 2.68 pixels to the left,
  // past the 2 that were asked for.
  EXPECT_LT(Step(chara, CmdMoveStraight), -2.5) << "without the stop it overshoots";

  Restart();
  Move().m_cFlag[6] = 1;
  Move().m_sTargetX = -4;
  EXPECT_LT(Step(chara, CmdMoveStraight), -2.5) << "more than a step away it moves on";
  // The distance is now about 4.12, and 4.12 / 3 leaves one whole step.
  EXPECT_EQ(run.m_nRemain, 1);
}

TEST_F(MoveStraightTest, TargetKinds) {
  cChara& chara = Flyer(400, 400);  // cell centre x 416 on screen, camera at 0
  ASSERT_EQ(chara.CellCentreX(), 416);
  chara.m_dPlacedX = 500;
  struct Case {
    const char* name;
    int kind;
    int unit;
    int x;
    double cameraX;
    int remainAtSpeed1;
  };
  // At speed 1 the remaining steps equal the distance in pixels, measured from the cell centre at
  // 416. The placed position is used as it is, 500 - 416 = 84, while cell units add 16 to reach
  // the cell's centre. An unknown kind leaves the prepared 100 untouched.
  const Case cases[] = {
      {"from the placed position", 0, 1, 0, 0, 84},
      {"from the current position", 1, 1, -30, 0, 30},
      {"stage cell 3, its centre", 2, 0, 3, 0, 16},       // (10 + 3) x 32 + 16 = 432
      {"stage pixels", 2, 1, 200, 0, 104},                // 320 + 200 = 520
      {"screen cell 10, its centre", 3, 0, 10, 100, 20},  // 100 + 320 + 16 - (316 + 100)
      {"screen pixels", 3, 1, 300, 100, 16},              // 100 + 300 - (316 + 100)
      {"unknown kind does not move", 4, 1, 50, 0, 100},
  };
  for (const Case& c : cases) {
    NewRun();
    scene.Camera().m_ScrollX.m_dPos = c.cameraX;
    // The screen kinds compare screen positions, so the rectangle must follow the camera that was
    // just moved.
    chara.UpdateScreenRect();
    Move().m_cMoveMode = 1;
    Move().m_cMoveOption4 = 0;
    Move().m_cMoveOption5 = static_cast<std::int8_t>(c.kind);
    Move().m_cMoveOption6 = static_cast<std::int8_t>(c.unit);
    Move().m_sTargetX = static_cast<std::int16_t>(c.x);
    Prepare(1);
    Step(chara, CmdMoveStraight);
    EXPECT_EQ(run.m_nRemain, c.remainAtSpeed1) << c.name;
  }
}

TEST_F(MoveStraightTest, OffsetNegatedForARightFacingPlacement) {
  cChara& chara = Walker(400, kOnFloorY);
  chara.m_CharaData.m_cFacing = 1;
  ByOffset(100, 0, 2);
  Move().m_cFlag[3] = 1;
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveStraight), -2);
  // The sign change goes into the run; the command's own target stays 100.
  EXPECT_EQ(run.m_nOffX, -100);
  Move().m_cFlag[3] = 0;
  Move().m_cMoveOption6 = 0;
  Move().m_sTargetX = 2;
  Move().m_sTargetDotX = 5;
  // The offset is worked out on the first step, so the new unit and dots need a fresh start. 2 x
  // 32 + 5 = 69.
  Restart();
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveStraight), 2);
  EXPECT_EQ(run.m_nOffX, 69) << "blocks of 32 plus dots";
}

TEST_F(MoveStraightTest, FixedFacingCharacterTurnedMirrorsItsMove) {
  struct Case {
    const char* name;
    int mode;
    int mirrorTargets;
    int flag5;
    double secondVx;
  };
  // Flag 5 mirrors a direction move, but a target move needs the system option as well.
  const Case cases[] = {
      {"direction move mirrors", 0, 0, 1, 2},
      {"without flag 5 it does not", 0, 0, 0, -2},
      {"target move does not", 1, 0, 1, -2},
      {"target move with the option does", 1, 1, 1, 2},
  };
  for (const Case& c : cases) {
    NewRun();
    cChara& chara = Flyer(400, 400, 30);
    chara.m_CharaData.m_bFixedFacing = 1;
    chara.m_nDir = 0;
    g_SystemData.m_bLegacyMove783 = c.mirrorTargets;
    if (c.mode == 0)
      ByDirection(DIR_LEFT, 2);
    else
      ByOffset(-100, 0, 2);
    Move().m_cFlag[5] = static_cast<std::int8_t>(c.flag5);
    EXPECT_DOUBLE_EQ(Step(chara, CmdMoveStraight), -2) << c.name;
    // Turned from outside between two steps. The kept velocity changes sign once, from -2 to 2,
    // and the third step must not flip it back although the facing still differs from the one at
    // the start.
    chara.m_nDir = 1;
    EXPECT_DOUBLE_EQ(Step(chara, CmdMoveStraight), c.secondVx) << c.name;
    EXPECT_DOUBLE_EQ(Step(chara, CmdMoveStraight), c.secondVx) << c.name << ": once per turn";
    scene.Charas().Clear();
  }
}

TEST_F(MoveStraightTest, AxisLocks) {
  struct Case {
    const char* name;
    int mode;
    int noX;
    int noY;
    int lockTargetOnly;
    double vx;
    double vy;
  };
  // The lock removes one axis after the speed has been split, so the free axis keeps its 2.12 and
  // does not rise to 3. With the system option set, a direction move ignores both locks.
  const Case cases[] = {
      {"direction, no X", 0, 1, 0, 0, 0, 3 * kK},
      {"direction, no Y", 0, 0, 1, 0, 3 * kK, 0},
      {"direction, locks only for targets", 0, 1, 1, 1, 3 * kK, 3 * kK},
      {"target, no X", 1, 1, 0, 1, 0, 3 * kK},
      {"target, no Y", 1, 0, 1, 0, 3 * kK, 0},
  };
  for (const Case& c : cases) {
    NewRun();
    cChara& chara = Flyer(400, 400, 30);
    g_SystemData.m_bLegacyMove773 = c.lockTargetOnly;
    if (c.mode == 0)
      ByDirection(DIR_DOWN_RIGHT, 3);
    else
      ByOffset(100, 100, 3);
    Move().m_cFlag[1] = static_cast<std::int8_t>(c.noX);
    Move().m_cFlag[2] = static_cast<std::int8_t>(c.noY);
    EXPECT_NEAR(Step(chara, CmdMoveStraight), c.vx, kEps) << c.name;
    EXPECT_NEAR(chara.m_dSpeedY, c.vy, kEps) << c.name;
    scene.Charas().Clear();
  }
}

TEST_F(MoveStraightTest, AccelerationBuildsMoveSpeedUpToTheLimit) {
  cChara& chara = Flyer(400, 400);
  ByDirection(DIR_RIGHT, 3);  // 3 / 60 per step with one step per frame
  Move().m_cMoveOption9 = 1;
  Move().m_dMoveScale = 2;
  // The limit lives in the run and Prepare does not touch it, so it also holds for the reversal
  // below.
  run.m_dMaxSpeed = 0.5;
  chara.m_bBrakeX = 1;
  EXPECT_DOUBLE_EQ(Step(chara, CmdMoveStraight), 0) << "the displacement is left alone";
  EXPECT_DOUBLE_EQ(chara.m_dMoveSpeedX, 0.05);
  EXPECT_EQ(chara.m_bBrakeX, 0);
  // Ten steps of 0.05 reach 0.5; the others show that the limit holds.
  for (int i = 0; i < 30; ++i) Step(chara, CmdMoveStraight);
  EXPECT_DOUBLE_EQ(chara.m_dMoveSpeedX, 0.5);

  // Reversing works against the move speed at twice the rate and keeps the braking flag until
  // the move speed has turned.
  Move().m_cMoveOption1 = DIR_LEFT;
  Prepare(3);
  // Without this the run would go on with the velocity to the right that it kept.
  Restart();
  chara.m_bBrakeX = 1;
  Step(chara, CmdMoveStraight);
  // The scale of 2 applies only against the current move speed: 0.5 - 2 x 0.05 = 0.4.
  EXPECT_NEAR(chara.m_dMoveSpeedX, 0.4, kEps);
  EXPECT_EQ(chara.m_bBrakeX, 1);
  for (int i = 0; i < 10 && chara.m_dMoveSpeedX > 0; ++i) Step(chara, CmdMoveStraight);
  ASSERT_LE(chara.m_dMoveSpeedX, 0);
  EXPECT_EQ(chara.m_bBrakeX, 1);
  // Read instead of assumed to be 0, since repeated steps of 0.1 need not land on it exactly.
  const double turned = chara.m_dMoveSpeedX;
  Step(chara, CmdMoveStraight);
  EXPECT_NEAR(chara.m_dMoveSpeedX, turned - 0.05, kEps) << "with the move speed at the plain rate";
  EXPECT_EQ(chara.m_bBrakeX, 0);
  for (int i = 0; i < 30; ++i) Step(chara, CmdMoveStraight);
  EXPECT_DOUBLE_EQ(chara.m_dMoveSpeedX, -0.5);
  EXPECT_DOUBLE_EQ(chara.m_dMoveSpeedY, 0);
}

TEST_F(MoveStraightTest, AnimationRequests) {
  struct Case {
    const char* name;
    bool fly;
    int setting;
    int prioBefore;
    int animeBefore;
    int requested;
    int anime;
    int prio;
  };
  // Setting 0 asks for the moving animation with priority 2, setting 1 for the standing one with
  // priority 1, and setting 2 for none. A pending request of higher priority keeps its animation
  // and priority, but the request flag is still raised.
  const Case cases[] = {
      {"walk", false, 0, 0, 0, 1, 1, 2},
      {"fly and move", true, 0, 0, 0, 1, 3, 2},
      {"stand", false, 1, 0, 0, 1, 0, 1},
      {"fly still", true, 1, 0, 0, 1, 2, 1},
      {"stand does not replace moving", false, 1, 2, 1, 1, 1, 2},
      {"moving replaces standing", false, 0, 1, 0, 1, 1, 2},
      {"higher request stays", false, 0, 3, 7, 1, 7, 3},
      {"none", false, 2, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    NewRun();
    cChara& chara = c.fly ? Flyer(400, 400, 30) : Walker(400, kOnFloorY, 30);
    chara.m_bAnimeReq = 0;
    chara.m_nAnimeReqPrio = c.prioBefore;
    chara.m_nAnimeReq = c.animeBefore;
    ByDirection(DIR_RIGHT, 1);
    Move().m_cMoveOption10 = static_cast<std::int8_t>(c.setting);
    Step(chara, CmdMoveStraight);
    EXPECT_EQ(chara.m_bAnimeReq, c.requested) << c.name;
    EXPECT_EQ(chara.m_nAnimeReq, c.anime) << c.name;
    EXPECT_EQ(chara.m_nAnimeReqPrio, c.prio) << c.name;
    scene.Charas().Clear();
  }
}

TEST_F(MoveStraightTest, AnyMoveEndsAWarpsScreenFix) {
  cChara& chara = Walker(400, kOnFloorY);
  chara.m_bFixScreenX = chara.m_bFixScreenY = 1;
  // Up gives a walker no displacement, so the screen fix ends even when the move goes nowhere.
  ByDirection(DIR_UP, 1);
  Step(chara, CmdMoveStraight);
  EXPECT_EQ(chara.m_bFixScreenX, 0);
  EXPECT_EQ(chara.m_bFixScreenY, 0);
}

}  // namespace
}  // namespace movetest

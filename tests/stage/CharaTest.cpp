// Stage characters: set-up from the definition, movement results, the acting test and the jump command.
#include <gtest/gtest.h>

#include <vector>

#include "data/flows/FlowCmd.h"
#include "data/system/SystemData.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/effects/EffectState.h"
#include "support/TestStage.h"

namespace {

// Sets up stage characters from a definition and checks single steps of their life: reset,
// movement results, the acting test, the jump command and the speeds an update starts with. Place
// writes the movement mode into the shared definition, runs Setup and then puts the character on
// its cell. Tests change the definition before Place, or the character's own m_CharaData
// afterwards. The update tests at the end use a fixture of their own and characters reset without
// a definition, and both kinds of character go through one shared check.
class CharaTest : public ::testing::Test, public TestStage {
 protected:
  // A character of the given movement mode set up on cell (x, y) of the stage.
  cChara& Place(int flying, int x, int y) {
    def.m_cFlying = static_cast<std::int8_t>(flying);
    def.m_cOperatedBy = 1;
    // Tests keep several of these references at once, so they rely on a later NewChara leaving
    // earlier characters where they are.
    cChara& chara = scene.NewChara();
    chara.Setup(1, def, nullptr, 0, 0, 0);
    chara.PlaceAtBlock(x, y);
    return chara;
  }

  cCharaData def;
};

TEST_F(CharaTest, ResetWithoutDefinitionReadsTheClearedRecord) {
  cChara chara;
  // This character is not created through the scene, so the test links it to the stage by hand
  // before the reset.
  chara.m_lpStage = &Stage();
  chara.m_nHp = 5;
  // Wrong in both length and content, to show that the reset rebuilds the list as nine zeros
  // instead of just clearing what is there.
  chara.m_vecVar.assign(3, 7);
  chara.ResetFromData(nullptr, 12.5, 40.0, 3);
  EXPECT_EQ(chara.m_nHp, 0);
  EXPECT_EQ(chara.m_nSp, 0);
  EXPECT_EQ(chara.m_vecTarget, (std::vector<cCharaBase*>(4, nullptr)));
  EXPECT_EQ(chara.m_vecVar, std::vector<int>(9, 0));
  EXPECT_EQ(chara.m_vecGroupBusy.size(), 27u);
  EXPECT_EQ(chara.m_nSight, 0);
  EXPECT_EQ(chara.m_dBrake, 0.0);
  EXPECT_EQ(chara.m_nLastBlockSide, -1);
  EXPECT_EQ(chara.m_bAirborne, 1);
  EXPECT_EQ(chara.m_sClone, 3);
  EXPECT_EQ(chara.m_dPlacedX, 12.5);
}

TEST_F(CharaTest, ResetTakesTheDefinitionsStatuses) {
  def.m_nMaxHp = 30;
  def.m_nMaxSp = 4;
  def.m_cSightRange = 5;
  def.m_bAutoScrollSync = 1;
  cChara chara;
  chara.m_lpStage = &Stage();
  chara.ResetFromData(&def, 0, 0, 0);
  EXPECT_EQ(chara.m_nHp, 30);
  EXPECT_EQ(chara.m_nSp, 4);
  // The sight range is stored in units of 16: 5 * 16 = 80.
  EXPECT_EQ(chara.m_nSight, 80);
  EXPECT_EQ(chara.m_bScrollSync, 1);
}

TEST_F(CharaTest, TheAppearanceEffectStartsFromItsPreparedState) {
  // Two entries make index 1 valid, and the different start values 10 and 90 reveal which table
  // the reset copied from.
  g_vecCharaEffectFwd.assign(2, cCharaEffect{});
  g_vecCharaEffectRev.assign(2, cCharaEffect{});
  g_vecCharaEffectFwd[1].m_nStart = 10;
  g_vecCharaEffectRev[1].m_nStart = 90;
  // Marked as done in the prepared states, so the check for 0 below proves that the reset restarts
  // the copied effect.
  g_vecCharaEffectFwd[1].m_nDone = g_vecCharaEffectRev[1].m_nDone = 1;
  def.m_sAppearEffect = 1;
  def.m_bAppearEffectLoop = 1;
  struct Case {
    // Only mode 1 takes the reversed state. Mode 2 begins from the forward one but is still kept
    // as the run mode.
    int mode, start, reversed;
  } cases[] = {{0, 10, 0}, {1, 90, 1}, {2, 10, 0}};
  for (const Case& c : cases) {
    def.m_cAppearEffectMode = static_cast<std::int8_t>(c.mode);
    cChara chara;
    chara.m_lpStage = &Stage();
    chara.ResetFromData(&def, 0, 0, 0);
    const cCharaEffect& effect = chara.m_CharaEffect;
    EXPECT_EQ(effect.m_sIndex, 1);
    EXPECT_EQ(effect.m_nStart, c.start) << c.mode;
    EXPECT_EQ(effect.m_bReversed, c.reversed) << c.mode;
    EXPECT_EQ(effect.m_nRunMode, c.mode);
    EXPECT_EQ(effect.m_bLoop, 1);
    EXPECT_EQ(effect.m_nDone, 0);
  }
  def.m_sAppearEffect = 0;
  cChara plain;
  plain.m_lpStage = &Stage();
  plain.ResetFromData(&def, 0, 0, 0);
  EXPECT_EQ(plain.m_CharaEffect.m_sIndex, 0);
  // These tables are global and outlive the fixture, so they are emptied for the tests that
  // follow.
  g_vecCharaEffectFwd.clear();
  g_vecCharaEffectRev.clear();
}

TEST_F(CharaTest, EnlargeZeroIsOneInTheDefinitionAndTheCopy) {
  def.m_cEnlarge = 0;
  cChara& chara = Place(0, 3, 3);
  // Setup corrects the caller's definition as well as the character's copy; a factor left at 0
  // would give the character no width.
  EXPECT_EQ(def.m_cEnlarge, 1);
  EXPECT_EQ(chara.m_CharaData.m_cEnlarge, 1);
  EXPECT_EQ(chara.m_nWidth, chara.m_nBaseWidth);

  def.m_cEnlarge = 2;
  cChara& big = Place(0, 3, 3);
  EXPECT_EQ(big.m_nWidth, 2 * big.m_nBaseWidth);
  EXPECT_EQ(big.m_ShotHitBox.nWidth, 2 * big.m_ShotHitBox.nBaseWidth);
}

TEST_F(CharaTest, MoveResultsAtTheWorldsEdges) {
  struct Case {
    int flying;
    int cellY;
    double speedX, speedY;
    // Expected return values of MoveX and MoveY; 0 means the step had no special outcome. MoveY is
    // called even after MoveX has reported an edge, and must then return 0.
    int moveX, moveY;
  } cases[] = {
      {1, 0, 0.0, -400.0, 0, 8},  // flying into the world's top edge: removed
      {1, 5, 0.0, 0.0, 0, 0},
      {0, 5, -500.0, 0.0, 4, 0},  // walking off the world's left edge: removed
      {0, 19, 0.0, 40.0, 0, 7},   // falling below the active area: killed
  };
  for (const Case& c : cases) {
    cChara& chara = Place(c.flying, 5, c.cellY);
    chara.m_dSpeedX = c.speedX;
    chara.m_dSpeedY = c.speedY;
    // Raised above the largest speed in the table, 500, so that the speed limit does not shorten
    // the step before it reaches the edge.
    Data().m_dMaxSpeed = 1000.0;
    EXPECT_EQ(chara.MoveX(), c.moveX) << c.flying << " " << c.cellY;
    EXPECT_EQ(chara.MoveY(), c.moveY) << c.flying << " " << c.cellY;
    Data().SetHitLevel(1);
  }
}

// The two speeds are not summed: with 3.0 and -2.0 the character moves by -2.0, not by 1.0. The
// move speed itself survives, ready for use once the push is over.
TEST_F(CharaTest, KnockBackReplacesTheMoveSpeed) {
  cChara& chara = Place(1, 5, 5);
  const double x = chara.m_dX;
  chara.m_dMoveSpeedX = 3.0;
  chara.m_dImpactX = -2.0;
  chara.MoveX();
  EXPECT_DOUBLE_EQ(chara.m_dX, x - 2.0);
  EXPECT_EQ(chara.m_dMoveSpeedX, 3.0);
}

TEST_F(CharaTest, ActingFollowsRangeGroupAndActivationMode) {
  std::vector<char> flags(60, 0);
  def.m_cActivationMode = 0;
  cChara& walker = Place(0, 3, 3);
  walker.m_bActive = 0;
  EXPECT_EQ(walker.CheckActing(flags), 0);
  walker.m_bJumped = 1;  // a walking character in a jump goes on acting
  EXPECT_EQ(walker.CheckActing(flags), 1);
  walker.m_bJumped = 0;
  walker.m_bAirborne = 1;  // falling after having acted
  EXPECT_EQ(walker.CheckActing(flags), 1);

  cChara& flyer = Place(1, 3, 3);
  flyer.m_bActive = 0;
  flyer.m_bJumped = 1;
  EXPECT_EQ(flyer.CheckActing(flags), 0);
  // Set on the character's own copy, because Setup has already run and a change to def would come
  // too late.
  flyer.m_CharaData.m_bGroupActivation = 1;
  flyer.m_CharaData.m_sActivationGroup = 7;
  flags[7] = 1;
  EXPECT_EQ(flyer.CheckActing(flags), 1);
  EXPECT_EQ(flyer.m_bRangeIgnoreX, 0);

  // Activation condition 1: once acting, the range test passes everywhere.
  def.m_cActivationMode = 1;
  cChara& latched = Place(1, 3, 3);
  latched.m_bActive = 1;
  EXPECT_EQ(latched.CheckActing(flags), 1);
  // Far outside the active range; the pass now rests on the character already being active under
  // mode 1.
  latched.m_dX = latched.m_dY = 5000.0;
  EXPECT_EQ(latched.CheckActiveRange(flags), 1);
  EXPECT_EQ(walker.CheckActiveRange(flags), 1);
  walker.m_dX = 30000.0;
  // Writing m_dX does not move the stored right edge, so both are set to put the whole character
  // out of range.
  walker.m_dRight = walker.m_dX + 10;
  EXPECT_EQ(walker.CheckActiveRange(flags), 0);
}

TEST_F(CharaTest, AJumpCommandOnAnAirborneCharacterEndsAfterFourFrames) {
  for (int hitLevel : {1, 3}) {
    Physics(1.0, hitLevel);
    cChara& chara = Place(0, 5, 5);
    chara.m_bAirborne = 1;
    cFlowCmd cmd;
    cCmdRun run;
    run.m_pCmd = &cmd;
    run.m_dSpeed = -4.0;
    run.m_nRemain = 100;
    // The limit is four frames but Jump runs once per logic step, so it is scaled by the steps per
    // frame; the two hit levels check that scaling.
    const int steps = 4 * Data().m_nStepsPerFrame;
    for (int tick = 0; tick < steps; ++tick, ++run.m_nTick) {
      chara.Jump(run, {});
      EXPECT_EQ(run.m_nRemain, 100) << tick;
    }
    // The tick count has now reached the limit. This call ends the command and marks it as
    // started, though no jump speed was ever applied.
    chara.Jump(run, {});
    EXPECT_EQ(run.m_nRemain, 0);
    EXPECT_EQ(run.m_bStarted, 1);
    EXPECT_EQ(chara.m_dSpeedY, 0.0);
    EXPECT_EQ(chara.m_bJumped, 0);
  }
}

TEST_F(CharaTest, AJumpTakesOffFromTheGroundAndEndsOnLanding) {
  cChara& chara = Place(0, 5, 5);
  chara.m_bAirborne = 0;
  cFlowCmd cmd;
  cCmdRun run;
  run.m_pCmd = &cmd;
  run.m_dSpeed = -4.0;
  run.m_nRemain = 100;
  chara.Jump(run, {});
  EXPECT_EQ(chara.m_dSpeedY, -4.0);
  EXPECT_EQ(chara.m_bJumped, 1);
  EXPECT_EQ(run.m_bStarted, 1);
  // Cleared by hand so that a second take-off would show up as -4.0 again.
  chara.m_dSpeedY = 0.0;
  chara.Jump(run, {});  // in the air: waits for the landing
  EXPECT_EQ(run.m_nRemain, 100);
  // Riding counts as standing, so this ends the jump without a floor block; the landing also has
  // to release the two flags set next.
  chara.m_bRiding = 1;  // standing on something
  chara.m_bJumpLock = chara.m_bImpacted = 1;
  chara.Jump(run, {});
  EXPECT_EQ(run.m_nRemain, 0);
  EXPECT_EQ(chara.m_bJumpLock, 0);
  EXPECT_EQ(chara.m_bImpacted, 0);
}

// The step speeds an update starts from: carried by a running auto-scroll or still.
struct CarryCase {
  int addScroll, sync, fly, stopped;
  double speedX, speedY;
};

// A template so that cChara and cPlayer run the same check on their own type. Every input is
// written again for each row, since the rows share one character and Update changes its speeds.
template <class Chara>
void ExpectUpdateCarry(const CarryCase& c, Chara& chara) {
  g_SystemData.m_bLegacyScroll = c.addScroll;
  cStage& stage = *chara.m_lpStage;
  // Different speeds per axis, so a mix-up of X and Y cannot pass.
  stage.Camera().m_ScrollX.m_dAutoSpeed = 0.5;
  stage.Camera().m_ScrollY.m_dAutoSpeed = 0.25;
  stage.Camera().m_ScrollX.m_bAtBound = stage.Camera().m_ScrollY.m_bAtBound = c.stopped;
  chara.m_bScrollSync = c.sync;
  chara.m_bFly = c.fly;
  // A reset without a definition leaves m_nHp at 0, so the character is given a point before the
  // update.
  chara.m_nHp = 1;
  chara.m_dSpeedX = 7.0;
  chara.m_dSpeedY = 3.0;  // a walking character keeps its falling speed
  EXPECT_EQ(chara.Update(0), 0);
  EXPECT_EQ(chara.m_dSpeedX, c.speedX) << c.addScroll << c.sync << c.fly << c.stopped;
  EXPECT_EQ(chara.m_dSpeedY, c.speedY) << c.addScroll << c.sync << c.fly << c.stopped;
}

class UpdateTest : public ::testing::Test, public TestStage {};

// Only synchronised characters are carried, at 0.5 and 0.25. Setting addScroll turns the carry
// off, and so does a scroll stopped at its bound. Walking characters never take the vertical part
// and keep their 3.0.
TEST_F(UpdateTest, StepSpeedsOfStageCharacters) {
  const CarryCase cases[] = {
      {0, 0, 0, 0, 0.0, 3.0}, {0, 0, 1, 0, 0.0, 0.0}, {0, 1, 0, 0, 0.5, 3.0}, {0, 1, 1, 0, 0.5, 0.25},
      {0, 1, 1, 1, 0.0, 0.0}, {1, 1, 1, 0, 0.0, 0.0}, {1, 0, 0, 0, 0.0, 3.0},
  };
  cChara& chara = scene.NewChara();
  chara.ResetFromData(nullptr, 0, 0, 0);
  for (const CarryCase& c : cases) ExpectUpdateCarry(c, chara);
}

// For the hero addScroll reverses the meaning of sync instead of switching the carry off: with it
// set, the unsynchronised hero is carried and the synchronised one is not.
TEST_F(UpdateTest, StepSpeedsOfTheHero) {
  const CarryCase cases[] = {
      {0, 0, 0, 0, 0.0, 3.0},  {0, 0, 1, 0, 0.0, 0.0}, {0, 1, 0, 0, 0.5, 3.0}, {0, 1, 1, 0, 0.5, 0.25},
      {1, 0, 1, 0, 0.5, 0.25}, {1, 1, 0, 0, 0.0, 3.0}, {1, 0, 1, 1, 0.0, 0.0},
  };
  cPlayer& hero = *scene.NewPlayer();
  hero.ResetFromData(nullptr, 0, 0, 0);
  for (const CarryCase& c : cases) ExpectUpdateCarry(c, hero);
}

}  // namespace

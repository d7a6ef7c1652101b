// The hero: set-up, the key-controlled jump, movement results, the crush grace and its input record.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/flows/Flow.h"
#include "data/records/BlockData.h"
#include "shell/InputDevices.h"
#include "shell/Report.h"
#include "stage/objects/chara/Player.h"
#include "support/PlaySessionReset.h"
#include "support/ScratchDir.h"
#include "support/TestStage.h"

namespace {

constexpr int kButton1Line = 11;  // key-state index: 10 direction lines, then button lines 0..8

class PlayerTest : public ::testing::Test, public TestStage {
 protected:
  void SetUp() override {
    keys.SetUp();
    def.m_cOperatedBy = 0;
    def.m_cEnlarge = 1;
  }
  void TearDown() override { keys.TearDown(); }

  cPlayer& Hero() {
    cPlayer& hero = *scene.NewPlayer();
    hero.Setup(1, def, 0, 0);
    hero.m_dX = hero.m_dY = 500.0;
    hero.FixPosX();
    hero.FixPosY();
    return hero;
  }

  // The frame's input: the jump key (Z, button 1) pressed or not, polled and recorded.
  void JumpKey(bool down) {
    jumpKeyDown = down;
    inputtest::Key(SDL_SCANCODE_Z, down);
    keys.Poll();
    GameSession().m_Input[0].RecordTransitions();
  }

  struct Keys : inputtest::InputTest {
    void SetUp() override { InputTest::SetUp(); }
    void TearDown() override { InputTest::TearDown(); }
    void TestBody() override {}
    using InputTest::Poll;
  } keys;
  cCharaData def;
  bool jumpKeyDown = false;
};

// A hero standing on the ground with a jump command of the given kind running in a flow that
// asks for button 1 (or has no key conditions).
class HeroJump : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    hero = &Hero();
    Ground();
    cmd.m_vecParam = {1, 0, 0, 0, 0};
    run.m_pCmd = &cmd;
    run.m_dSpeed = -6.0;
    run.m_nDuration = 10;
    run.m_nRemain = 10;
    cKeyCond button;
    button.m_vecKeyState[kButton1Line] = 1;
    flow.m_vecKeyCond = {button};
  }
  void Ground() {
    block.m_cHit = 1;
    hero->m_lpFloorBlock = &block;
    hero->m_bAirborne = 0;
  }
  void Air() {
    hero->m_lpFloorBlock = nullptr;
    hero->m_bAirborne = 1;
  }
  // The flow's keys as the jump command reads them: its last key condition, button 1, held.
  JumpKeys FlowKeys() const {
    const bool keyed = !flow.m_vecKeyCond.empty();
    return {keyed, keyed && jumpKeyDown};
  }
  // One logic step of the running command, then gravity as the play step adds it.
  void Step(bool keyDown) {
    JumpKey(keyDown);
    hero->m_bJumpDone = 0;
    hero->Jump(run, FlowKeys());
    if (hero->m_bJumped) Air();
    hero->m_dSpeedY += Data().m_dGravity;
  }

  cPlayer* hero = nullptr;
  cBlockData block;
  cFlowCmd cmd;
  cCmdRun run;
  cFlow flow;
};

TEST_F(HeroJump, LettingGoDuringTheRiseCutsTheSpeedAndAfterTheDurationNot) {
  Step(true);
  EXPECT_EQ(hero->m_bJumped, 1);
  EXPECT_DOUBLE_EQ(hero->m_dSpeedY, -6.0 + 1.0);
  Step(true);
  const double rising = hero->m_dSpeedY;
  JumpKey(false);
  hero->m_bJumpDone = 0;
  hero->Jump(run, FlowKeys());
  EXPECT_DOUBLE_EQ(hero->m_dSpeedY, rising * 0.3);
  EXPECT_EQ(hero->m_bRiseEnded, 1);

  // A second jump held past the command's duration ends its rise by holding; the release then
  // changes nothing.
  hero->m_bRiseEnded = hero->m_bJumped = 0;
  run.m_bStarted = 0;
  Ground();
  hero->m_dSpeedY = 0.0;
  run.m_nDuration = 3;
  for (int i = 0; i < 3; ++i) Step(true);
  EXPECT_EQ(hero->m_bRiseEnded, 1);
  EXPECT_EQ(hero->m_bJumpReady, 0);
  const double after = hero->m_dSpeedY;
  JumpKey(false);
  hero->m_bJumpDone = 0;
  hero->Jump(run, FlowKeys());
  EXPECT_DOUBLE_EQ(hero->m_dSpeedY, after);
}

TEST_F(HeroJump, HoldingThroughTheLandingNeedsAReleaseBeforeTheNextJump) {
  run.m_nDuration = 2;
  Step(true);
  Step(true);
  EXPECT_EQ(hero->m_bJumpReady, 0);
  Ground();
  hero->m_dSpeedY = 0.0;
  hero->m_bJumped = 0;
  run.m_bStarted = 0;
  Step(true);
  EXPECT_EQ(hero->m_bJumped, 0);
  EXPECT_EQ(run.m_nRemain, 10);  // the key is held: the command goes on
  Step(false);
  EXPECT_EQ(run.m_nRemain, 0);  // landed with the key let go: the command ends
  EXPECT_EQ(hero->m_bJumpReady, 1);
}

TEST_F(HeroJump, KeyKindsWithoutKeyConditionsNeverTakeOff) {
  flow.m_vecKeyCond.clear();
  for (int kind : {1, 2}) {
    cmd.m_vecParam[0] = kind;
    for (int i = 0; i < 5; ++i) Step(true);
    EXPECT_EQ(hero->m_bJumped, 0) << kind;
    EXPECT_EQ(run.m_bStarted, 0) << kind;
  }
  cmd.m_vecParam[0] = 0;  // the plain kind counts the key as held
  Step(false);
  EXPECT_EQ(hero->m_bJumped, 1);
}

TEST_F(HeroJump, SpeedKindTakesItsHeightFromTheMoveSpeed) {
  Physics(1.0, 2);  // b = 2: t1 = 30 / 20, t3 = 10 / 20
  cmd.m_vecParam = {2, 30, 6, 10, 2};
  struct Case {
    double moveSpeed;
    int height;  // half-blocks
  } cases[] = {{1.5, 6}, {-1.5, 6}, {2.0, 6}, {1.0, 4}, {0.5, 2}, {0.0, 2}};
  for (const Case& c : cases) {
    hero->m_dMoveSpeedX = c.moveSpeed;
    hero->m_bJumpDone = 0;
    hero->Jump(run, FlowKeys());
    EXPECT_DOUBLE_EQ(run.m_dSpeed, hero->CalcJumpSpeed(c.height * 16.0)) << c.moveSpeed;
  }
}

TEST_F(PlayerTest, CrushGraceRestoresOnceAndSparesForTwoSteps) {
  cPlayer& hero = Hero();
  EXPECT_EQ(hero.CheckCrushGrace(), 0);
  const double x = hero.m_dX;
  hero.ChangeMoveMode(1, 0, 1, 1);
  hero.m_dX += 40.0;
  EXPECT_EQ(hero.CheckCrushGrace(), 1);
  EXPECT_EQ(hero.m_dX, x);
  hero.Update(0);
  hero.m_dX += 40.0;
  EXPECT_EQ(hero.CheckCrushGrace(), 1);
  EXPECT_EQ(hero.m_dX, x + 40.0);
  hero.Update(0);
  EXPECT_EQ(hero.CheckCrushGrace(), 0);
  EXPECT_EQ(hero.m_bGraceRestore, 0);

  hero.ChangeMoveMode(1, 0, 1, 1);  // the same mode: no grace
  EXPECT_EQ(hero.CheckCrushGrace(), 0);
}

TEST_F(PlayerTest, MoveResults) {
  cPlayer& hero = Hero();
  hero.m_dX = 0.0;  // at the world's edge
  hero.m_dSpeedX = -5000.0;
  EXPECT_EQ(hero.MoveX(), 0);
  hero.m_dY = (Data().m_nHeight + 10) * 32.0 - hero.m_nHeight;  // standing on the stage's bottom edge
  hero.m_dSpeedY = 1.0;
  EXPECT_EQ(hero.MoveY(), 7);
}

TEST_F(PlayerTest, TheCameraFollowsOnAxesWithoutAutoScroll) {
  cPlayer& hero = Hero();
  cScrollAxis& x = scene.Camera().m_ScrollX;
  ASSERT_EQ(x.m_nMin, 320);
  ASSERT_EQ(x.m_nMax, 1280);
  struct Case {
    double heroX;
    double scroll;  // view's left edge afterwards
    double heroAfter;
  } cases[] = {
      {800.0, 800.0 - (320 - hero.m_nWidth / 2), 800.0},
      {330.0, 320.0, 330.0},  // the view stops at the range's low end
      {300.0, 320.0, 320.0},  // the hero stops at the active area's edge
      {1270.0, 1280.0 - 640, 1280.0 - hero.m_nWidth},
  };
  for (const Case& c : cases) {
    hero.m_dX = c.heroX;
    hero.FixPosX();
    EXPECT_EQ(x.m_dPos, c.scroll) << c.heroX;
    EXPECT_EQ(hero.m_dX, c.heroAfter) << c.heroX;
    EXPECT_EQ(hero.m_dRight, hero.m_dX + hero.m_nWidth - 1);
  }
  x.SetAutoSpeed(1, 10, Data().m_dStepDivisor);
  x.m_dPos = 400.0;
  hero.m_dX = 800.0;
  hero.FixPosX();
  EXPECT_EQ(x.m_dPos, 400.0);
  hero.m_dY = 700.0;
  hero.FixPosY();
  EXPECT_EQ(scene.Camera().m_ScrollY.m_dPos, 700.0 - (240 - hero.m_nHeight / 2));
}

TEST_F(PlayerTest, EnlargeZeroIsOne) {
  def.m_cEnlarge = 0;
  cPlayer& hero = Hero();
  EXPECT_EQ(def.m_cEnlarge, 1);
  EXPECT_EQ(hero.m_nWidth, hero.m_nBaseWidth);
}

TEST_F(PlayerTest, AControllerPastTheInputRecordsReadsPlayerOne) {
  ScratchDir dir;
  ASSERT_TRUE(ReportOpen((dir.path() + "/Report_Game.txt").c_str()));
  def.m_cPlayerNo = 3;
  EXPECT_EQ(Hero().m_lpInput, &GameSession().m_Input[0]);
  def.m_cPlayerNo = -1;
  EXPECT_EQ(Hero().m_lpInput, &GameSession().m_Input[0]);
  const std::string log = ScratchDir::Read("Report_Game.txt");
  EXPECT_NE(log.find("input record [3]"), std::string::npos) << log;
  EXPECT_EQ(log.find("input record [-1]"), std::string::npos) << log;
  def.m_cPlayerNo = 0;
  EXPECT_EQ(Hero().m_lpInput, &GameSession().m_Input[0]);
}

}  // namespace

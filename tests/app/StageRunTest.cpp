// The sample's first stage in play, headless: the hero walks and makes a key-height jump by its own key flows under the following camera.
#include <algorithm>

#include "app/StageRunFixture.h"
#include "scene/SceneManager.h"
#include "stage/objects/chara/Player.h"
#include "support/GameKeys.h"

namespace {

constexpr int kWalkRunFrames = 120;
constexpr int kJumpKeyHeight = 1;  // "高さがキーで調節できる"

// The camera position a walking hero at x gives on an axis without auto-scroll.
double CameraFor(const cScrollAxis& axis, double x, int width) {
  double pos = x - (axis.m_nView / 2 - width / 2);
  if (axis.m_nMin > pos)
    pos = axis.m_nMin;
  else if (pos + axis.m_nView >= axis.m_nMax)
    pos = axis.m_nMax - axis.m_nView;
  return pos;
}

// The hero's own command of a type, in the first of its flows that holds one; null when none.
const cFlowCmd* HeroCommand(const cPlayer& hero, int type, int dir = -1) {
  for (const cFlow& flow : hero.m_CharaData.m_vecFlow)
    for (const cFlowCmd& cmd : flow.m_vecCmd)
      if (cmd.m_cType == type && (dir < 0 || (cmd.m_pEdMove && cmd.m_pEdMove->m_cMoveOption1 == dir))) return &cmd;
  return nullptr;
}

// The run of the hero's jump command; null when no flow holds one.
const cCmdRun* JumpRun(const cPlayer& hero) {
  for (const cFlowRun& flow : hero.m_vecFlowRun)
    for (const cCmdRun& cmd : flow.m_vecCmdRun)
      if (cmd.m_pCmd && cmd.m_pCmd->m_cType == CMD_JUMP) return &cmd;
  return nullptr;
}

TEST_F(StageRunTest, HeroWalksAndJumpsByKeyHeightUnderTheFollowingCamera) {
  // The hero alone, and the brick step out of its way: nothing but the ground and the platform
  // high above meets it.
  ASSERT_NO_FATAL_FAILURE(Start([](cStageData& stage) {
    RemoveTheStep(stage);
    std::erase_if(stage.m_vecChara, [](const cCharaData& c) { return c.m_cOperatedBy != 0; });
  }));
  cPlayer& hero = run->Hero();
  const int b = Steps();
  // The walk to the right and the jump of the hero's key flows: button 1 jumps by key height.
  const cFlowCmd* walkCmd = HeroCommand(hero, CMD_MOVE_STRAIGHT, DIR_RIGHT);
  const cFlowCmd* jumpCmd = HeroCommand(hero, CMD_JUMP);
  ASSERT_NE(walkCmd, nullptr);
  ASSERT_NE(jumpCmd, nullptr);
  ASSERT_EQ(jumpCmd->m_vecParam.at(0), kJumpKeyHeight);
  const double walk = walkCmd->m_pEdMove->m_sMoveValue1 * 0.1 / b;  // pixels a step
  const int jumpHbl = jumpCmd->m_vecParam.at(2);
  const double jumpSpeed = hero.CalcJumpSpeedHbl(static_cast<std::int8_t>(jumpHbl));

  // A hold and, once landed, a tap of the jump key. The held jump starts early enough to come
  // down before the platform is overhead; the tap's hop stays below the platform.
  constexpr int kWalkFrom = 11;
  struct KeyPress {
    int from, frames;
    bool Holds(int frame) const { return frame >= from && frame < from + frames; }
  };
  constexpr KeyPress kHold{15, 45}, kTap{80, 1};
  int groundLine = 0;  // the top pixel row of the ground
  double x0 = 0, y = 0, vy = 0, apex = 1e9, lowestSim = 1e9, tapApex = 1e9;
  int heldSteps = 0, tapLanding = 0;
  for (int frame = 1; frame <= kWalkRunFrames; ++frame) {
    if (frame == kWalkFrom) run->Hold(kRight);
    for (const KeyPress& press : {kHold, kTap}) {
      if (frame == press.from) run->Hold(kButton1);
      if (frame == press.from + press.frames) run->Release(kButton1);
    }
    run->Frames(1);
    SCOPED_TRACE(frame);
    ASSERT_EQ(run->Phase(), PLAYPHASE_PLAY);

    if (frame == kWalkFrom - 1) {
      // Placed above the ground, the hero has landed on it: its bottom rests on the last pixel
      // row above the ground.
      ASSERT_EQ(hero.m_bAirborne, 0);
      ASSERT_NE(hero.m_lpLandBlock, nullptr);
      EXPECT_EQ(static_cast<int>(hero.m_dBottom) % 32, 31);
      groundLine = static_cast<int>(hero.m_dBottom) + 1;
      x0 = hero.m_dX;
    } else if (frame >= kWalkFrom) {
      const double x = x0 + (frame - kWalkFrom + 1) * b * walk;
      EXPECT_NEAR(hero.m_dX, x, 1e-9);
      EXPECT_NEAR(Stage().Camera().m_ScrollX.m_dPos, CameraFor(Stage().Camera().m_ScrollX, x, hero.m_nWidth), 1e-9);
    }
    if (frame == kHold.from - 1) y = hero.m_dY;
    if (frame >= kHold.from) {
      // The rise while the key is held; letting go cuts the upward speed to 30 %; gravity after.
      // A bottom that reaches the ground comes to rest on the pixel row above it with its
      // fraction kept, and falls from there again.
      bool landed = false;
      for (int s = 0; s < b; ++s) {
        const bool held = kHold.Holds(frame) || kTap.Holds(frame);
        if ((frame == kHold.from || frame == kTap.from) && s == 0) vy = jumpSpeed;
        if (!held && heldSteps > 0 && vy < 0) vy *= 0.3;
        heldSteps = held ? heldSteps + 1 : 0;
        vy = Clip(vy + Gravity());
        y += vy;
        const int bottom = static_cast<int>(y + hero.m_nHeight - 1);
        if (bottom >= groundLine) {
          y -= (bottom & 31) + 1;
          landed = true;
          vy = 0;
        }
      }
      lowestSim = std::min(lowestSim, y);
      EXPECT_NEAR(hero.m_dY, y, 1e-9);
      if (frame >= kTap.from && tapLanding == 0) {
        tapApex = std::min(tapApex, hero.m_dY);
        const cCmdRun* jump = JumpRun(hero);
        ASSERT_NE(jump, nullptr);
        if (landed) {
          // Landed with the key up: the landing ended the command before its time ran out.
          tapLanding = frame;
          EXPECT_EQ(jump->m_nRemain, 0);
          EXPECT_LT((frame - kTap.from + 1) * b, jump->m_nDuration);
        } else {
          EXPECT_GT(jump->m_nRemain, 0);
        }
      }
    }
    apex = std::min(apex, hero.m_dY);
    // Walking and jumping inside the stage: the hero's movement never reports anything.
    EXPECT_EQ(hero.m_bDead, 0);
    EXPECT_TRUE(InScrollRange(hero)) << hero.m_dX << "," << hero.m_dY;
  }
  EXPECT_EQ(apex, lowestSim);
  // Held through the jump: the full rise of its half-blocks; a tap rises less than half of it.
  const int ground = groundLine - hero.m_nHeight;
  EXPECT_NEAR(apex, ground - jumpHbl * 16, 1.0);
  EXPECT_GT(tapApex, ground - jumpHbl * 16 / 2);
  EXPECT_LT(tapApex, ground);
  // Both jumps came down again.
  EXPECT_NE(tapLanding, 0);
  EXPECT_EQ(static_cast<int>(hero.m_dBottom), groundLine - 1);
  EXPECT_EQ(hero.m_bAirborne, 0);
}

// Settings the sample's stage leaves at their defaults are read from the stage being played: its
// own frame rate for the frame gates, its logic steps per frame, and its objects drawn by layer.
TEST_F(StageRunTest, AStageWithItsOwnRateStepsAndLayersPlaysByThem) {
  Start([](cStageData& stage) {
    stage.m_nFps = 120;
    stage.SetHitLevel(3);
    stage.m_bCharaLayers = 1;
  });
  EXPECT_EQ(cSceneManager::m_nFps, 120);
  ASSERT_EQ(Steps(), 3);
  cPlayer& hero = run->Hero();
  const double x = hero.m_dX;
  run->Frames(30, {kRight});
  EXPECT_EQ(Stage().Clock().m_nStepCount, 90);
  EXPECT_GT(hero.m_dX, x) << "the hero walks";
  EXPECT_FALSE(hero.m_bDead);
  EXPECT_FALSE(run->CloseAsked()) << run->Log();
}

}  // namespace

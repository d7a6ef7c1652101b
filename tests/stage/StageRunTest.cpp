// The sample's first stage in play, headless: the hero walks and makes a key-height jump under the following camera.
#include <SDL.h>

#include <algorithm>

#include "data/Flow.h"
#include "stage/Player.h"
#include "stage/StageRun.h"

namespace {

constexpr int kRunFrames = 120;
constexpr int kButton1Line = 11;  // key-state index: 10 direction lines, then button lines 0..8
constexpr int kJumpKind = 1;      // "高さがキーで調節できる"

// The camera position FixPosX gives for a walking hero at x on an axis without auto-scroll.
double CameraFor(const cScrollAxis& axis, double x, int width) {
  double pos = x - (320 - width / 2);
  if (axis.m_nMin > pos)
    pos = axis.m_nMin;
  else if (pos + 640 >= axis.m_nMax)
    pos = axis.m_nMax - 640;
  return pos;
}

TEST_F(StageRunTest, HeroWalksAndJumpsByKeyHeightUnderTheFollowingCamera) {
  run.SetupStage();
  cPlayer& hero = run.Hero();
  const int b = Steps();
  // A walk command's speed, net of the braking it meets each step: 4 pixels a frame.
  const double walk = 4.0 / b;
  const double moveSpeed = walk + hero.m_dBrake;

  // The jump command of a flow whose key condition is button 1 (the Z key).
  cFlow flow;
  cKeyCond button;
  button.m_vecKeyState[kButton1Line] = 1;
  flow.m_vecKeyCond = {button};
  cFlowRun flowRun;
  flowRun.m_pFlow = &flow;
  cFlowCmd cmd;
  cmd.m_vecParam = {kJumpKind, 0, 0, 0, 0};
  cCmdRun jump;
  jump.m_pCmd = &cmd;
  jump.m_dSpeed = hero.CalcJumpSpeedHbl(4);
  jump.m_nDuration = jump.m_nRemain = 20 * b;
  bool jumping = false;
  run.m_fnHeroCommands = [&](cPlayer& h) {
    if (g_Input[0].m_wDirection & INPUT_RIGHT) h.m_dMoveSpeedX = moveSpeed;
    if (!jumping || jump.m_nRemain == 0) return;
    h.Jump(jump, &flowRun);
  };

  constexpr int kWalkFrom = 11, kJumpAt = 40, kHoldFrames = 50;
  double ground = 0, x0 = 0, y = 0, vy = 0, apex = 1e9, lowestSim = 1e9;
  bool airborne = false;
  int heldSteps = 0;
  for (int frame = 1; frame <= kRunFrames; ++frame) {
    if (frame == kWalkFrom) inputtest::Key(SDL_SCANCODE_RIGHT, true);
    if (frame == kJumpAt) {
      inputtest::Key(SDL_SCANCODE_Z, true);
      jumping = true;
    }
    if (frame == kJumpAt + kHoldFrames) inputtest::Key(SDL_SCANCODE_Z, false);
    run.Frame();
    SCOPED_TRACE(frame);

    if (frame == kWalkFrom - 1) {
      // Placed above the ground, the hero has landed on it.
      ASSERT_EQ(hero.m_bAirborne, 0);
      ASSERT_NE(hero.m_lpFloorBlock, nullptr);
      ground = y = hero.m_dY;
      x0 = hero.m_dX;
      EXPECT_EQ(static_cast<int>(hero.m_dBottom) % 32, 31);
    } else if (frame >= kWalkFrom) {
      const double x = x0 + (frame - kWalkFrom + 1) * b * walk;
      EXPECT_NEAR(hero.m_dX, x, 1e-9);
      EXPECT_NEAR(run.m_Scene.m_ScrollX.m_dPos, CameraFor(run.m_Scene.m_ScrollX, x, hero.m_nWidth), 1e-9);
    }
    if (frame >= kJumpAt && (frame == kJumpAt || airborne)) {
      // The rise while the key is held; letting go cuts the upward speed to 30 %; gravity after.
      for (int s = 0; s < b; ++s) {
        const bool held = frame < kJumpAt + kHoldFrames;
        if (frame == kJumpAt && s == 0) vy = jump.m_dSpeed, airborne = true;
        if (!held && heldSteps > 0 && vy < 0) vy *= 0.3;
        heldSteps = held ? heldSteps + 1 : 0;
        vy = Clip(vy + Gravity());
        y += vy;
        if (y >= ground) {
          y = ground;
          airborne = false;
          break;
        }
      }
      lowestSim = std::min(lowestSim, y);
      EXPECT_NEAR(hero.m_dY, y, 1e-9);
    }
    apex = std::min(apex, hero.m_dY);
  }
  EXPECT_EQ(apex, lowestSim);
  // Held through the jump: the full rise of four half-blocks, and landed again.
  EXPECT_NEAR(apex, ground - 64, 1.0);
  EXPECT_EQ(hero.m_dY, ground);
  EXPECT_EQ(jump.m_nRemain, 0);  // the landing with the key up ended the command
  // Walking and jumping inside the stage: the hero's movement never reports anything.
  for (const MoveCodes& c : run.m_vecCodes) {
    if (!c.bHero) continue;
    EXPECT_EQ(c.nMoveX, 0) << c.nFrame << "/" << c.nStep;
    EXPECT_EQ(c.nMoveY, 0) << c.nFrame << "/" << c.nStep;
  }
}

}  // namespace

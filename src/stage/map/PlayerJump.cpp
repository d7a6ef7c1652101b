// The hero's jump: take-off on the first frame of holding, the rise cut short by letting go, the landing.
#include <cmath>

#include "data/flows/FlowCmd.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "shell/Checked.h"
#include "sound/PlaySe.h"
#include "stage/Stage.h"
#include "stage/objects/chara/Player.h"

namespace {

enum JumpKind { JUMP_PLAIN = 0, JUMP_KEY_HEIGHT = 1, JUMP_SPEED_HEIGHT = 2 };

// The rise's upward speed left when the jump key is let go early.
constexpr double kReleaseFactor = 0.3;
// 1.02 as the single-precision value a riding take-off multiplies by.
constexpr double kRideJumpFactor = 1.0199999809265137;

int Param(const cCmdRun& run, int index) { return run.m_pCmd ? CheckedAt(run.m_pCmd->m_vecParam, index) : 0; }

}  // namespace

void cPlayer::Jump(cCmdRun& run, const JumpKeys& keys) {
  if (m_bFly || m_bJumpDone) return;
  const int kind = Param(run, 0);
  const int stepsPerFrame = StageData().m_nStepsPerFrame;
  if (kind == JUMP_SPEED_HEIGHT) {
    const double b = StageData().m_dStepDivisor;
    const double m = std::fabs(m_dMoveSpeedX);
    const double t1 = Param(run, 1) / (10.0 * b);
    const double t3 = Param(run, 3) / (10.0 * b);
    const int p2 = Param(run, 2), p4 = Param(run, 4);
    int height = p4;
    if (m >= t1)
      height = p2;
    else if (m > t3)
      height = static_cast<int>(std::trunc((p2 - p4) * m / t1 + p4));
    run.m_dSpeed = CalcJumpSpeed(height * 16.0);
  }
  auto playSound = [&] {
    if (run.m_pCmd) PlayUserSe(run.m_pCmd->m_sSound);
  };
  auto takeOff = [&] {
    m_bJumped = 1;
    m_dSpeedY = run.m_dSpeed;
    run.m_bStarted = 1;
    playSound();
  };

  // A plain jump holds its key throughout.
  const bool held = kind == JUMP_PLAIN || keys.bHeld;
  if (held && !m_bOnActingBlock) {
    ++m_nJumpHold;
    const bool rising = !m_bRiseEnded || m_bRiding;
    if (m_nJumpHold >= run.m_nDuration && rising && m_bJumpReady && !m_bJumpLock && (m_dSpeedY < 0.0 || m_bRiding)) {
      m_bRiseEnded = 1;
      m_bJumpReady = 0;
    } else if (!m_bAirborne && m_nJumpHold <= stepsPerFrame && rising && m_bJumpReady && !m_bJumpLock && !m_bImpacted &&
               !run.m_bStarted) {
      const bool lastStep = m_lpStage && m_lpStage->Clock().m_nLogicStep == stepsPerFrame;
      if (!g_SystemData.JumpAlways()) {
        // A riding hero leaves its ride only on the frame's last logic step.
        if (!m_bJumped && (!m_bRiding || lastStep)) {
          takeOff();
          m_bRiding = 0;
        }
      } else {
        m_bJumped = 1;
        if (!m_bRiding) {
          takeOff();
        } else if (lastStep) {
          m_dSpeedY = run.m_dSpeed * kRideJumpFactor;
          m_bRiding = 0;
          run.m_bStarted = 1;
          playSound();
        }
      }
    }
  } else {
    if (m_nJumpHold > 0 && m_nJumpHold < run.m_nDuration && !m_bRiseEnded && !m_bJumpLock && !m_bOnActingBlock &&
        !m_bImpacted) {
      m_bRiding = 0;
      if (m_dSpeedY < 0.0) m_dSpeedY *= kReleaseFactor;
      m_bRiseEnded = 1;
    }
    m_nJumpHold = 0;
    m_bJumpReady = 1;
    m_bJumpLock = 0;
  }

  if (IsOnFloor() && m_dSpeedY >= 0.0) {
    const bool keyConds = keys.bKeyed;
    if (!keyConds || !held) {
      m_nJumpHold = 0;
      m_bJumpReady = 1;
      m_bJumpLock = 0;
      m_bImpacted = 0;
      run.m_bStarted = 0;
      // With key conditions the landing ends the command; without, it may take off again.
      if (keyConds) run.m_nRemain = 0;
    }
  }
  m_bJumpDone = 1;
}

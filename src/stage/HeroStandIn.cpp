// The hero's keys until its own key flows run: left and right walk 3 pixels a frame, button 1 jumps 3 blocks high.
#include "data/StageData.h"
#include "shell/Input.h"
#include "stage/Player.h"

namespace {

constexpr double kWalkPerFrame = 3.0;
constexpr std::int8_t kJumpHbl = 6;  // three blocks

}  // namespace

void cPlayer::RunStandInKeys() {
  if (!m_bStandInKeys || !m_lpInput) return;
  const double step = kWalkPerFrame / g_StageData.m_dStepDivisor;
  if (m_lpInput->m_wDirection & INPUT_LEFT) {
    m_dSpeedX -= step;
    m_nDir = 0;
  } else if (m_lpInput->m_wDirection & INPUT_RIGHT) {
    m_dSpeedX += step;
    m_nDir = 1;
  }
  if (!(m_lpInput->m_wButton & 1)) return;
  m_StandInJump.m_dSpeed = CalcJumpSpeedHbl(kJumpHbl);
  m_StandInJump.m_nDuration = CalcJumpSteps(m_StandInJump.m_dSpeed);
  Jump(m_StandInJump);
}

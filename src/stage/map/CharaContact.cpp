// Contact with block characters: the blocked sides with the speeds of what blocks them, riding, and the crush tests.
#include "data/system/SystemData.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

constexpr double kEpsilon = 1e-8;

void SetContact(int& blocked, double& speed, double otherSpeed) {
  blocked = 1;
  if (!g_SystemData.SimpleContact()) speed = otherSpeed;
}

// Blocked on both sides and squeezed: the low side pushes up (or right), or the high side pushes
// down (or left), and the high side is not moving away faster. A map block counts with speed 0.
int IsCrushed(int blockedLow, int blockedHigh, double lowSpeed, double highSpeed) {
  return blockedLow && blockedHigh && (lowSpeed > kEpsilon || highSpeed < -kEpsilon) && highSpeed <= lowSpeed;
}

}  // namespace

void cCharaBase::SetContactLeft(const cCharaBase& other) {
  SetContact(m_bBlockedLeft, m_dBlockSpeedLeft, other.m_dSpeedX);
}

void cCharaBase::SetContactRight(const cCharaBase& other) {
  SetContact(m_bBlockedRight, m_dBlockSpeedRight, other.m_dSpeedX);
}

void cCharaBase::SetContactTop(const cCharaBase& other) {
  SetContact(m_bBlockedAbove, m_dBlockSpeedAbove, other.m_dSpeedY);
}

void cCharaBase::SetContactBottom(const cCharaBase& other) {
  SetContact(m_bBlockedBelow, m_dBlockSpeedBelow, other.m_dSpeedY);
}

void cCharaBase::ClearBlockCharaContact() {
  m_bBlockedLeft = m_bBlockedRight = m_bBlockedAbove = m_bBlockedBelow = 0;
  m_dBlockSpeedLeft = m_dBlockSpeedRight = m_dBlockSpeedAbove = m_dBlockSpeedBelow = 0.0;
}

void cCharaBase::StopRiding(int pushed) {
  m_bRiding = 0;
  if (m_dImpactY == 0.0) m_dSpeedY = 0.0;
  if (pushed) m_bPushedByBlockChara = 1;
}

int cCharaBase::IsCrushedX() const {
  return IsCrushed(m_bBlockedLeft, m_bBlockedRight, m_dBlockSpeedLeft, m_dBlockSpeedRight);
}

int cCharaBase::IsCrushedY() const {
  return IsCrushed(m_bBlockedAbove, m_bBlockedBelow, m_dBlockSpeedAbove, m_dBlockSpeedBelow);
}

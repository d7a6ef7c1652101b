// Knock-back of a character: the impact after its resistance, the speeds it gives, their decay and the vertical part's rules.
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/shots/Shot.h"

namespace {

constexpr int kMaxImpact = 20;
constexpr double kEpsilon = 1e-8;

bool Opposes(double a, double b) { return (a > kEpsilon && b < -kEpsilon) || (a < -kEpsilon && b > kEpsilon); }

// Toward 0 by one step's decay; crossing 0 ends it at exactly 0. True when it ended.
bool Decay(double& impact, double stepDivisor) {
  const double step = 1.0 / stepDivisor;
  if (impact > 0.0) {
    impact -= step;
    if (impact <= 0.0) impact = 0.0;
  } else if (impact < 0.0) {
    impact += step;
    if (impact >= 0.0) impact = 0.0;
  } else {
    return false;
  }
  return impact == 0.0;
}

}  // namespace

void cCharaBase::ApplyImpact(std::int8_t impact, double dirX, double dirY, int* outImpact) {
  if (impact == 0) return;
  const int resist = m_CharaData.m_cImpactResist;
  int v = 0;
  if (impact < 0) {
    v = impact + resist;
    if (v < -kMaxImpact) v = -kMaxImpact;
    if (v >= 1) v = 0;
  } else {
    v = impact - resist;
    if (v < 0) v = 0;
    if (v > kMaxImpact) v = kMaxImpact;
  }
  if (outImpact) *outImpact = v;
  CalcImpactSpeed(StageData(), v, dirX, dirY, &m_dImpactX, &m_dImpactY, &m_dPrevImpactY);
  if (Opposes(m_dMoveSpeedX, m_dImpactX)) m_dMoveSpeedX = 0.0;
  if (Opposes(m_dMoveSpeedY, m_dImpactY)) m_dMoveSpeedY = 0.0;
  if (Opposes(m_dSpeedY, m_dImpactY)) m_dSpeedY = 0.0;
  m_bImpacted = 1;
}

void cCharaBase::ReceiveBodyImpact(const cCharaBase& attacker, int* outImpact) {
  double dirY = attacker.m_dSpeedY;
  // A walker's ordinary fall (less than the speed after the air-step limit's free fall) pushes
  // only sideways.
  if (attacker.m_CharaData.m_cFlying == 0 && dirY < StageData().m_nAirStepLimit * StageData().m_dGravity) dirY = 0.0;
  ApplyImpact(attacker.m_CharaData.m_cBodyImpact, attacker.m_dSpeedX, dirY, outImpact);
}

void cCharaBase::ReceiveShotImpact(const cShot& shot, int* outImpact) {
  // A shot pushes the way it faces.
  ApplyImpact(shot.m_EdShot.m_cImpact, shot.m_nDir != 0 ? 1.0 : -1.0, 0.0, outImpact);
}

void cCharaBase::ApplyImpactY() {
  if (m_dImpactY == 0.0) {
    m_dPrevImpactY = 0.0;
    return;
  }
  if (m_bFly) {
    m_dSpeedY += m_dImpactY;
  } else if (m_dImpactY > 0.0 && IsOnFloor()) {
    ClearImpactY();
  } else if (!(g_SystemData.ImpactYKeepPrev() && !g_SystemData.ImpactYAlwaysAdd() &&
               m_dPrevImpactY - m_dSpeedY > 1.0 / StageData().m_dStepDivisor)) {
    m_dSpeedY = m_dSpeedY - m_dPrevImpactY + m_dImpactY;
  }
  m_dPrevImpactY = m_dImpactY;
}

void cCharaBase::ClearImpactY() {
  m_dImpactY = 0.0;
  m_dPrevImpactY = 0.0;
}

void cCharaBase::DecayImpactX() { Decay(m_dImpactX, StageData().m_dStepDivisor); }

void cCharaBase::DecayImpactY() {
  if (Decay(m_dImpactY, StageData().m_dStepDivisor)) ClearImpactY();
}

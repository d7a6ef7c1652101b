// HP and SP changes of a character, kept within 0..maximum, with the gauges that show a change.
#include <algorithm>

#include "stage/objects/chara/CharaBase.h"

namespace {

constexpr int kGaugeFrames = 120;
constexpr int kGaugeWidth = 50;  // pixels of a full bar
constexpr int kGaugeFadeFrames = 60;

// value + delta, a gain limited to what the maximum leaves, clamped to 0..maximum (0 for a
// maximum of 0 or less); delta becomes the change the gauge shows: a gain as limited, a loss
// whole. 64-bit: no sum of two stored values overflows.
int AddClamped(int value, int& delta, int maximum) {
  if (delta > 0) delta = static_cast<int>(std::clamp<long long>(static_cast<long long>(maximum) - value, 0, delta));
  const long long sum = static_cast<long long>(value) + delta;
  return static_cast<int>(std::clamp<long long>(sum, 0, std::max(maximum, 0)));
}

void StartGauge(StatusGauge& gauge, int value, int delta, int maximum) {
  if (delta == 0) return;
  gauge.nTimer = kGaugeFrames;
  gauge.nValue = static_cast<int>(static_cast<long long>(value) * kGaugeWidth / maximum);
  gauge.dChange = static_cast<double>(delta) * kGaugeWidth / maximum;
  gauge.dDecrease = gauge.dChange / kGaugeFadeFrames;
}

}  // namespace

int cCharaBase::AddHp(int delta, int force, int showGauge) {
  if (!force && delta <= 0 && m_CharaData.m_cInvincible != 0) return 0;
  m_nHp = AddClamped(m_nHp, delta, m_CharaData.m_nMaxHp);
  if (m_nHp > 0) {
    if (showGauge) StartHpGauge(delta);
    return 0;
  }
  m_nHp = 0;
  return 1;
}

// The gauge's bars are scaled by the maximum: without one there is nothing to show.
void cCharaBase::StartHpGauge(int delta) {
  if (m_CharaData.m_nMaxHp <= 0) return;
  StartGauge(m_HpGauge, m_nHp, delta, m_CharaData.m_nMaxHp);
}

void cCharaBase::AddSp(int delta, int showGauge) {
  m_nSp = AddClamped(m_nSp, delta, m_CharaData.m_nMaxSp);
  if (m_CharaData.m_nMaxSp > 0 && showGauge) StartSpGauge(delta);
}

void cCharaBase::StartSpGauge(int delta) {
  if (m_CharaData.m_nMaxSp <= 0) return;
  StartGauge(m_SpGauge, m_nSp, delta, m_CharaData.m_nMaxSp);
}

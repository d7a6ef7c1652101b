// The HP and SP gauges over a character after a change: frame, value bar with its warning colour, and the change bar that shrinks away as the frames' steps count the gauge down.
#include <algorithm>
#include <utility>

#include "data/system/StatusItem.h"
#include "gfx/device/Blit.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

constexpr int SURFACE_SYSTEM_GAUGE = 50;
constexpr int kGaugeW = 50, kBarH = 2;
constexpr int kTallSheet = 208;    // a sheet taller than this holds the gauge rows from here, 2 dots apart
constexpr int kShrinkFrames = 60;  // the last frames of the timer show the gauge without a change bar

}  // namespace

void cCharaBase::AdvanceGauges() {
  for (auto [gauge, shown] : {std::pair{&m_HpGauge, &m_Shown.hpGauge}, std::pair{&m_SpGauge, &m_Shown.spGauge}}) {
    *shown = *gauge;
    if (gauge->nTimer < 1 || m_bDead) continue;
    --gauge->nTimer;
    if (gauge->nTimer >= kShrinkFrames)
      gauge->dChange -= gauge->dDecrease;
    else
      gauge->dChange = 0.0;
  }
}

void cCharaBase::DrawHpGauge(DDSURFACEDATA* surface) const { DrawGauge(surface, m_Shown.hpGauge, 0); }

void cCharaBase::DrawSpGauge(DDSURFACEDATA* surface) const { DrawGauge(surface, m_Shown.spGauge, 1); }

void cCharaBase::DrawGauge(DDSURFACEDATA* surface, const StatusGauge& gauge, int kind) const {
  if (gauge.nTimer < 1 || m_bDead) return;
  DDSURFACEDATA* sheet = &g_SurfaceTable[SURFACE_SYSTEM_GAUGE];
  const bool tall = sheet->nHeight > kTallSheet;
  const int base = tall ? kTallSheet : 128, step = tall ? 2 : 16;
  const bool hp = kind == 0;
  const int column = hp ? 0 : 64;
  const int x = m_rcScreen.left + m_rcCell.right / 2 - kGaugeW / 2;
  const int y = m_rcScreen.top - (hp ? 3 : 7);

  DDBlt(surface, x, y, kGaugeW, kBarH, sheet, column, base, DDBLT_COLORKEY);
  const int value = hp ? m_nHp : m_nSp;
  const int maximum = hp ? m_CharaData.m_nMaxHp : m_CharaData.m_nMaxSp;
  const int warning = CheckStatusThreshold(hp ? STATUSITEM_HP : STATUSITEM_SP, value, maximum);
  // A value set above its maximum would stretch the bar past the frame.
  const int valueW = std::clamp(gauge.nValue, 0, kGaugeW);
  DDBlt(surface, x, y, valueW, kBarH, sheet, column, base + (warning ? 2 : 1) * step, DDBLT_COLORKEY);

  // A change larger than the room beside the value bar (a loss beyond the HP left) would read
  // the sheet's neighbouring cells: the bar stays inside the frame.
  const double change = gauge.dChange;
  if (change < 0) {
    const int w = static_cast<int>(std::min<double>(-change, kGaugeW - valueW));
    if (w > 0) DDBlt(surface, x + valueW, y, w, kBarH, sheet, column, base + 3 * step, DDBLT_COLORKEY);
  } else {
    const int w = static_cast<int>(std::min<double>(change, valueW));
    if (w > 0) DDBlt(surface, x + valueW - w, y, w, kBarH, sheet, column, base + 4 * step, DDBLT_COLORKEY);
  }
}

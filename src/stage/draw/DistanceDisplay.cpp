// The distance-condition marks: which ranges show, their colours, and the bands and circles drawn on both back ends.
#include "stage/draw/DistanceDisplay.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "data/flows/Cond.h"
#include "data/flows/FlowEnums.h"
#include "data/system/SystemData.h"
#include "data/system/SystemIni.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "shell/Globals.h"
#include "stage/Stage.h"
#include "stage/draw/DistanceBand.h"
#include "stage/draw/MarkColour.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"

namespace {

constexpr int kMarkPalette = 208;  // eight groups of four entries
constexpr int kMarkGroups = 8;
// Under DirectDraw a larger circle is drawn at this radius into a work surface and stretched.
constexpr int kWorkRadius = 64;
constexpr int SURFACE_WORK_STRETCH = 68, SURFACE_WORK = 69;

int Saturate(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

void DrawRangeCircle(DDSURFACEDATA* surface, long long cx, long long cy, int r, int colour) {
  // A circle that misses the screen draws nothing; under Direct3D its points would pile up on the
  // border. Ranges are held far below 2^26, so a centre beyond that misses too.
  constexpr long long kFar = 1LL << 26;
  if (std::llabs(cx) > kFar || std::llabs(cy) > kFar) return;
  const long long nearX = std::clamp<long long>(cx, 0, cMover::kScreenW - 1),
                  nearY = std::clamp<long long>(cy, 0, cMover::kScreenH - 1);
  const long long farX = std::max(std::llabs(cx), std::llabs(cx - (cMover::kScreenW - 1)));
  const long long farY = std::max(std::llabs(cy), std::llabs(cy - (cMover::kScreenH - 1)));
  const long long r2 = static_cast<long long>(r) * r;
  const long long nearD2 = (cx - nearX) * (cx - nearX) + (cy - nearY) * (cy - nearY);
  if (nearD2 > r2 || farX * farX + farY * farY < r2) return;
  if (lpDTCon || r <= kWorkRadius) {
    DDCircle(surface, Saturate(cx), Saturate(cy), r, colour);
    return;
  }
  DDSURFACEDATA* work = &g_SurfaceTable[g_SystemIni.DD_VideoStretch ? SURFACE_WORK_STRETCH : SURFACE_WORK];
  const int side = 2 * kWorkRadius + 1;
  DDFillRect(work, 0, 0, side, side, 0);
  DDCircle(work, kWorkRadius, kWorkRadius, kWorkRadius, colour);
  DDBltEx(surface, Saturate(cx - r), Saturate(cy - r), Saturate(2LL * r), Saturate(2LL * r), work, 0, 0, side, side,
          DDBLT_COLORKEY);
}

bool IsShown(const cCond& cond) {
  return cond.m_cKind == COND_DISTANCE &&
         (cond.m_cLeftSource == DISTSHOW_ALWAYS || (cond.m_cLeftSource == DISTSHOW_TEST_PLAY && g_bTestPlay));
}

// Calls `shown` with each condition of a live character whose range shows: those of its own list,
// then its flows' start conditions. A dead character only plays its vanishing.
template <class Chara, class Shown>
void ForEachShownCond(Chara& chara, Shown&& shown) {
  if (chara.m_bDead) return;
  auto walk = [&](const std::vector<cCond>& conds) {
    for (const cCond& cond : conds)
      if (IsShown(cond)) shown(cond);
  };
  walk(chara.m_CharaData.m_vecCond);
  for (const cFlow& flow : chara.m_CharaData.m_vecFlow) walk(flow.m_vecCond);
}

// The play step refreshes only the rectangles of characters that appear: one that does not gets
// its rectangle here when a range of it shows.
void RefreshRanges(cCharaBase& chara) {
  ForEachShownCond(chara, [&](const cCond& cond) {
    if (!chara.m_bExist && cond.m_cOperandKind) chara.UpdateScreenRect();
  });
}

void DrawRanges(DDSURFACEDATA* surface, const cCharaBase& chara, int counter) {
  ForEachShownCond(chara, [&](const cCond& cond) {
    if (!chara.m_bExist && !cond.m_cOperandKind) return;
    if ((chara.m_CharaData.m_bTransparent || chara.m_bHidden) && !cond.m_cRightSubject) return;
    chara.DrawDistanceCond(surface, cond, counter);
  });
}

}  // namespace

void cMover::DrawDistanceCond(DDSURFACEDATA* surface, const cCond& cond, int counter) const {
  const int colour = MarkColour(kMarkPalette + 4 * std::clamp<int>(cond.m_cLeftStatus, 0, kMarkGroups - 1), counter);
  const int range = GetDistanceRange(cond);
  if (cond.m_cCondOption2 == DISTANCE_CIRCLE) {
    // Around the body's centre, from which the condition measures.
    DrawRangeCircle(surface, static_cast<long long>(m_rcScreen.left) + m_rcCell.left + m_nWidth / 2,
                    static_cast<long long>(m_rcScreen.top) + m_rcCell.top + m_nHeight / 2, range, colour);
    return;
  }
  DistanceBand band;
  if (!GetDistanceBand(*this, cond.m_cCondOption2, range, &band)) return;
  int low = 0, high = 0;
  CalcDistanceBand(&low, &high, band.nPos, band.nSize, band.nBefore, band.nAfter, band.bBothSides);
  for (const int edge : {low, high}) {
    // An edge off the screen is not drawn: a Direct3D fill would move it onto the border.
    if (edge < 0 || edge >= (band.bVertical ? cMover::kScreenH : cMover::kScreenW)) continue;
    if (band.bVertical)
      DDFillRect(surface, 0, edge, kScreenW, 1, colour);
    else
      DDFillRect(surface, edge, 0, 1, kScreenH, colour);
  }
}

int AdvanceDistanceConds(cStage& stage) {
  if (cPlayer* hero = stage.Hero()) RefreshRanges(*hero);
  for (cChara& chara : stage.Charas()) RefreshRanges(chara);
  const int shown = stage.Screen().m_nDistanceMarkCounter;
  if (!MarkColourFixed()) stage.Screen().m_nDistanceMarkCounter = (shown + 1) % kMarkCyclePeriod;
  return shown;
}

void DrawDistanceConds(const cStage& stage, DDSURFACEDATA* surface, int counter) {
  if (!stage.Players().empty()) DrawRanges(surface, stage.Players()[0], counter);
  for (const cChara& chara : stage.Charas()) DrawRanges(surface, chara, counter);
}

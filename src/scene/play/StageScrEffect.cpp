// The screen effect's drawing: the composed stage picture drawn back moved, shaken, split, waved, blinked away, turned,
// seen through a circle, zoomed, bent through a lens or pixelated, as the frame's step readied the effect.
#include <algorithm>
#include <array>

#include "data/records/EffectKindTables.h"
#include "gfx/device/Batch.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/device/Present.h"
#include "gfx/effects/ColourEffects.h"
#include "gfx/effects/GeometricEffects.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "scene/play/StageScene.h"
#include "stage/draw/ScrEffectGeometry.h"
#include "stage/objects/chara/Player.h"
#include "stage/objects/effects/ScrEffectRun.h"

namespace {

constexpr int kScrClearColour = 16;
constexpr int kScrWorkSlot = 68, kScrWorkSlot2 = 69;
constexpr int kScrOpaque = 0;  // blit flags: no colour key, the whole picture comes back

// What one frame of a screen effect draws from.
struct ScrEffectFrame {
  const cStageScene& scene;
  const cScrEffect& effect;
  const ScrEffectValues& values;
  int cx, cy;  // the hero's cell centre on the screen
  int Param(int slot) const { return values.nParam[slot]; }
  double Exact() const { return DrawnValue(effect, values); }
  int Value() const { return static_cast<int>(Exact()); }
};

DDSURFACEDATA* ScrSlot(int slot) { return &g_SurfaceTable[slot]; }

// The composed picture copied to the work surface the kind draws from.
DDSURFACEDATA* ScrCopyComposed(DDSURFACEDATA* work) {
  DDBlt(work, 0, 0, kScrW, kScrH, &BackBuffer, 0, 0, kScrOpaque);
  return work;
}

void ScrClearScreen() { DDFillRect(&BackBuffer, 0, 0, kScrW, kScrH, kScrClearColour); }

// The picture comes back without the alpha of its pixels.
class ScrOpaqueScope {
 public:
  ScrOpaqueScope() { DDSetAlphaOp(D3DTOP_DISABLE); }
  ~ScrOpaqueScope() { DDResetAlphaOp(); }
  ScrOpaqueScope(const ScrOpaqueScope&) = delete;
  ScrOpaqueScope& operator=(const ScrOpaqueScope&) = delete;
};

// The common frame: copy, clear, and the picture drawn back at (x, y).
void ScrRedrawAt(int x, int y) {
  DDSURFACEDATA* work = ScrCopyComposed(ScrSlot(kScrWorkSlot));
  ScrClearScreen();
  const ScrOpaqueScope opaque;
  DDBlt(&BackBuffer, x, y, kScrW, kScrH, work, 0, 0, kScrOpaque);
}

void ScrEffectNone(const ScrEffectFrame&) {
  if (lpDTCon && lpDTCon->bVirtualBackBuffer) DDSetVirtualBackBuffer(0);
}

void ScrEffectMove(const ScrEffectFrame& f) { ScrRedrawAt(f.effect.m_nWork1, f.effect.m_nWork2); }

void ScrEffectShakeX(const ScrEffectFrame& f) {
  DDSURFACEDATA* work = ScrCopyComposed(ScrSlot(kScrWorkSlot));
  const ScrRect strip = ShakeUncovered(f.effect.m_dValue2);
  if (strip.w > 0) DDFillRect(&BackBuffer, strip.x, strip.y, strip.w, strip.h, kScrClearColour);
  const ScrOpaqueScope opaque;
  DDBlt(&BackBuffer, static_cast<int>(f.effect.m_dValue2), 0, kScrW, kScrH, work, 0, 0, kScrOpaque);
}

void ScrEffectShakeY(const ScrEffectFrame& f) { ScrRedrawAt(0, static_cast<int>(f.effect.m_dValue2)); }

template <int columns>
void ScrEffectSplit(const ScrEffectFrame& f) {
  DDSURFACEDATA* work = ScrCopyComposed(ScrSlot(kScrWorkSlot));
  ScrClearScreen();
  const int strip = SplitStrip(columns ? kScrW : kScrH, f.Param(EFP_EXTRA1));
  const ScrOpaqueScope opaque;
  DDBltStripe(&BackBuffer, 0, 0, kScrW, kScrH, strip, f.Value(), work, 0, 0, kScrOpaque, columns);
}

template <int columns>
void ScrEffectWave(const ScrEffectFrame& f) {
  DDSURFACEDATA* work = ScrCopyComposed(ScrSlot(kScrWorkSlot));
  ScrClearScreen();
  const ScrOpaqueScope opaque;
  DDBltWave(&BackBuffer, 0, 0, kScrW, kScrH, f.Param(EFP_EXTRA1), f.Exact(), f.effect.m_nWork1, f.Param(EFP_EXTRA2),
            work, 0, 0, kScrOpaque, columns);
}

// The background layers hide the stage every other interval.
void ScrEffectBlink(const ScrEffectFrame& f) {
  if (f.effect.m_nWork2 != 0) return;
  f.scene.DrawBackgrounds(&BackBuffer, 0);
  f.scene.DrawBackgrounds(&BackBuffer, 1);
}

void ScrEffectRotate(const ScrEffectFrame& f) {
  DDSURFACEDATA* work = ScrCopyComposed(ScrSlot(kScrWorkSlot2));
  ScrClearScreen();
  const ScrOpaqueScope opaque;
  DDBltRotate(&BackBuffer, kScrW / 2, kScrH / 2, kScrW, kScrH, kScrW / 2, kScrH / 2, f.Value(), work, 0, 0, kScrOpaque);
}

void ScrEffectCircle(const ScrEffectFrame& f) {
  DDSURFACEDATA* work = ScrCopyComposed(ScrSlot(kScrWorkSlot));
  ScrClearScreen();
  const ScrOpaqueScope opaque;
  // A radius of 0 or less shows nothing of the picture.
  if (f.Value() <= 0) return;
  DDBltCircle(&BackBuffer, f.cx, f.cy, HalfReach(f.cx, kScrW), HalfReach(f.cy, kScrH), f.Value(), f.Param(EFP_EXTRA1),
              work, f.cx, f.cy, kScrOpaque);
}

void ScrEffectZoom(const ScrEffectFrame& f) {
  // g_lpFxWorkSurface of the drawing effects is the stage's m_lpEffectWork.
  DDSURFACEDATA* work = ScrCopyComposed(f.scene.m_Stage.Screen().m_lpEffectWork);
  const ZoomPlan plan = PlanZoom(f.Exact(), f.cx, f.cy);
  if (plan.bShrink) ScrClearScreen();
  const ScrOpaqueScope opaque;
  if (plan.rc.w <= 0 || plan.rc.h <= 0) return;
  if (plan.bShrink)
    DDBltEx(&BackBuffer, plan.rc.x, plan.rc.y, plan.rc.w, plan.rc.h, work, 0, 0, kScrW, kScrH, kScrOpaque);
  else
    DDBltEx(&BackBuffer, 0, 0, kScrW, kScrH, work, plan.rc.x, plan.rc.y, plan.rc.w, plan.rc.h, kScrOpaque);
}

void ScrEffectLens(const ScrEffectFrame& f) {
  const int e = f.cx + f.Param(EFP_EXTRA1), c = f.cy + f.Param(EFP_EXTRA2);
  const LensPlan plan = PlanLens(e, c, nBpp);
  DDSURFACEDATA* work = ScrSlot(kScrWorkSlot2);
  // The square the lens may read is wider than the work surface: only its part inside is cleared.
  DDFillRect(work, 0, 0, std::min(plan.nClearSide, work->nWidth), std::min(plan.nClearSide, work->nHeight), 0);
  ScrCopyComposed(work);
  ScrClearScreen();
  const ScrOpaqueScope opaque;
  if (plan.nRadius <= 0) return;
  DDBltLens(&BackBuffer, e, c, plan.nRadius, f.Value(), work, e, c, kScrOpaque, 0, nullptr);
}

void ScrEffectMosaic(const ScrEffectFrame& f) {
  DDSURFACEDATA* work = ScrCopyComposed(ScrSlot(kScrWorkSlot2));
  ScrClearScreen();
  const ScrOpaqueScope opaque;
  if (f.Value() <= 0) return;
  DDBltMosaic(&BackBuffer, 0, 0, kScrW, kScrH, f.Value(), work, 0, 0, kScrOpaque, nullptr);
}

using ScrEffectHandler = void (*)(const ScrEffectFrame&);
constexpr std::array<ScrEffectHandler, SCR_EFFECT_KIND_MAX + 1> kScrEffectHandlers = {
    ScrEffectNone,     ScrEffectMove,    ScrEffectShakeX,  ScrEffectShakeY, ScrEffectSplit<0>,
    ScrEffectSplit<1>, ScrEffectWave<0>, ScrEffectWave<1>, ScrEffectBlink,  ScrEffectRotate,
    ScrEffectCircle,   ScrEffectZoom,    ScrEffectLens,    ScrEffectMosaic,
};

}  // namespace

void cStageScene::RedirectForScrEffect() const {
  if (ScrEffectRedraws(ReadScrEffectValues(m_Stage.Screen().m_ShownScrEffect).nKind)) DDSetVirtualBackBuffer(1);
}

void cStageScene::DrawScrEffect() const {
  const cScrEffect& shown = m_Stage.Screen().m_ShownScrEffect;
  if (shown.m_sIndex == 0) return;
  const ScrEffectValues values = ReadScrEffectValues(shown);
  const cPlayer* hero = m_Stage.Hero();
  const ScrEffectFrame frame{*this, shown, values, hero ? hero->CellCentreX() : kScrW / 2,
                             hero ? hero->CellCentreY() : kScrH / 2};
  kScrEffectHandlers[static_cast<std::size_t>(values.nKind)](frame);
  // The effect ended with this frame: the rest of the stage draws straight to the back buffer.
  if (m_Stage.Screen().m_ScrEffect.m_sIndex == 0) DDSetVirtualBackBuffer(0);
}

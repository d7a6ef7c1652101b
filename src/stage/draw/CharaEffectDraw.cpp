// The character effects as drawing: each kind's transform of the character's
// cell, and, as the frame's step, the counters of the blinking kinds and the waves.
#include "stage/draw/CharaEffectDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/records/EffectData.h"
#include "data/system/SystemData.h"
#include "gfx/device/Batch.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/effects/ColourEffects.h"
#include "gfx/effects/GeometricEffects.h"
#include "gfx/pictures/BlendTable.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/pictures/Palette.h"
#include "stage/Stage.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

constexpr int SURFACE_WORK_VIDEO = 68, SURFACE_WORK_SYSTEM = 69;
constexpr int kWavePeriod = 360;  // degrees of the wave phase
constexpr double kSqrt2 = 1.4142135623730951;

// The parameters of the running effect's entry, each held to its kind's range so that a damaged
// entry can neither overflow the arithmetic nor reach past the work surfaces.
struct EffectParams {
  int param[EFFECT_PARAM_COUNT] = {};
  double low = 0.0, high = 0.0;  // the range of the effect's value

  EffectParams(const cCharaEffectData* data, int kind) {
    if (!data) return;
    const cParamDesc* desc = g_CharaEffectParams[kind];
    for (int i = 0; i < EFFECT_PARAM_COUNT; ++i) {
      const bool used = desc[i].m_strLabel[0] != '\0';
      param[i] = used ? std::clamp<int>(data->m_nParam[i], desc[i].m_sMin, desc[i].m_sMax) : data->m_nParam[i];
    }
    low = std::min(desc[EFP_START].m_sMin, desc[EFP_END].m_sMin);
    high = std::max(desc[EFP_START].m_sMax, desc[EFP_END].m_sMax);
  }
};

// One draw of a character through its effect: where the cell lands and what the
// effect holds.
struct EffectDraw {
  const cCharaBase& chara;
  const cCharaEffect& effect;
  DDSURFACEDATA* surface;
  const CellRef& cell;
  int x, y, w, h;  // the screen rectangle's corner and the current cell size
  bool plain;      // the sheet's cell is drawn at its own size
  int enlarge;     // "巨大化", at least 1
  double v;        // the effect's current value
  const int* param;
  int blend[2];

  EffectDraw(const cCharaBase& c, const cCharaEffect& e, DDSURFACEDATA* s, const CellRef& ref, const EffectParams& p)
      : chara(c),
        effect(e),
        surface(s),
        cell(ref),
        x(c.m_rcScreen.left),
        y(c.m_rcScreen.top),
        w(c.m_rcCell.right),
        h(c.m_rcCell.bottom),
        plain(IsPlainCell(ref, c.m_CharaData.m_cEnlarge)),
        enlarge(std::max<int>(c.m_CharaData.m_cEnlarge, 1)),
        v(std::clamp(e.m_dValue, p.low, p.high)),
        param(p.param),
        blend{static_cast<int>(ref.dwTintColor), static_cast<int>(ref.dwTintOp)} {}

  int Value() const { return static_cast<int>(v); }
  int CentreX() const { return x + w / 2; }
  int CentreY() const { return y + h / 2; }
  const int* Blend() const { return cell.bTint ? blend : nullptr; }
};

// The picture an effect transforms: the sheet's cell, or the cell rendered into
// a work surface.
struct Picture {
  DDSURFACEDATA* sd;
  int sx, sy;
};

Picture SheetCell(const EffectDraw& d) { return {d.cell.lpSource, d.cell.sx, d.cell.sy}; }

Picture InWork(EffectDraw& d, DDSURFACEDATA* work) {
  d.chara.RenderToWork(work, d.cell);
  return {work, 0, 0};
}

// Under Direct3D the colour transforms read the cell back from a work surface and the burst
// pauses the sprite batch, unless the game keeps the forms they take without Direct3D.
bool D3DForms() { return lpDTCon && !g_SystemData.NoCharaBatch(); }

// The sheet's cell when it needs no scaling, else the scaled cell in the effect
// work surface.
Picture Source(EffectDraw& d) { return d.plain ? SheetCell(d) : InWork(d, d.chara.m_lpStage->Screen().m_lpEffectWork); }

// The cell's tint set around a transform that takes no blend of its own.
class TintScope {
 public:
  explicit TintScope(const CellRef& cell) : m_bOn(cell.bTint != 0) {
    if (!m_bOn) return;
    DDSetDiffuse(cell.dwTintColor);
    DDSetColorOp(cell.dwTintOp);
  }
  ~TintScope() {
    if (!m_bOn) return;
    DDResetDiffuse();
    DDResetColorOp();
  }
  TintScope(const TintScope&) = delete;
  TintScope& operator=(const TintScope&) = delete;

 private:
  bool m_bOn;
};

// The blink of kinds 6 and 14: the toggle the frame showed is turned, then the
// frame counted.
void CountBlink(cCharaEffect& e, int interval) {
  if (e.m_nWork1 >= interval) {
    e.m_nWork2 = !e.m_nWork2;
    e.m_nWork1 = 0;
  }
  ++e.m_nWork1;
}

void DrawPlain(EffectDraw& d) { d.chara.BlitCell(d.surface, d.x, d.y, d.cell, d.cell.lpSource, 1); }

// The split quads are drawn apart from the sprite batch, which would draw them later.
class BatchPause {
 public:
  explicit BatchPause(bool on) : m_bOn(on) {
    if (m_bOn) DDPauseBatch();
  }
  ~BatchPause() {
    if (m_bOn) DDResumeBatch();
  }
  BatchPause(const BatchPause&) = delete;
  BatchPause& operator=(const BatchPause&) = delete;

 private:
  bool m_bOn;
};

void DrawBurst(EffectDraw& d) {
  const Picture p = Source(d);
  const bool d3d = D3DForms();
  const BatchPause pause(d3d);
  const TintScope tint(d3d ? d.cell : CellRef{});
  DDBltQuadSplit(d.surface, d.x, d.y, d.w, d.h, p.sd, p.sx, p.sy, d.Value(), 1);
}

void DrawStripes(EffectDraw& d, int columns) {
  const int parts = d.param[EFP_EXTRA1];
  const int band = (d.h + parts - 1) / parts;
  const Picture p = Source(d);
  const TintScope tint(d.cell);
  DDBltStripe(d.surface, d.x, d.y, d.w, d.h, band, d.Value(), p.sd, p.sx, p.sy, 1, columns);
}

void DrawWave(EffectDraw& d, int columns) {
  const int factor = d.plain ? 1 : d.enlarge;
  const Picture p = Source(d);
  const TintScope tint(d.cell);
  DDBltWave(d.surface, d.x, d.y, d.w, d.h, d.param[EFP_EXTRA1], d.v * factor, d.effect.m_nWork1,
            d.param[EFP_EXTRA2] * factor, p.sd, p.sx, p.sy, 1, columns);
}

void DrawTurned(EffectDraw& d) {
  Picture p = SheetCell(d);
  if (!d.plain) p = InWork(d, &g_SurfaceTable[lpDTCon ? SURFACE_WORK_VIDEO : SURFACE_WORK_SYSTEM]);
  const TintScope tint(d.cell);
  DDBltRotate(d.surface, d.CentreX(), d.CentreY(), d.w, d.h, d.w / 2, d.h / 2, d.Value(), p.sd, p.sx, p.sy, 1);
}

// DirectDraw turns the system-memory cell; a scaled cell is turned at its sheet
// size inside a square that then stretches, so that no corner is cut.
void DrawTurnedA(EffectDraw& d) {
  if (lpDTCon) return DrawTurned(d);
  const CellRef& c = d.cell;
  if (d.plain) {
    DDBltRotate(d.surface, d.CentreX(), d.CentreY(), d.w, d.h, d.w / 2, d.h / 2, d.Value(), c.lpAltSource, c.sx, c.sy,
                1);
    return;
  }
  const int sw = d.chara.SheetCellWidth(c), sh = d.chara.SheetCellHeight(c);
  DDSURFACEDATA* work = d.chara.m_lpStage->Screen().m_lpEffectWork;
  const int side = std::min({static_cast<int>(sw * kSqrt2), work->nWidth, work->nHeight});
  DDClearToKey(work, 0, 0, side, side);
  DDBltRotate(work, side / 2, side / 2, sw, sh, sw / 2, sh / 2, d.Value(), c.lpAltSource, c.sx, c.sy, 1);
  const int shown = static_cast<int>(d.w * kSqrt2);
  DDBltEx(d.surface, d.CentreX() - shown / 2, d.CentreY() - shown / 2, shown, shown, work, 0, 0, side, side, 1);
}

void DrawTurnedDepth(EffectDraw& d) {
  const CellRef& c = d.cell;
  const TintScope tint(c);
  DDBltRotateDepth(d.surface, d.x, d.y, d.w, d.h, c.lpChosen, c.sx, c.sy, c.lpChosenMirror, c.sx, c.sy,
                   d.chara.SheetCellWidth(c), d.chara.SheetCellHeight(c), 1, d.Value(), 0);
}

void DrawDisc(EffectDraw& d) {
  int band = d.param[EFP_EXTRA1];
  Picture p = SheetCell(d);
  int cx = p.sx + d.w / 2, cy = p.sy + d.h / 2;
  if (lpDTCon || !d.plain) {
    p = InWork(d, d.chara.m_lpStage->Screen().m_lpEffectWork);
    cx = d.w / 2;
    cy = d.h / 2;
    band *= d.enlarge;
  }
  const TintScope tint(d.cell);
  DDBltCircle(d.surface, d.CentreX(), d.CentreY(), d.w / 2, d.h / 2, d.Value(), band, p.sd, cx, cy, 1);
}

void DrawMagnified(EffectDraw& d) {
  const int grow = d.Value();
  const TintScope tint(d.cell);
  if (d.plain) {
    const CellRef& c = d.cell;
    DDBltEx(d.surface, d.x - grow / 2, d.y - grow / 2, d.w + grow, d.h + grow, c.lpSource, c.sx, c.sy, d.w, d.h, 1);
    return;
  }
  const Picture p = InWork(d, d.chara.m_lpStage->Screen().m_lpEffectWork);
  DDBltEx(d.surface, d.x - grow / 4, d.y - grow / 4, d.w + grow / 2, d.h + grow / 2, p.sd, 0, 0, d.w, d.h, 1);
}

// The lens reads the cell from a cleared square of the second work surface
// whose centre is the lens centre; the square is cut to the work surface, and
// the radius with it.
void DrawLens(EffectDraw& d) {
  const int ox = d.param[EFP_EXTRA1] * d.enlarge, oy = d.param[EFP_EXTRA2] * d.enlarge;
  DDSURFACEDATA* work = d.chara.m_lpStage->Screen().m_lpEffectWork2;
  const int limit = std::min(work->nWidth, work->nHeight) / 2;
  const int radius = std::min(static_cast<int>((d.w / 2 + std::max(std::abs(ox), std::abs(oy))) * kSqrt2), limit / 2);
  const int centre = 2 * radius;
  DDClearToKey(work, 0, 0, 2 * centre, 2 * centre);
  d.chara.RenderToWork(work, d.cell, centre - d.w / 2 - ox, centre - d.h / 2 - oy);
  DDBltLens(d.surface, d.CentreX() + ox, d.CentreY() + oy, radius, d.Value(), work, centre, centre, 1, 0, d.Blend());
}

// Colour transforms read pixels: under Direct3D from the cell rendered into
// system memory.
Picture PixelSource(EffectDraw& d) {
  if (D3DForms()) return InWork(d, d.chara.m_lpStage->Screen().m_lpEffectWork2);
  return Source(d);
}

void DrawColourChange(EffectDraw& d) {
  const Picture p = PixelSource(d);
  DDBltColorChange(d.surface, d.x, d.y, d.w, d.h, p.sd, p.sx, p.sy, 1, ScreenPal, BlendTable, d.param[EFP_EXTRA1],
                   d.Value(), d.Blend());
}

void DrawHalf(EffectDraw& d) {
  // Direct3D reads the cell back from the system-memory work surface, outside the sprite batch.
  const Picture p = D3DForms() ? InWork(d, &g_SurfaceTable[SURFACE_WORK_SYSTEM]) : Source(d);
  const TintScope tint(d.cell);
  DDBltHalf(d.surface, d.x, d.y, d.w, d.h, p.sd, p.sx, p.sy, 1, BlendTable);
}

void DrawMosaic(EffectDraw& d) {
  const Picture p = PixelSource(d);
  DDBltMosaic(d.surface, d.x, d.y, d.w, d.h, d.Value(), p.sd, p.sx, p.sy, 1, d.Blend());
}

void DrawBlur(EffectDraw& d) {
  const Picture p = PixelSource(d);
  constexpr int kBlurColour = 31;  // 8 bits cannot average: a change toward this colour stands in
  if (nBpp == 8)
    DDBltColorChange(d.surface, d.x, d.y, d.w, d.h, p.sd, p.sx, p.sy, 1, ScreenPal, BlendTable, kBlurColour, d.Value(),
                     nullptr);
  else
    DDBltBlur(d.surface, d.x, d.y, d.w, d.h, d.Value(), d.Value(), p.sd, p.sx, p.sy, 1, d.Blend());
}

template <void (*stripes)(EffectDraw&, int), int columns>
void WithAxis(EffectDraw& d) {
  stripes(d, columns);
}

void CountWave(cCharaEffect& e, const int*) {
  if (++e.m_nWork1 >= kWavePeriod) e.m_nWork1 = 0;
}
void CountBlinkParam(cCharaEffect& e, const int* param) { CountBlink(e, param[EFP_START]); }

void DrawBlinking(EffectDraw& d) {
  if (d.effect.m_nWork2) DrawPlain(d);
}
void DrawTranslucentBlink(EffectDraw& d) {
  if (!d.effect.m_nWork2) DrawHalf(d);
}

// A kind's draw, and the counters of its own that each frame moves before the effect's value.
struct KindHandler {
  void (*draw)(EffectDraw&);
  void (*count)(cCharaEffect&, const int*);
};

const KindHandler g_CharaEffectKinds[CHARA_EFFECT_KIND_MAX + 1] = {
    {DrawPlain, nullptr},
    {DrawBurst, nullptr},
    {WithAxis<DrawStripes, 0>, nullptr},
    {WithAxis<DrawStripes, 1>, nullptr},
    {WithAxis<DrawWave, 0>, CountWave},
    {WithAxis<DrawWave, 1>, CountWave},
    {DrawBlinking, CountBlinkParam},
    {DrawTurnedA, nullptr},
    {DrawTurned, nullptr},
    {DrawTurnedDepth, nullptr},
    {DrawDisc, nullptr},
    {DrawMagnified, nullptr},
    {DrawLens, nullptr},
    {DrawColourChange, nullptr},
    {DrawTranslucentBlink, CountBlinkParam},
    {DrawMosaic, nullptr},
    {DrawBlur, nullptr},
};

// The running effect's entry (null for none) and the handler of its kind: the plain one for none
// or a damaged kind.
const cCharaEffectData* RunningEntry(const cCharaEffect& e) { return e.m_sIndex ? e.Data() : nullptr; }
int HandlerOf(const cCharaEffectData* data) {
  const int kind = data ? data->m_nKind : 0;
  return kind >= 0 && kind <= CHARA_EFFECT_KIND_MAX ? kind : 0;
}

}  // namespace

void DrawCharaEffect(const cCharaBase& chara, const cCharaEffect& effect, DDSURFACEDATA* surface, const CellRef& cell) {
  const cCharaEffectData* data = RunningEntry(effect);
  const int handler = HandlerOf(data);
  const EffectParams params(data, handler);
  EffectDraw d(chara, effect, surface, cell, params);
  g_CharaEffectKinds[handler].draw(d);
}

int AdvanceCharaEffect(cCharaEffect& effect) {
  const cCharaEffectData* data = RunningEntry(effect);
  const int handler = HandlerOf(data);
  if (const auto count = g_CharaEffectKinds[handler].count) count(effect, EffectParams(data, handler).param);
  const int ended = effect.m_sIndex ? effect.Step() : 0;
  if (ended) effect.m_sIndex = 0;
  return ended;
}

// Screen effects: the entry's values read within their ranges, and the update each kind makes after its frame is drawn.
#include "stage/objects/effects/ScrEffectRun.h"

#include <algorithm>

#include "data/records/EffectData.h"
#include "stage/Stage.h"

namespace {

constexpr int kFullCircle = 360;

// Kinds that run on time alone count tenths of a second up to the run time.
int StepOnTime(cScrEffect& e, const ScrEffectValues& v) { return e.Step(0, v.nParam[EFP_RUNTIME], e.m_dStep); }

int StepFromStartToEnd(cScrEffect& e, const ScrEffectValues& v) {
  return e.Step(v.nParam[EFP_START], v.nParam[EFP_END], e.m_dStep);
}

// The move interpolates in double: the point's distance over the run time times the tenths so far.
int UpdateMove(cScrEffect& e, const ScrEffectValues& v) {
  const int* p = v.nParam;
  const double runTime = p[EFP_RUNTIME];
  e.m_nWork1 = static_cast<int>(static_cast<double>(p[3] - p[1]) / runTime * e.m_dValue + p[1]);
  e.m_nWork2 = static_cast<int>(static_cast<double>(p[4] - p[2]) / runTime * e.m_dValue + p[2]);
  return StepOnTime(e, v);
}

// The offset swings between -amplitude and +amplitude; m_nWork1 1 while it moves toward the minus side.
int UpdateShake(cScrEffect& e, const ScrEffectValues& v) {
  const double amplitude = v.nParam[EFP_START];
  const double speed = ShakeSpeed(v);
  if (e.m_nWork1 == 1) {
    e.m_dValue2 -= speed;
    if (e.m_dValue2 <= -amplitude) {
      e.m_dValue2 = -amplitude;
      e.m_nWork1 = 0;
    }
  } else {
    e.m_dValue2 += speed;
    if (e.m_dValue2 >= amplitude) {
      e.m_dValue2 = amplitude;
      e.m_nWork1 = 1;
    }
  }
  return StepOnTime(e, v);
}

// m_nWork1 counts the frames of the interval (slot 1), m_nWork2 whether the stage shows.
int UpdateBlink(cScrEffect& e, const ScrEffectValues& v) {
  if (e.m_nWork1 >= v.nParam[EFP_START]) {
    e.m_nWork1 = 0;
    e.m_nWork2 = e.m_nWork2 ? 0 : 1;
  }
  ++e.m_nWork1;
  return StepOnTime(e, v);
}

// m_nWork1 is the wave's phase in degrees.
int UpdateWave(cScrEffect& e, const ScrEffectValues& v) {
  if (++e.m_nWork1 >= kFullCircle) e.m_nWork1 = 0;
  return StepFromStartToEnd(e, v);
}

}  // namespace

ScrEffectValues ReadScrEffectValues(const cScrEffect& effect) {
  ScrEffectValues v;
  const cScrEffectData* data = effect.m_sIndex != 0 ? effect.Data() : nullptr;
  // A kind beyond the table is a damaged entry: it runs as the inert kind rather than index
  // past the handlers.
  if (!data || data->m_nKind < 0 || data->m_nKind > SCR_EFFECT_KIND_MAX) return v;
  v.nKind = data->m_nKind;
  // Out-of-range values (a damaged or hand-edited file) would divide by zero or ask the
  // drawing for pictures of absurd size: the editor's ranges hold.
  for (int slot = 0; slot < EFFECT_PARAM_COUNT; ++slot) {
    const cParamDesc& desc = g_ScrEffectParams[v.nKind][slot];
    v.nParam[slot] = std::clamp<int>(data->m_nParam[slot], desc.m_sMin, desc.m_sMax);
  }
  return v;
}

double DrawnValue(const cScrEffect& effect, const ScrEffectValues& values) {
  const cParamDesc& range = g_ScrEffectParams[values.nKind][EFP_START];
  return std::clamp<double>(effect.m_dValue, range.m_sMin, range.m_sMax);
}

bool ScrEffectRedraws(int kind) {
  return kind != SCREFFECT_NONE && kind != SCREFFECT_BLINK && kind <= SCR_EFFECT_KIND_MAX;
}

double ShakeSpeed(const ScrEffectValues& values) {
  const double amplitude = values.nParam[EFP_START], count = values.nParam[EFP_END];
  return count * amplitude * 4.0 / (values.nParam[EFP_RUNTIME] * 6.0);
}

int UpdateScrEffect(cScrEffect& effect, const ScrEffectValues& values) {
  switch (values.nKind) {
    case SCREFFECT_MOVE: return UpdateMove(effect, values);
    case SCREFFECT_SHAKE_X:
    case SCREFFECT_SHAKE_Y: return UpdateShake(effect, values);
    case SCREFFECT_BLINK: return UpdateBlink(effect, values);
    case SCREFFECT_WAVE_X:
    case SCREFFECT_WAVE_Y: return UpdateWave(effect, values);
    case SCREFFECT_NONE: return 0;
    default: return StepFromStartToEnd(effect, values);
  }
}

int cStage::RunScrEffect(int frozen) {
  m_Screen.m_ShownScrEffect = m_Screen.m_ScrEffect;
  if (m_Screen.m_ScrEffect.m_sIndex == 0 || frozen) return 0;
  if (!UpdateScrEffect(m_Screen.m_ScrEffect, ReadScrEffectValues(m_Screen.m_ScrEffect))) return 0;
  m_Screen.m_ScrEffect.m_sIndex = 0;
  return 1;
}

void cStage::ResetScreenEffects() {
  m_Screen.m_ScrEffect = cScrEffect{};
  m_Screen.m_ShownScrEffect = cScrEffect{};
  m_Screen.m_ScreenColor.Reset();
}

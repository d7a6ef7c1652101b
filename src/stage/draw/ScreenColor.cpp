// The screen colour's start by the command, its frame step in each drawing mode and the Direct3D tint.
#include "stage/draw/ScreenColor.h"

#include <algorithm>
#include <climits>

#include "data/flows/FlowCmd.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/effects/ColourEffects.h"
#include "gfx/effects/Fade.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/pictures/Palette.h"
#include "stage/objects/RunTimeTables.h"

namespace {

enum ScreenColorParam : long long {
  SCP_RED = 0,
  SCP_GREEN = 1,
  SCP_BLUE = 2,
  SCP_PERCENT = 3,
  SCP_MODE = 4,
  SCP_TIME = 5,
  SCP_FLASH = 6,
  SCP_REPEAT = 7,
};

constexpr int kNoTint = 255;
constexpr double kLevelPerPercent = 2.55;
constexpr int kTintSurface = 68;

BYTE ColourChannel(int value) { return static_cast<BYTE>(std::clamp(value, 0, 255)); }

// 8 bits: the palette shown as the base palette faded toward the colour. Level 255 means no
// tint, so it shows the base colours exactly rather than 255/256 of them.
void FadeScreenPalette(int level, BYTE r, BYTE g, BYTE b) {
  DDFadePalette(ScreenPal, 0, 255, level >= kNoTint ? 256 : level, r, g, b, BasePal);
  if (lpDDPalette) lpDDPalette->SetEntries(0, 256, ScreenPal);
}

}  // namespace

void cScreenColor::Reset() { *this = cScreenColor{}; }

void cScreenColor::SetFromCmd(const cFlowCmd& cmd) {
  const int mode = cmd.Param(SCP_MODE);
  if (mode != 0 && (lpDTCon ? !m_bActive : !m_bChanged)) return;
  m_cPrevRed = m_cRed;
  m_cPrevGreen = m_cGreen;
  m_cPrevBlue = m_cBlue;
  m_nPrevPercent = m_nPercent;
  m_nPrevLevel = m_nLevel;
  m_cRed = ColourChannel(cmd.Param(SCP_RED));
  m_cGreen = ColourChannel(cmd.Param(SCP_GREEN));
  m_cBlue = ColourChannel(cmd.Param(SCP_BLUE));
  m_nPercent = std::clamp(cmd.Param(SCP_PERCENT), 0, 100);
  m_nMode = mode;
  // A negative time is no time; a huge one must not overflow into one.
  m_nTime = std::max(0, TenthsToFrames(cmd.Param(SCP_TIME)));
  m_nOption = cmd.Param(SCP_FLASH);
  m_nRepeat = cmd.Param(SCP_REPEAT);
  m_bActive = 1;
  m_nCount = 0;
  m_nRepeatDone = 0;
  if (mode == 0) {
    m_nLevel = 0;
    m_bChanged = 1;
    return;
  }
  m_cRed = m_cPrevRed;
  m_cGreen = m_cPrevGreen;
  m_cBlue = m_cPrevBlue;
  m_nPercent = m_nPrevPercent;
  m_nLevel = m_nPrevLevel;
}

double cScreenColor::Progress() const {
  if (m_nTime <= 0) return 1.0;
  return std::min(static_cast<double>(m_nCount) / m_nTime, 1.0);
}

double cScreenColor::RisingLevel() const { return kNoTint - Progress() * (m_nPercent * kLevelPerPercent); }

double cScreenColor::ReturningLevel() const {
  if (m_nTime <= 0) return kNoTint;
  return Progress() * (kNoTint - m_nPrevLevel) + m_nPrevLevel;
}

void cScreenColor::CountFrame() {
  // A tint held under Direct3D goes on for the rest of the stage: the count must not overflow.
  if (m_nCount < m_nTime) ++m_nCount;
}

void cScreenColor::EndFlash() {
  m_nCount = 0;
  ++m_nRepeatDone;
  // A count of 0 or less would flash for ever: one flash is the least.
  if (m_nRepeatDone >= m_nRepeat) m_bActive = 0;
}

void cScreenColor::Step(int frozen) {
  m_Shown = {};
  if (!m_bActive) return;
  if (lpDTCon) {
    StepDirect3D(frozen);
  } else if (!frozen) {
    if (nBpp == 8)
      StepPalette();
    else
      m_bActive = 0;  // 16 and 32 bits have no tint
  }
}

void cScreenColor::StepPalette() {
  if (m_nOption) {
    if (m_nCount >= m_nTime) {
      m_nLevel = kNoTint;
      FadeScreenPalette(kNoTint, m_cRed, m_cGreen, m_cBlue);
      EndFlash();
      return;
    }
    m_nLevel = static_cast<int>(RisingLevel());
    FadeScreenPalette(m_nLevel, m_cRed, m_cGreen, m_cBlue);
  } else if (m_nMode) {
    m_nLevel = static_cast<int>(ReturningLevel());
    FadeScreenPalette(m_nLevel, m_cPrevRed, m_cPrevGreen, m_cPrevBlue);
    if (m_nCount >= m_nTime) m_bActive = 0;
  } else {
    m_nLevel = static_cast<int>(RisingLevel());
    FadeScreenPalette(m_nLevel, m_cRed, m_cGreen, m_cBlue);
    if (m_nCount >= m_nTime) m_bActive = 0;
  }
  CountFrame();
}

void cScreenColor::StepDirect3D(int frozen) {
  if (m_nOption) {
    const bool risen = m_nCount >= m_nTime;
    m_Shown = {true, risen ? kNoTint : static_cast<int>(RisingLevel()), m_cRed, m_cGreen, m_cBlue};
    if (risen && !frozen) EndFlash();
  } else if (m_nMode) {
    m_Shown = {true, static_cast<int>(ReturningLevel()), m_cPrevRed, m_cPrevGreen, m_cPrevBlue};
    if (!frozen && m_nCount >= m_nTime) m_bActive = 0;
  } else {
    m_Shown = {true, static_cast<int>(RisingLevel()), m_cRed, m_cGreen, m_cBlue};
    // A tint stays drawn until a take-back or a tint of 0 per cent ends it.
    if (!frozen && m_nCount >= m_nTime && m_nPercent == 0) m_bActive = 0;
  }
  m_Shown.nLevel = std::clamp(m_Shown.nLevel, 0, kNoTint);
  if (frozen) return;
  m_nLevel = m_Shown.nLevel;
  CountFrame();
}

void cScreenColor::Draw() const {
  if (!m_Shown.bDraw || !lpDTCon) return;
  if (lpDTCon->bColorSurface) {
    DDSURFACEDATA* work = &g_SurfaceTable[kTintSurface];
    const D3DCOLOR argb = 0xFF000000u | (static_cast<D3DCOLOR>(m_Shown.cRed) << 16) |
                          (static_cast<D3DCOLOR>(m_Shown.cGreen) << 8) | m_Shown.cBlue;
    D3DFillSurface(work, argb);
    DDBltTranslucent(&BackBuffer, 0, 0, 640, 480, work, 0, 0, 0, nullptr, m_Shown.nLevel);
    return;
  }
  DDChangeColor(&BackBuffer, 0, 0, 640, 480, m_Shown.nLevel, m_Shown.cRed, m_Shown.cGreen, m_Shown.cBlue);
}

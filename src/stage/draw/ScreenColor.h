// The screen colour: "画面の色を変更" tints the play screen toward a colour over a time, flashes it or takes it back.
#pragma once

#include "gfx/DDTypes.h"

class cFlowCmd;

// What a frame of the screen colour draws over the finished stage picture (Direct3D only: the
// other modes tint through the palette or not at all).
struct ScreenTint {
  bool bDraw = false;
  int nLevel = 255;  // 255 no tint, 0 the full colour
  BYTE cRed = 0, cGreen = 0, cBlue = 0;
};

class cScreenColor {
 public:
  int m_bChanged = 0;  // a tint started (8 bits: something to take back)
  BYTE m_cRed = 0, m_cGreen = 0, m_cBlue = 0;
  int m_nPercent = 0;  // 0..100
  int m_nMode = 0;     // 0 tint toward the colour; else take the last tint back
  int m_nTime = 0;     // frames
  int m_nOption = 0;   // flash: the tint rises over the time and snaps back, m_nRepeat times
  int m_nRepeat = 0;
  int m_bActive = 0;
  int m_nCount = 0;  // frames into the current run
  int m_nRepeatDone = 0;
  int m_nLevel = 255;  // 0..255
  BYTE m_cPrevRed = 0, m_cPrevGreen = 0, m_cPrevBlue = 0;
  int m_nPrevPercent = 0;
  int m_nPrevLevel = 0;
  // What this frame's step readied for the draw.
  ScreenTint m_Shown;

  // Zeroed, no tint.
  void Reset();
  // Starts the change the command's eight parameters ask for: R, G, B, percent, mode, time in
  // tenths of a second, flash, flash count.
  void SetFromCmd(const cFlowCmd& cmd);
  // One drawn frame (the play scene's StepScreenColor): 8-bit DirectDraw fades the palette,
  // Direct3D readies its tint, other modes end the state. Frozen advances nothing.
  void Step(int frozen);
  // Lays the readied Direct3D tint over the back buffer.
  void Draw() const;

 private:
  void StepPalette();
  void StepDirect3D(int frozen);
  // The share of the run done, 0..1 (1 for a time of 0).
  double Progress() const;
  // Level of a tint rising toward its percent, and of a take-back returning to no tint.
  double RisingLevel() const;
  double ReturningLevel() const;
  // The next frame of the run; the count stops at the time, which it only needs to reach.
  void CountFrame();
  // One flash has risen: back to no tint, and the state ends after the last.
  void EndFlash();
};

// The stage's run-time state in small groups, each with who writes it and when it starts anew.
#pragma once

#include <string>
#include <vector>

#include "gfx/device/Surface.h"
#include "stage/draw/ScreenColor.h"
#include "stage/draw/SightMask.h"
#include "stage/map/ScrollAxis.h"
#include "stage/objects/effects/EffectState.h"

// What the flows ask of the play step through m_nStageEnd.
enum StageEnd : int { STAGEEND_NONE = 0, STAGEEND_CLEAR = 1, STAGEEND_DEAD = 2 };

// The camera: set by the build, moved by the scroll step and by the flows' warps and status changes.
struct cStageCamera {
  cScrollAxis m_ScrollX;
  cScrollAxis m_ScrollY;
};

// The play clock: counted only by Step and reset by the build, so a stage played from the same
// input counts the same every time.
struct cStageClock {
  int m_nLogicStep = 0;   // the logic step now running in this frame, from 1
  int m_nStepCount = 0;   // logic steps since the stage started
  int m_nFrameCount = 0;  // play frames since the stage started
  int m_nPlayFrames = 0;
  int m_nPlayTime = 0;  // hundredths of a second, at most 599999
};

// The time limit: set by the build and counted down by Step; the flows' "time" value and the
// scene's end of the stage change what is left.
struct cStageTimeLimit {
  int m_nTimeLeft = 0;       // seconds, 0..999
  DWORD m_nSecondCount = 0;  // frames of the time limit's second so far
  int m_bTimeStopped = 0;
};

// What a clear leads to: written by the flows (the stage-clear and item commands) and the name
// dialog, read by the scene at the stage's end; reset by the build.
struct cStageOutcome {
  int m_nStageEnd = STAGEEND_NONE;
  // Where a clear by the stage-clear command leads: the next stage's number (0 = the world's
  // end) and a stage named by path (base name and point), read by the stage's end.
  int m_nNextStageNo = 0;
  std::string m_strNextStage;
  // The name the stage's results enter the rankings under; the name dialog edits it.
  std::string m_strRankName;
};

// The next ID of each kind of object: reset by the build, advanced only as the stage makes an
// object (its placements, summons and the shots the flows fire).
struct cStageIds {
  int m_nNextCharaId = 0;
  int m_nNextItemId = 0;
  int m_nNextShotId = 0;
};

// What the build settles from the stage's settings and nothing changes until the next build.
struct cStagePlan {
  std::vector<int> m_vecShotHitStep;  // per logic step of a frame: shots are hit-tested in it
  int m_bShowStatus = 0;              // the status bar is drawn
};

// Flags of the logic step: raised by the flows inside a step, read and lowered by the step's
// own passes.
struct cStepFlags {
  int m_bHpChanged = 0;
  int m_bInHitCheck = 0;
  int m_bItemMsgShown = 0;
  std::vector<int> m_vecSummonedCell;  // cells a toggling block summon changed
};

// What the screen shows over the stage: set by the flows' screen and status commands, advanced
// by the draw step (RunScrEffect, StepScreenColor, the distance marks); the surfaces are chosen
// by SelectEffectSurfaces.
struct cStageScreen {
  SightMask m_Sight;  // built when the hero's sight is limited
  // The running screen effect ("画面エフェクトの実行"; m_sIndex 0 when none), and the state this
  // frame shows, kept by RunScrEffect before it updates.
  cScrEffect m_ScrEffect;
  cScrEffect m_ShownScrEffect;
  cScreenColor m_ScreenColor;      // "画面の色を変更"
  int m_nDistanceMarkCounter = 0;  // the colour cycle of the distance marks (see DistanceDisplay.h)
  // The scaled-icon sheet and the drawing effects' work surfaces (SelectEffectSurfaces);
  // m_lpEffectWork is also known as g_lpFxWorkSurface, the screen zoom's work surface.
  DDSURFACEDATA* m_lpIconSheet = nullptr;
  DDSURFACEDATA* m_lpEffectWork = nullptr;
  DDSURFACEDATA* m_lpEffectWork2 = nullptr;
};

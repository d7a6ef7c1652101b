// One picture of "ピクチャーの表示" in the play scene's picture list: where it is shown (position kind, unit, fixing), how long, and on which side of the stage.
#pragma once

#include "gfx/device/Surface.h"

class cStage;

// Position kinds of a picture.
enum PicturePos : int {
  PICPOS_SCREEN_CENTRE = 0,
  PICPOS_CHARA_CENTRE = 1,
  PICPOS_HERO_CENTRE = 2,
  PICPOS_SCREEN_TOPLEFT = 3,
  PICPOS_SCREEN_AT_CENTRE = 4,
  PICPOS_STAGE_TOPLEFT = 5,
  PICPOS_STAGE_AT_CENTRE = 6,
};

// Display modes: until the advance key, until the stage ends, for a time.
enum PictureDisp : int { PICDISP_KEY = 0, PICDISP_STAGE = 1, PICDISP_TIME = 2 };

struct PictureArgs {
  int nPicture = 0;
  int nPosKind = 0;
  int nUnit = 0;  // 0 cells of 32 pixels, 1 pixels
  int nX = 0, nY = 0;
  int nOffX = 0, nOffY = 0;
  int nPictureW = 0, nPictureH = 0;
  int bFixed = 0;
  int nSide = 0;
  int nPercent = 100;
  int nDispMode = 0;
  int nTime = 0;  // frames
  int bTimeInPause = 0;
  int nFollowId = 0;
  int bHasId = 0;
  int nPictureId = 0;
};

class cPicture {
 public:
  explicit cPicture(const PictureArgs& args);
  // The frame's step: the display time counts down (in frozen frames only if it runs in pause),
  // and the screen place is taken; 1 when the time is over (the play scene removes it).
  int Advance(cStage& stage, int frozen);
  // The picture from its surface at the place the step took; nothing before a step took one.
  void Draw(DDSURFACEDATA* surface, DDSURFACEDATA* picture) const;
  // The followed character's centre (the last known one once it is gone), as the picture's corner.
  void GetFollowPos(cStage& stage, int* x, int* y);

  short m_sPicture = 0;
  int m_nPosKind = 0;
  int m_nUnit = 0;
  int m_nX = 0, m_nY = 0;
  int m_nOffX = 0, m_nOffY = 0;
  int m_nWidth = 0, m_nHeight = 0;
  int m_bScaled = 0;
  int m_nSide = 0;
  int m_nDispMode = 0;
  int m_nFollowId = 0;
  int m_nTime = 0;
  int m_bTimeInPause = 0;
  int m_bFixed = 0;
  int m_bPosStored = 0;
  int m_nStoredX = 0, m_nStoredY = 0;
  int m_bHasId = 0;
  int m_nPictureId = 0;
  double m_dFollowX = 0.0, m_dFollowY = 0.0;
  int m_bShown = 0;
  int m_nShownX = 0, m_nShownY = 0;
};

// A shown picture with the surface it draws from, which it owns: the surface goes with it.
struct ShownPicture {
  explicit ShownPicture(const PictureArgs& args) : picture(args) {}
  ~ShownPicture();
  ShownPicture(const ShownPicture&) = delete;
  ShownPicture& operator=(const ShownPicture&) = delete;

  cPicture picture;
  // A drawing resource: a draw from it may bring its pixels back to the device, which changes
  // nothing of the game.
  mutable DDSURFACEDATA surface;
};

// The hero's hit boxes shown over its picture, filled or outlined, in colours that each frame's step moves through their palette group.
#include "data/system/SystemData.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/text/Frame.h"
#include "stage/draw/MarkColour.h"
#include "stage/objects/chara/Player.h"

namespace {

enum HitFrameMode { HITFRAME_OFF = 0, HITFRAME_FILL = 1, HITFRAME_OUTLINE = 2 };

// The box a record of kind 1 to 3 shows; kind 0, the map-collision body, has none of its own.
const HitBox* BoxOfKind(const cPlayer& hero, int kind) {
  switch (kind) {
    case 1: return &hero.m_BodyHitBox;
    case 2: return &hero.m_ItemHitBox;
    case 3: return &hero.m_ShotHitBox;
    default: return nullptr;
  }
}

}  // namespace

void cPlayer::AdvanceHitFrames() {
  for (HitFrame& frame : m_vecHitFrame) {
    if (frame.nMode == HITFRAME_OFF) continue;
    frame.nX = m_rcScreen.left + m_rcCell.left;
    frame.nY = m_rcScreen.top + m_rcCell.top;
    if (const HitBox* box = BoxOfKind(*this, frame.nKind)) {
      frame.nX += box->nOffX;
      frame.nY += box->nOffY;
    }
    frame.nColour = MarkColour(frame.nPalette, frame.nCounter);
    frame.nCounter = (frame.nCounter + 1) % kMarkCyclePeriod;
  }
}

void cPlayer::DrawHitFrames(DDSURFACEDATA* surface) const {
  for (const HitFrame& frame : m_vecHitFrame) {
    if (frame.nMode == HITFRAME_FILL)
      DDFillRect(surface, frame.nX, frame.nY, frame.nWidth, frame.nHeight, frame.nColour);
    else if (frame.nMode == HITFRAME_OUTLINE)
      DDDrawFrame(surface, frame.nX, frame.nY, frame.nWidth, frame.nHeight, 1, static_cast<DWORD>(frame.nColour));
  }
}

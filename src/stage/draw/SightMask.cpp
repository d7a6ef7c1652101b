// The sight mask built from the hero's sight, and the hero's view through it.
#include "stage/draw/SightMask.h"

#include <algorithm>

#include "data/system/SystemData.h"
#include "gfx/device/Blit.h"
#include "gfx/effects/GeometricEffects.h"
#include "shell/ui/MesBox.h"
#include "stage/Stage.h"
#include "stage/objects/chara/Player.h"

namespace {

constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kMaskColour = 16;

bool Create(DDSURFACEDATA* sd, int w, int h) {
  if (DDCreateSurface(sd, w, h, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0)) return true;
  OutOfMemoryBox();
  return false;
}

// Makes a part of the mask or of the shape what the mask's keyed blit leaves unseen: colour 0 with a
// palette; a full-colour game's colour 0 is opaque, so there its transparent colour, on either back
// end (a Direct3D-only fill would leave the shape unset under DirectDraw).
void ClearHole(DDSURFACEDATA* sd, int x, int y, int w, int h) {
  if (g_SystemData.SightShapeKeyFill())
    DDClearToKey(sd, x, y, w, h);
  else
    DDFillRect(sd, x, y, w, h, 0);
}

}  // namespace

SightMask::~SightMask() { Release(); }

void SightMask::Release() {
  DDReleaseSurface(&mask);
  DDReleaseSurface(&shape);
}

void MakeSightMask(SightMask& sight, int range, int shape) {
  sight.Release();
  const int r = std::max(range, 0);
  const int w = 2 * kScreenW + 2 * r, h = 2 * kScreenH + 2 * r;
  if (!Create(&sight.mask, w, h)) return;
  DDFillSurface(&sight.mask, kMaskColour);
  if (r == 0) return;
  if (shape != SIGHT_CIRCLE && shape != SIGHT_CIRCLE_AHEAD) {
    ClearHole(&sight.mask, w / 2 - r, h / 2 - r, 2 * r, 2 * r);
    return;
  }
  if (!Create(&sight.shape, 2 * r, 2 * r)) return;
  ClearHole(&sight.shape, 0, 0, 2 * r, 2 * r);
  // Copied without the colour key, the shape's transparent disc cuts the hole.
  DDBltCircle(&sight.mask, w / 2, h / 2, w / 2, h / 2, r, 1, &sight.shape, r, r, 0);
}

void cPlayer::DrawSight(DDSURFACEDATA* surface) const {
  DDSURFACEDATA& mask = m_lpStage->Screen().m_Sight.mask;
  const int shape = m_CharaData.m_cSightShape;
  if (!surface || shape == SIGHT_ALL || mask.nWidth < kScreenW || mask.nHeight < kScreenH) return;
  const int sign = m_nDir ? 1 : -1;
  int sx = mask.nWidth / 2 - m_rcCell.right / 2 - m_rcScreen.left;
  if (shape == SIGHT_CIRCLE_AHEAD || shape == SIGHT_SQUARE_AHEAD) sx += sign * m_rcCell.right / 2 - sign * m_nSight;
  sx = std::clamp(sx, 0, mask.nWidth - kScreenW);
  const int sy =
      std::clamp(mask.nHeight / 2 - m_rcCell.bottom / 2 - static_cast<int>(m_rcScreen.top), 0, mask.nHeight - kScreenH);
  DDBlt(surface, 0, 0, kScreenW, kScreenH, &mask, sx, sy, 1);
}

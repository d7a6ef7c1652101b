// A picture of the picture command: its size, its place on the screen by position kind and fixing, its display time, and the character it follows.
#include "stage/objects/screen/Picture.h"

#include <cstdlib>

#include "data/system/SystemData.h"
#include "gfx/device/Blit.h"
#include "stage/Stage.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/screen/ScreenPlace.h"

namespace {

constexpr int kScreenCentreX = 320, kScreenCentreY = 240;

// size x percent / 100 to the nearest integer, halves away from zero.
int ScaledSize(int size, int percent) {
  const long long n = static_cast<long long>(size) * percent;
  const long long q = (std::llabs(n) + 50) / 100;
  return static_cast<int>(n < 0 ? -q : q);
}

}  // namespace

cPicture::cPicture(const PictureArgs& args)
    : m_sPicture(static_cast<short>(args.nPicture)),
      m_nPosKind(args.nPosKind),
      m_nUnit(args.nUnit),
      m_nX(args.nX),
      m_nY(args.nY),
      m_nOffX(args.nOffX),
      m_nOffY(args.nOffY),
      m_nWidth(ScaledSize(args.nPictureW, args.nPercent)),
      m_nHeight(ScaledSize(args.nPictureH, args.nPercent)),
      m_bScaled(args.nPercent != 100 ? 1 : 0),
      m_nSide(args.nSide),
      m_nDispMode(args.nDispMode),
      m_nFollowId(args.nFollowId),
      m_nTime(args.nTime),
      m_bTimeInPause(args.bTimeInPause),
      m_bFixed(args.bFixed),
      m_bHasId(args.bHasId),
      m_nPictureId(args.nPictureId) {}

int cPicture::Advance(cStage& stage, int frozen) {
  if (m_nDispMode == PICDISP_TIME) {
    if (m_bTimeInPause || !frozen) --m_nTime;
    if (m_nTime < 0) return 1;
  }
  const cScrollAxis& sx = stage.Camera().m_ScrollX;
  const cScrollAxis& sy = stage.Camera().m_ScrollY;
  const PlaceAxis ax{m_nX, m_nOffX, m_nWidth, m_nUnit, sx.m_nBorder, sx.m_dPos};
  const PlaceAxis ay{m_nY, m_nOffY, m_nHeight, m_nUnit, sy.m_nBorder, sy.m_dPos};
  // Screen kinds with fixing off stay at the stage place of their first draw; follow and stage
  // kinds with fixing on stay at their first screen place.
  const bool screenKind = m_nPosKind != PICPOS_CHARA_CENTRE && m_nPosKind != PICPOS_HERO_CENTRE &&
                          m_nPosKind != PICPOS_STAGE_TOPLEFT && m_nPosKind != PICPOS_STAGE_AT_CENTRE;
  int x = 0, y = 0;
  switch (m_nPosKind) {
    case PICPOS_CHARA_CENTRE:
    case PICPOS_HERO_CENTRE:
      // m_bPictureFollow: the picture follows its character every frame.
      if (g_SystemData.PictureFollow())
        GetFollowPos(stage, &x, &y);
      else
        x = m_nX, y = m_nY;
      x -= static_cast<int>(sx.m_dPos);
      y -= static_cast<int>(sy.m_dPos);
      break;
    case PICPOS_SCREEN_TOPLEFT: x = ScreenTopLeft(ax), y = ScreenTopLeft(ay); break;
    case PICPOS_SCREEN_AT_CENTRE: x = ScreenAtCentre(ax), y = ScreenAtCentre(ay); break;
    case PICPOS_STAGE_TOPLEFT: x = StageTopLeft(ax), y = StageTopLeft(ay); break;
    case PICPOS_STAGE_AT_CENTRE: x = StageAtCentre(ax), y = StageAtCentre(ay); break;
    default:  // the screen centre, also for a kind the command does not know
      x = m_nOffX - m_nWidth / 2 + kScreenCentreX;
      y = m_nOffY - m_nHeight / 2 + kScreenCentreY;
      break;
  }
  const PlaceFix fix =
      screenKind ? (m_bFixed ? PLACEFIX_NONE : PLACEFIX_STAGE) : (m_bFixed ? PLACEFIX_SCREEN : PLACEFIX_NONE);
  FixPlace(fix, {m_bPosStored, m_nStoredX, m_nStoredY}, sx.m_dPos, sy.m_dPos, x, y);
  m_nShownX = x;
  m_nShownY = y;
  m_bShown = 1;
  return 0;
}

void cPicture::Draw(DDSURFACEDATA* surface, DDSURFACEDATA* picture) const {
  if (!m_bShown) return;
  if (m_bScaled)
    DDBltEx(surface, m_nShownX, m_nShownY, m_nWidth, m_nHeight, picture, 0, 0, picture->nWidth, picture->nHeight, 1);
  else
    DDBlt(surface, m_nShownX, m_nShownY, m_nWidth, m_nHeight, picture, 0, 0, 1);
}

void cPicture::GetFollowPos(cStage& stage, int* x, int* y) {
  if (m_nPosKind != PICPOS_CHARA_CENTRE && m_nPosKind != PICPOS_HERO_CENTRE) return;
  if (const cCharaBase* chara = stage.FindObjectById(m_nFollowId)) {
    m_dFollowX = chara->m_dX + chara->m_nWidth / 2;
    m_dFollowY = chara->m_dY + chara->m_nHeight / 2;
  }
  *x = static_cast<int>(m_dFollowX - m_nWidth / 2) + m_nOffX;
  *y = static_cast<int>(m_dFollowY - m_nHeight / 2) + m_nOffY;
}

ShownPicture::~ShownPicture() { DDReleaseSurface(&surface); }

// The moving-object root: set-up, scaling, clamping to the camera and the world, and the screen state.
#include "stage/objects/Mover.h"

#include <algorithm>
#include <cassert>

#include "data/stage/StageData.h"
#include "data/stage/ViewMargin.h"
#include "stage/Stage.h"
#include "stage/map/MapBlocks.h"
#include "stage/objects/MoverMath.h"

// Keeps a moving object's position, far edges, map cells and screen rectangle consistent. A speed
// is capped and added to the position, then the axis clamp corrects it and derives the far edge
// and cell numbers that the block and range tests read. Set-up stores unscaled sizes; scaling
// multiplies those, shifts the position and clamps again. The screen rectangle is computed
// separately from position and camera, so it must be refreshed after either changes. Clamping,
// scaling and view tests reach the camera through m_lpStage, which must be set first.
const cStagePictures* cMover::Pictures() const { return m_lpStage ? &m_lpStage->Pictures() : nullptr; }

cStageData& cMover::StageData() const {
  assert(m_lpStage && "an object in play belongs to a stage");
  return m_lpStage->Data();
}

// The qualified operator copies the cMover part alone; fields added by a derived class keep their
// values.
void cMover::CopyFrom(const cMover& other) { cMover::operator=(other); }

void cMover::Setup(int id, int operation, int pad, int blockKind, int graphic, std::span<const FrameTable> frames,
                   int anime, int cellOffX, int cellOffY, int width, int height, int cellW, int cellH, int dir,
                   int moveMode, std::int16_t clone) {
  m_nId = id;
  m_nOperation = operation;
  m_nPad = pad;
  m_nBlockKind = blockKind;
  m_nGraphic = graphic;
  m_rcCell = RECT{cellOffX, cellOffY, cellW, cellH};
  // The base copies stay unscaled, so every later scaling starts from them and not from an already
  // scaled size.
  m_rcCellBase = m_rcCell;
  m_nWidth = m_nBaseWidth = width;
  m_nHeight = m_nBaseHeight = height;
  m_nDir = dir;
  m_sClone = clone;
  m_nLife = INT_MAX;
  m_dSpeedX = m_dSpeedY = 0.0;
  m_dMoveSpeedX = m_dMoveSpeedY = 0.0;
  m_bExist = 0;
  m_bOnScreen = 0;
  m_bCondLatched = 0;
  if (!frames.empty()) {
    m_Anime.Build(frames);
    m_Anime.Set(anime, 1);
  }
  SetMoveMode(moveMode);
}

void cMover::SetMoveMode(int mode) {
  switch (mode) {
    case MOVEMODE_WALK:
      m_bFly = 0;
      m_cFlyKind = 1;
      break;
    case MOVEMODE_FLY_THROUGH:
    case MOVEMODE_FLY_STOP:
    case MOVEMODE_FLY_DIE:
      m_bFly = 1;
      // Modes 1, 2 and 3 become fly kinds 0, 1 and 2. A mode outside the enum leaves both fields
      // as they were.
      m_cFlyKind = static_cast<std::int8_t>(mode - 1);
      break;
    default: break;
  }
}

// Sizes must change before the recentring, because the clamps it runs work with m_nWidth and
// m_nHeight. Equal scales return early, without any clamp.
void cMover::SetScale(int scale, int oldScale, int flag) {
  if (scale == oldScale) return;
  m_nWidth = scale * m_nBaseWidth;
  m_nHeight = scale * m_nBaseHeight;
  m_rcCell = RECT{scale * m_rcCellBase.left, scale * m_rcCellBase.top, scale * m_rcCellBase.right,
                  scale * m_rcCellBase.bottom};
  ScaleRecentre(scale, oldScale, flag);
  ScaleHitRect(scale);
}

void cMover::ScaleRecentre(int scale, int oldScale, int flag) {
  if (scale == oldScale) return;
  ReCentreX(scale, oldScale);
  ScaleAdjustY(scale, oldScale, flag);
}

void cMover::ReCentreX(int scale, int oldScale) {
  if (scale == oldScale) return;
  // Half of the added width goes to the left, which keeps the centre: a base width of 24 going
  // from 1 to 2 moves X by 12.
  m_dX -= (scale - oldScale) * (m_nBaseWidth / 2);
  ClampStageX(CLAMP_WORLD);
}

// Returns 0 inside the m_nMin to m_nMax range, 1 outside it, 2 outside m_nOrigin to m_nEnd, and 3
// when the world's edge moved the object. CLAMP_SCROLL returns 0 in every case, and CLAMP_ACTIVE
// returns 0 when it had to move the object.
int cMover::ClampStageX(int mode) {
  const cScrollAxis& a = m_lpStage->Camera().m_ScrollX;
  const int w = m_nWidth;
  // The right edge is inclusive, so width 32 at X 608 ends at 639 and still fits a world of 640.
  const double right = m_dX + w - 1;
  int code = 0;
  switch (mode) {
    case CLAMP_SCROLL:
      if (a.m_nMin > m_dX)
        m_dX = a.m_nMin;
      else if (right >= a.m_nMax)
        m_dX = a.m_nMax - w;
      break;
    case CLAMP_ACTIVE:
      if (a.m_nOrigin > m_dX)
        m_dX = a.m_nOrigin;
      else if (right >= a.m_nEnd)
        m_dX = a.m_nEnd - w;
      else
        code = (a.m_nMin > m_dX || right >= a.m_nMax) ? 1 : 0;
      break;
    case CLAMP_WORLD: {
      const int world = a.GetWorldSize();
      if (m_dX < 0) {
        m_dX = 0;
        code = 3;
      } else if (right >= world) {
        m_dX = world - w;
        code = 3;
      } else if (a.m_nOrigin > m_dX || right >= a.m_nEnd) {
        code = 2;
      } else if (a.m_nMin > m_dX || right >= a.m_nMax) {
        code = 1;
      }
      break;
    }
    default: break;
  }
  // Runs in every mode, even when nothing was moved, since callers change m_dX directly and rely
  // on this for the edge and cells.
  m_dRight = m_dX + w - 1;
  UpdateHitRectX();
  m_nCellLeft = Trunc(m_dX) >> kCellShift;
  m_nCellRight = Trunc(m_dRight) >> kCellShift;
  return code;
}

// Works as the X clamp does, but tells the sides apart: 1 to 3 are for the top and 4 to 6 for the
// bottom, in the same order of distance.
int cMover::ClampStageY(int mode) {
  const cScrollAxis& a = m_lpStage->Camera().m_ScrollY;
  const int h = m_nHeight;
  const double bottom = m_dY + h - 1;
  int code = 0;
  switch (mode) {
    case CLAMP_SCROLL:
      if (a.m_nMin > m_dY)
        m_dY = a.m_nMin;
      else if (bottom >= a.m_nMax)
        m_dY = a.m_nMax - h;
      break;
    case CLAMP_ACTIVE:
      if (a.m_nOrigin > m_dY)
        m_dY = a.m_nOrigin;
      else if (bottom >= a.m_nEnd)
        m_dY = a.m_nEnd - h;
      else if (a.m_nMin > m_dY)
        code = 1;
      else if (bottom >= a.m_nMax)
        code = 4;
      break;
    case CLAMP_WORLD: {
      const int world = a.GetWorldSize();
      // An object as tall as the margin or taller stays where it is beyond the world's edge.
      const bool small = h < a.m_nBorder * kCellSize;
      // A tall object beyond the edge still enters this branch, so it keeps its position and the
      // code stays 0, not 2 or 5.
      if (m_dY < 0) {
        if (small) {
          m_dY = 0;
          code = 3;
        }
      } else if (bottom >= world) {
        if (small) {
          m_dY = world - h;
          code = 6;
        }
      } else if (a.m_nOrigin > m_dY) {
        code = 2;
      } else if (bottom >= a.m_nEnd) {
        code = 5;
      } else if (a.m_nMin > m_dY) {
        code = 1;
      } else if (bottom >= a.m_nMax) {
        code = 4;
      }
      break;
    }
    default: break;
  }
  m_dBottom = m_dY + h - 1;
  UpdateHitRectY();
  m_nCellTop = Trunc(m_dY) >> kCellShift;
  m_nCellBottom = Trunc(m_dBottom) >> kCellShift;
  return code;
}

void cMover::UpdateScreenRect() {
  const cScrollAxis& ax = m_lpStage->Camera().m_ScrollX;
  const cScrollAxis& ay = m_lpStage->Camera().m_ScrollY;
  const double sx = Trunc(ax.m_dPos);
  const double sy = Trunc(ay.m_dPos);
  const int offX = m_rcCell.left;
  const int offY = m_rcCell.top;

  // Where truncation happens decides the pixel. With X 100.2, scroll 10.6 and offset 0, truncating
  // each first gives 90, while truncating the difference gives 89. The joint form lets an object
  // carried by auto-scroll keep a steady screen position.
  if (m_bFly && !AutoScrollRuns(ax))
    m_rcScreen.left = Trunc(Trunc(m_dX) - sx - offX);
  else if (m_bFly && m_bScrollSync)
    m_rcScreen.left = Trunc(Trunc(m_dX - ax.m_dPos) - static_cast<double>(offX));
  else
    m_rcScreen.left = Trunc((m_dX - offX) - sx);
  m_rcScreen.right = m_rcScreen.left + m_rcCell.right - 1;

  // On the vertical axis m_bScrollSync plays no part: a flying object takes the joint truncation
  // whenever the axis scrolls by itself.
  if (!m_bFly)
    m_rcScreen.top = Trunc((m_dY - offY) - sy);
  else if (!AutoScrollRuns(ay))
    m_rcScreen.top = Trunc(Trunc(m_dY) - sy - offY);
  else
    m_rcScreen.top = Trunc(Trunc(m_dY - ay.m_dPos) - static_cast<double>(offY) + 1);
  m_rcScreen.bottom = m_rcScreen.top + m_rcCell.bottom - 1;
}

// Tests the position box against the 640 by 480 view, not the drawn cell. An ignored axis counts
// as inside.
int cMover::IsInViewRange(int ignoreX, int ignoreY) const {
  const double sx = m_lpStage->Camera().m_ScrollX.m_dPos;
  const double sy = m_lpStage->Camera().m_ScrollY.m_dPos;
  const bool inX = ignoreX || (m_dRight >= sx && sx + kScreenW > m_dX);
  const bool inY = ignoreY || (m_dBottom >= sy && sy + kScreenH > m_dY);
  return inX && inY ? 1 : 0;
}

int cMover::IsOnScreen() const { return IsInViewRange(0, 0); }

// With whole set the bounds are the entire world, otherwise the m_nOrigin to m_nEnd range; the
// object must lie completely within them.
int cMover::IsInsideStage(int whole) const {
  const cScrollAxis& ax = m_lpStage->Camera().m_ScrollX;
  const cScrollAxis& ay = m_lpStage->Camera().m_ScrollY;
  if (whole) return m_dX >= 0 && m_dRight < ax.GetWorldSize() && m_dY >= 0 && m_dBottom < ay.GetWorldSize() ? 1 : 0;
  return m_dX >= ax.m_nOrigin && m_dRight < ax.m_nEnd && m_dY >= ay.m_nOrigin && m_dBottom < ay.m_nEnd ? 1 : 0;
}

// Edges are inclusive on both sides, so boxes sharing a single edge coordinate overlap.
int cMover::IsRectOverlap(double left, double top, double right, double bottom) const {
  return m_dX <= right && m_dRight >= left && m_dY <= bottom && m_dBottom >= top ? 1 : 0;
}

// Looks up just the four corner cells, as the last clamps left them; a block lying between the
// corners of a larger object is not reported.
int cMover::HitBlockCorners() const {
  for (const int column : {m_nCellLeft, m_nCellRight})
    for (const int row : {m_nCellTop, m_nCellBottom})
      if (m_lpStage->CellAttr(m_lpStage->MapCellIndex(column, row), m_nBlockKind) != 0) return 1;
  return 0;
}

int cMover::IsOutOfRange(const cViewMargin& margin) const {
  // An object flagged as on screen is never out of range, whatever the margins say.
  if (m_bOnScreen) return 0;
  const cScrollAxis& ax = m_lpStage->Camera().m_ScrollX;
  const cScrollAxis& ay = m_lpStage->Camera().m_ScrollY;
  const double sx = ax.m_dPos;
  const double sy = ay.m_dPos;
  // Margins are computed in double: a margin read from a stage file may be any int32.
  const double cell = kCellSize;
  // Margins count in cells: at scroll 640 with a left margin of 2, the object is out once its
  // right edge is at 576 or less.
  if (margin.m_bLeft && Trunc(sx - margin.m_nLeft * cell) >= m_dRight) return 1;
  if (margin.m_bRight && !(Trunc(sx + margin.m_nRight * cell + kScreenW) > m_dX)) return 1;
  if (margin.m_bBottom && !(Trunc(margin.m_nBottom * cell + sy + kScreenH) > m_dY)) return 1;
  if (margin.m_bTop && Trunc(sy - margin.m_nTop * cell) >= m_dBottom) return 1;
  // Touching the world's edge is enough, because the world clamp stops objects exactly at 0 or at
  // size minus 1 and they would otherwise never count as out. This holds even with all margins
  // off.
  if (m_dX <= 0 || m_dRight >= ax.GetWorldSize() - 1 || m_dY <= 0 || m_dBottom >= ay.GetWorldSize() - 1) return 1;
  return 0;
}

int cMover::ApplySpeedX(int mode) {
  const double limit = StageData().m_dMaxSpeed;
  // The capped value is stored back, so excess speed does not build up: with a limit of 16, -20
  // becomes -16.
  m_dSpeedX = std::max(-limit, std::min(limit, m_dSpeedX));
  m_dX += m_dSpeedX;
  const int code = ClampStageX(mode);
  return code >= 1 && code <= 3 ? code : 0;
}

int cMover::ApplySpeedY(int mode) {
  const double limit = StageData().m_dMaxSpeed;
  m_dSpeedY = std::max(-limit, std::min(limit, m_dSpeedY));
  m_dY += m_dSpeedY;
  const int code = ClampStageY(mode);
  return code >= 1 && code <= 6 ? code : 0;
}

// Changes the speed alone; the position follows at the next ApplySpeedY, which also caps the fall.
void cMover::AddGravity() {
  if (!m_bFly) m_dSpeedY += StageData().m_dGravity;
}

void cMover::Friction(double* speed, int on) const {
  if (!on) return;
  if (*speed > 0) {
    *speed -= m_dBrake;
    // Stops at zero instead of crossing it: speed 0.3 with brake 0.5 would become -0.2 and push
    // the object back.
    if (*speed < 0) *speed = 0;
  } else if (*speed < 0) {
    *speed += m_dBrake;
    if (*speed > 0) *speed = 0;
  }
}

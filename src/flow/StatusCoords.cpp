// Coordinates of the status operations: read from the screen rectangle, set by moving the body by the difference on the screen.
#include "flow/StatusCoords.h"

#include <algorithm>
#include <cmath>

#include "data/FlowEnums.h"
#include "stage/objects/CharaBase.h"
#include "stage/objects/MoverMath.h"
#include "stage/PlayScene.h"
#include "stage/objects/Player.h"

namespace {

// A bottom-anchored coordinate lies this far above the screen rectangle's bottom.
constexpr int kFootRise = 15;

int ScreenY(const cCharaBase& chara, int anchor) {
  return IsBottomAnchor(anchor, chara.m_bFly) ? chara.m_rcScreen.bottom - kFootRise : chara.CellCentreY();
}

// The stage coordinate counts from the stage's first cell: camera + screen position - origin,
// truncated toward zero.
int ScreenToStage(const cScrollAxis& axis, int screen) { return Trunc(axis.m_dPos + screen - axis.m_nOrigin); }

// The screen position whose stage coordinate is `stage`, the truncation of a fractional camera
// included.
int StageToScreen(const cScrollAxis& axis, int stage) {
  const double need = stage - (axis.m_dPos - axis.m_nOrigin);
  return Trunc(stage >= 0 ? std::ceil(need) : std::floor(need));
}

int Read(int& out, int mode, const cScrollAxis& axis, int screen, int otherScreen) {
  switch (mode) {
    case COORD_REL: out = screen - otherScreen; break;
    case COORD_ABS: out = ScreenToStage(axis, screen); break;
    case COORD_SCREEN: out = screen; break;
    default: break;
  }
  return 1;
}

// How far the character moves on the screen so that its coordinate of the mode becomes value.
int ScreenShift(int value, int mode, const cScrollAxis& axis, int screen) {
  value = std::clamp(value, -kStatusCoordLimit, kStatusCoordLimit);
  switch (mode) {
    case COORD_REL: return value;
    case COORD_ABS: return StageToScreen(axis, value) - screen;
    case COORD_SCREEN: return value - screen;
    default: return 0;
  }
}

}  // namespace

int GetCoordX(int& out, const cCharaBase* subject, int mode, const cCharaBase* other) {
  if (!subject || (mode == COORD_REL && !other)) return 0;
  return Read(out, mode, subject->m_lpStage->m_ScrollX, subject->CellCentreX(), other ? other->CellCentreX() : 0);
}

int GetCoordY(int& out, const cCharaBase* subject, int mode, int anchor, const cCharaBase* other) {
  if (!subject || (mode == COORD_REL && !other)) return 0;
  // A relative coordinate compares the cell centres whatever the anchor.
  const int screen = mode == COORD_REL ? subject->CellCentreY() : ScreenY(*subject, anchor);
  return Read(out, mode, subject->m_lpStage->m_ScrollY, screen, other ? other->CellCentreY() : 0);
}

// The shift is measured on the screen rectangle as the coordinates were read from it, so a value
// read and set again leaves the character where it is.
void SetCoordX(int value, cCharaBase& chara, int mode) {
  chara.m_dX += ScreenShift(value, mode, chara.m_lpStage->m_ScrollX, chara.CellCentreX());
  chara.FixPosX();
  RefreshScreenRect(chara);
}

void SetCoordY(int value, cCharaBase& chara, int mode, int anchor) {
  chara.m_dY += ScreenShift(value, mode, chara.m_lpStage->m_ScrollY, ScreenY(chara, anchor));
  chara.FixPosY();
  RefreshScreenRect(chara);
}

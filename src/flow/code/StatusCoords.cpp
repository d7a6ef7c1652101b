// Coordinates of the status operations: read from the screen rectangle, set through a warp to the coordinate.
#include "flow/code/StatusCoords.h"

#include <algorithm>

#include "data/flows/CmdType.h"
#include "data/flows/EdMove.h"
#include "data/flows/FlowCmd.h"
#include "data/flows/FlowEnums.h"
#include "data/system/SystemData.h"
#include "flow/commands/CmdWarp.h"
#include "stage/Stage.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/Player.h"

namespace {

// A bottom-anchored coordinate lies this far above the screen rectangle's bottom.
constexpr int kFootRise = 15;
constexpr int kCoordWarpKind = 5;
constexpr int kCoordUnitDots = 1;
constexpr int kCoordHalfCell = 16;

int ScreenY(const cCharaBase& chara, int anchor) {
  return IsBottomAnchor(anchor, chara.m_bFly) ? chara.m_rcScreen.bottom - kFootRise : chara.CellCentreY();
}

// The stage coordinate counts from the stage's first cell: camera + screen position - origin,
// truncated toward zero.
int ScreenToStage(const cScrollAxis& axis, int screen) { return Trunc(axis.m_dPos + screen - axis.m_nOrigin); }

int Read(int& out, int mode, const cScrollAxis& axis, int screen, int otherScreen) {
  switch (mode) {
    case COORD_REL: out = screen - otherScreen; break;
    case COORD_ABS: out = ScreenToStage(axis, screen); break;
    case COORD_SCREEN: out = screen; break;
    default: break;
  }
  return 1;
}

// The warp that places the character at a coordinate of the mode: one axis on, in dots (or, with
// the old forced rule, a dot offset from a cell that the warp's own rule places).
cFlowCmd CoordStatusWarp(int value, int mode, bool vertical, int anchor) {
  cFlowCmd cmd;
  cmd.m_cType = CMD_WARP;
  CreateEdMove(cmd.m_pEdMove);
  cEdMove& move = *cmd.m_pEdMove;
  move.m_cMoveMode = kCoordWarpKind;
  move.m_cMoveOption3 = vertical ? 0 : 1;
  move.m_cMoveOption4 = vertical ? 1 : 0;
  move.m_cMoveOption5 = static_cast<std::int8_t>(mode);
  value = std::clamp(value, -kStatusCoordLimit, kStatusCoordLimit);
  std::int16_t& target = vertical ? move.m_sTargetY : move.m_sTargetX;
  std::int16_t& dots = vertical ? move.m_sTargetDotY : move.m_sTargetDotX;
  if (g_SystemData.WarpOldCoordsForced()) {
    // The unit stays in blocks, whose half cell the value gives back.
    dots = static_cast<std::int16_t>(mode == COORD_REL ? value : value - kCoordHalfCell);
  } else {
    move.m_cMoveOption6 = kCoordUnitDots;
    if (vertical) move.m_cMoveOption7 = static_cast<std::int8_t>(anchor);
    target = static_cast<std::int16_t>(value);
  }
  return cmd;
}

void SetCoordByWarp(int value, cCharaBase& chara, int mode, bool vertical, int anchor) {
  // A mode the coordinates do not know places nothing, as reading it reads nothing.
  if (mode != COORD_REL && mode != COORD_ABS && mode != COORD_SCREEN) return;
  CmdWarp(chara, CoordStatusWarp(value, mode, vertical, anchor), 1);
}

}  // namespace

int GetCoordX(int& out, const cCharaBase* subject, int mode, const cCharaBase* other) {
  if (!subject || (mode == COORD_REL && !other)) return 0;
  return Read(out, mode, subject->m_lpStage->Camera().m_ScrollX, subject->CellCentreX(),
              other ? other->CellCentreX() : 0);
}

int GetCoordY(int& out, const cCharaBase* subject, int mode, int anchor, const cCharaBase* other) {
  if (!subject || (mode == COORD_REL && !other)) return 0;
  // A relative coordinate compares the cell centres whatever the anchor.
  const int screen = mode == COORD_REL ? subject->CellCentreY() : ScreenY(*subject, anchor);
  return Read(out, mode, subject->m_lpStage->Camera().m_ScrollY, screen, other ? other->CellCentreY() : 0);
}

void SetCoordX(int value, cCharaBase& chara, int mode) { SetCoordByWarp(value, chara, mode, false, 0); }

void SetCoordY(int value, cCharaBase& chara, int mode, int anchor) { SetCoordByWarp(value, chara, mode, true, anchor); }

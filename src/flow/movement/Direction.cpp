// A command's direction code made absolute for the character that runs it.
#include "flow/movement/Direction.h"

#include "data/flows/InputDirection.h"
#include "flow/conditions/KeyCondCheck.h"
#include "shell/Input.h"
#include "stage/Stage.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/FlowRun.h"

namespace {

// Item commands run without a flow and input may have no record: no direction is held then.
int HeldInputIndex(const cStage* stage, const cFlowRun* flow, int useLiveInput) {
  if (useLiveInput) {
    const std::vector<cInput>* records = stage ? &stage->Session().m_Input : nullptr;
    return records && !records->empty() ? GetInputDirIndex(records->front()) : 0;
  }
  // The direction stored in the run stays the same however the keys change later.
  return flow ? flow->m_nStartDir : 0;
}

// Straight up and down have no horizontal part and pass through unchanged.
MoveDir Horizontal(MoveDir dir) {
  switch (dir) {
    case DIR_UP_LEFT:
    case DIR_DOWN_LEFT: return DIR_LEFT;
    case DIR_UP_RIGHT:
    case DIR_DOWN_RIGHT: return DIR_RIGHT;
    default: return dir;
  }
}

}  // namespace

int ReplayVersion(const cCharaBase& chara) { return chara.m_lpStage ? chara.m_lpStage->Session().m_nReplayPlayVer : 0; }

MoveDir FacingDirection(int dir, int facing) {
  // Only 1 counts as right. Any other facing reads as left, so DIR_BACK with facing 0 gives
  // DIR_RIGHT.
  const bool right = facing == 1;
  switch (dir) {
    case DIR_FRONT: return right ? DIR_RIGHT : DIR_LEFT;
    case DIR_BACK: return right ? DIR_LEFT : DIR_RIGHT;
    case DIR_FRONT_Y: return right ? DIR_DOWN : DIR_UP;
    case DIR_BACK_Y: return right ? DIR_UP : DIR_DOWN;
    default: return static_cast<MoveDir>(dir);
  }
}

MoveDir ResolveDirection(const cCharaBase& chara, const cFlowRun* flow, int dir, int useLiveInput, int inputFlag,
                         int allowDiagonal) {
  // Codes other than DIR_INPUT leave here, so allowDiagonal does not touch them: a command set to
  // DIR_UP_LEFT stays diagonal even with allowDiagonal 0.
  if (dir != DIR_INPUT) return FacingDirection(dir, chara.m_nDir);
  const MoveDir input = InputToDirection(HeldInputIndex(chara.m_lpStage, flow, useLiveInput), inputFlag, chara.m_nDir,
                                         ReplayVersion(chara));
  // With allowDiagonal 0, a converted DIR_DOWN_RIGHT becomes DIR_RIGHT, while DIR_UP stays DIR_UP.
  return allowDiagonal ? input : Horizontal(input);
}

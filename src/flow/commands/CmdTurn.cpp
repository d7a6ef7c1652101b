// "向き変更": a character with fixed facing turns left, right, toward or away from a target, or toward or away from the side a block last stopped it on.
#include "data/flows/FlowCmd.h"
#include "flow/commands/CmdShot.h"
#include "flow/commands/TenthRhythm.h"
#include "shell/Checked.h"
#include "sound/PlaySe.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/FlowRun.h"

namespace {

enum TurnKind : int {
  TURN_LEFT = 0,
  TURN_RIGHT = 1,
  TURN_FIRST_TARGET = 2,  // 2, 4, 6, 8 toward target 1..4; 3, 5, 7, 9 away from it
  TURN_LAST_TARGET = 9,
  TURN_TO_BLOCK = 10,
  TURN_FROM_BLOCK = 11,
};
enum : int { FACE_LEFT = 0, FACE_RIGHT = 1 };

double CentreX(const cCharaBase& c) { return c.m_dX + c.m_nWidth / 2; }

}  // namespace

void CmdTurn(const cFlowContext& ctx) {
  cCharaBase& chara = ctx.chara;
  cCmdRun& run = ctx.cmd;
  if (!chara.m_CharaData.m_bFixedFacing || !ActsThisTenth(ctx)) return;
  PlayUserSe(run.m_pCmd->m_sSound);
  const int kind = run.m_pCmd->m_vecParam.empty() ? -1 : run.m_pCmd->m_vecParam[0];
  if (kind == TURN_LEFT || kind == TURN_RIGHT) {
    chara.m_nDir = kind == TURN_RIGHT ? FACE_RIGHT : FACE_LEFT;
  } else if (kind >= TURN_FIRST_TARGET && kind <= TURN_LAST_TARGET) {
    const cCharaBase* target = CheckedAt(chara.m_vecTarget, (kind - TURN_FIRST_TARGET) / 2);
    if (!target) return;
    const bool rightOfMe = CentreX(*target) > CentreX(chara);
    const bool toward = (kind - TURN_FIRST_TARGET) % 2 == 0;
    chara.m_nDir = rightOfMe == toward ? FACE_RIGHT : FACE_LEFT;
  } else if (kind == TURN_TO_BLOCK || kind == TURN_FROM_BLOCK) {
    if (chara.m_nLastBlockSide != FACE_LEFT && chara.m_nLastBlockSide != FACE_RIGHT) return;
    const bool toward = kind == TURN_TO_BLOCK;
    chara.m_nDir = (chara.m_nLastBlockSide == FACE_RIGHT) == toward ? FACE_RIGHT : FACE_LEFT;
  }
}

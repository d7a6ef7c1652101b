// "移動の無効化": the character stands still in this update, knock-back and gravity included.
#include "flow/movement/MoveCmds.h"
#include "flow/movement/MoveRoutines.h"
#include "stage/objects/chara/CharaBase.h"

void CmdStopMove(const cFlowContext& ctx) {
  cCharaBase& chara = ctx.chara;
  ReleaseScreenFix(chara);
  chara.m_dImpactX = chara.m_dImpactY = 0.0;
  chara.m_dMoveSpeedX = chara.m_dMoveSpeedY = 0.0;
  chara.m_dSpeedX = chara.m_dSpeedY = 0.0;
  chara.m_bMoveCancelled = 1;
  // The vertical knock-back already added to the speed goes too.
  chara.ClearImpactY();
}

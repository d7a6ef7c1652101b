// "画面エフェクトの実行" and "画面の色を変更".
#include "flow/commands/CmdScreen.h"

#include "data/flows/FlowCmd.h"
#include "gfx/device/Device.h"
#include "gfx/device/Present.h"
#include "stage/Stage.h"
#include "stage/objects/chara/FlowRun.h"

namespace {

enum ScreenEffectParam : long long { SEP_NUMBER = 0, SEP_RUN_MODE = 1, SEP_LOOP = 2 };

}  // namespace

void CmdPlayScreenEffect(const cFlowContext& ctx) {
  const cFlowCmd& cmd = *ctx.cmd.m_pCmd;
  cScrEffect& effect = ctx.stage.Screen().m_ScrEffect;
  effect.Start(cmd.Param(SEP_NUMBER), cmd.Param(SEP_RUN_MODE), cmd.Param(SEP_LOOP));
  // No effect runs any more: the stage draws straight to the back buffer again.
  if (effect.m_sIndex == 0 && lpDTCon && lpDTCon->bVirtualBackBuffer) DDSetVirtualBackBuffer(0);
}

void CmdChangeScreenColor(const cFlowContext& ctx) { ctx.stage.Screen().m_ScreenColor.SetFromCmd(*ctx.cmd.m_pCmd); }

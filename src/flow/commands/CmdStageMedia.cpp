// The background, sound and music commands.
#include "flow/commands/CmdStageMedia.h"

#include <vector>

#include "data/flows/FlowCmd.h"
#include "data/stage/StageData.h"
#include "sound/PlaySe.h"
#include "stage/Stage.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/FlowRun.h"

namespace {
// Lets a flow change the stage's media: a background layer's visibility, a sound effect or the
// music. Each handler reads its own command's parameters and acts at once, and only the background
// change writes to the stage data.
enum BackgroundChange { BG_SHOW = 0, BG_HIDE = 1, BG_TOGGLE = 2 };
}  // namespace

void CmdChangeBackground(const cFlowContext& ctx) {
  const cFlowCmd& cmd = *ctx.cmd.m_pCmd;
  std::vector<cBackgroundData>& layers = ctx.stage.Data().m_vecBackground;
  // Widened before the subtraction so that even the lowest int cannot overflow. Parameter 1
  // becomes index 0, while 0 becomes -1 and is refused by the next test.
  const long long index = static_cast<long long>(cmd.Param(0)) - 1;
  if (index < 0 || index >= static_cast<long long>(layers.size())) return;
  cBackgroundData& layer = layers[static_cast<std::size_t>(index)];
  switch (cmd.Param(1)) {
    case BG_SHOW: layer.m_bShow = 1; break;
    case BG_HIDE: layer.m_bShow = 0; break;
    case BG_TOGGLE: layer.m_bShow = !layer.m_bShow; break;
    default: break;
  }
}

void CmdPlaySound(const cFlowContext& ctx) {
  const cFlowCmd& cmd = *ctx.cmd.m_pCmd;
  if (cmd.m_cCmdOption == 0 || ctx.chara.m_bOnScreen) PlayUserSe(cmd.Param(0));
}

void CmdPlayBgm(const cFlowContext& ctx) {
  const cFlowCmd& cmd = *ctx.cmd.m_pCmd;
  ctx.stage.PlayBgm(cmd.Param(0), cmd.Param(1));
}

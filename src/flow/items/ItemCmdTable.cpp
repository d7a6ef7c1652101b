// The item handler table and the run of one item command through it.
#include "flow/items/ItemCmdTable.h"

#include <optional>

#include "data/flows/FlowCmd.h"
#include "flow/CmdHandlers.h"
#include "flow/commands/CmdCharaLook.h"
#include "flow/commands/CmdExecCode.h"
#include "flow/commands/CmdGetItem.h"
#include "flow/commands/CmdMessage.h"
#include "flow/commands/CmdPlayEffect.h"
#include "flow/commands/CmdScreen.h"
#include "flow/commands/CmdSetTarget.h"
#include "flow/commands/CmdShowPicture.h"
#include "flow/commands/CmdStageClear.h"
#include "flow/commands/CmdStageMedia.h"
#include "flow/commands/CmdStatus.h"
#include "flow/commands/CmdVanish.h"
#include "flow/commands/CmdWarp.h"
#include "flow/items/ItemCmd.h"
#include "flow/runs/FlowArrange.h"
#include "stage/Stage.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/objects/chara/Player.h"

namespace {

int ItemCmdNone(const cFlowContext&) { return 0; }

// The item form of a command type: the flow's body, then the result the item list sees.
template <CmdHandler body, int result = 0>
int ItemCmdForm(const cFlowContext& ctx) {
  body(ctx);
  return result;
}

int ItemCmdChangeFlow(const cFlowContext& ctx) {
  CmdChangeFlow(ctx.chara, *ctx.cmd.m_pCmd, 0);
  return 0;
}

// Only the first message of a list plays the button sound and the lead-in.
int ItemCmdMessage(const cFlowContext& ctx) {
  CmdMessage(ctx, ctx.stage.StepFlags().m_bItemMsgShown);
  ctx.stage.StepFlags().m_bItemMsgShown = 1;
  return 0;
}

constexpr std::array<ItemCmdHandler, ITEMCMD_KIND_COUNT> MakeItemCmdHandlers() {
  std::array<ItemCmdHandler, ITEMCMD_KIND_COUNT> h{};
  h.fill(ItemCmdNone);
  h[ITEMCMD_CHANGE_FLOW] = ItemCmdChangeFlow;
  // The list ends as a cleared stage whatever the body asked of the stage.
  h[ITEMCMD_STAGE_CLEAR] = ItemCmdForm<CmdStageClear, STAGEEND_CLEAR>;
  h[ITEMCMD_GAME_WAIT] = ItemCmdForm<CmdGameWait>;
  h[ITEMCMD_MESSAGE] = ItemCmdMessage;
  h[ITEMCMD_WARP] = ItemCmdForm<CmdWarp>;
  h[ITEMCMD_SET_TARGET] = ItemCmdForm<CmdSetTarget>;
  h[ITEMCMD_STATUS_OPERATION] = ItemCmdForm<CmdStatusOperation>;
  h[ITEMCMD_STATUS_OPERATION2] = ItemCmdForm<CmdStatusOperation2>;
  h[ITEMCMD_VANISH] = ItemCmdForm<CmdVanish>;
  h[ITEMCMD_GET_ITEM] = ItemCmdForm<CmdGetItem>;
  h[ITEMCMD_PLAY_SCREEN_EFFECT] = ItemCmdForm<CmdPlayScreenEffect>;
  h[ITEMCMD_CHANGE_SCREEN_COLOR] = ItemCmdForm<CmdChangeScreenColor>;
  h[ITEMCMD_SHOW_PICTURE] = ItemCmdForm<CmdShowPicture>;
  h[ITEMCMD_CHANGE_BACKGROUND] = ItemCmdForm<CmdChangeBackground>;
  h[ITEMCMD_PLAY_SOUND] = ItemCmdForm<CmdPlaySound>;
  h[ITEMCMD_PLAY_BGM] = ItemCmdForm<CmdPlayBgm>;
  h[ITEMCMD_CHANGE_GRAPHIC] = ItemCmdForm<CmdChangeGraphic>;
  h[ITEMCMD_CHANGE_BASE_ANIMESET] = ItemCmdForm<CmdChangeBaseAnimeSet>;
  h[ITEMCMD_PLAY_ANIME] = ItemCmdForm<CmdPlayAnime>;
  h[ITEMCMD_PLAY_EFFECT] = ItemCmdForm<CmdPlayEffect>;
  h[ITEMCMD_PLAY_CHARA_EFFECT] = ItemCmdForm<CmdPlayCharaEffect>;
  h[ITEMCMD_EXEC_CODE] = ItemCmdForm<CmdExecCode>;
  h[ITEMCMD_ARRANGE] = ItemCmdForm<CmdArrange>;
  return h;
}

}  // namespace

const std::array<ItemCmdHandler, ITEMCMD_KIND_COUNT> g_ItemCmdHandlers = MakeItemCmdHandlers();

int cFlowInterpreter::RunItemCmd(cPlayer& player, const cFlowCmd& listed) const {
  // A kind no table holds is a damaged record: it does nothing rather than read past the table.
  if (listed.m_cType < 0 || listed.m_cType >= ITEMCMD_KIND_COUNT) return 0;
  // The list is the item's definition, which every item of its palette entry shares: the hero's
  // pending arrangements change this run of the command only. An arrangement is aimed at a later
  // command: the one that queues it does not take them.
  std::optional<cFlowCmd> arranged;
  if (!player.m_lstArrange.empty() && listed.m_cType != ITEMCMD_ARRANGE) {
    arranged.emplace(listed);
    ApplyCharaArranges(*arranged, player);
    player.m_lstArrange.clear();
  }
  const cFlowCmd& cmd = arranged ? *arranged : listed;
  cCmdRun run;
  run.m_pCmd = &cmd;
  return g_ItemCmdHandlers[static_cast<std::size_t>(cmd.m_cType)](
      cFlowContext{*player.m_lpStage, player, nullptr, run, *this});
}

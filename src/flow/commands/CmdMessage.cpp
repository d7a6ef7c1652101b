// The game-wait and message commands.
#include "flow/commands/CmdMessage.h"

#include <algorithm>
#include <cstddef>
#include <list>
#include <string>

#include "data/flows/FlowCmd.h"
#include "data/flows/FlowEnums.h"
#include "data/user/SaveData.h"
#include "gfx/text/GameFonts.h"
#include "sound/PlaySe.h"
#include "stage/Stage.h"
#include "stage/StageWaits.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/objects/chara/Player.h"
#include "stage/objects/screen/Message.h"
#include "stage/objects/screen/MessageText.h"

namespace {

// Shows messages over the stage and, when asked, halts play until they are done. Both commands put
// a cMessage into the stage's list, call RunWait for the halt and take the message out afterwards.
// They hold on to it by address across the wait, which works because a std::list does not move its
// elements.
constexpr int kFramesPerTenth = 6;
constexpr int SE_MESSAGE = 11;

using MessageList = std::list<cMessage>;

MessageSettings SettingsOf(const cFlowContext& ctx, const cFlowCmd& cmd, int waiting) {
  MessageSettings s;
  s.nPosMode = cmd.Param(MSGP_POS_MODE);
  s.nUnit = cmd.Param(MSGP_UNIT);
  s.nX = cmd.Param(MSGP_X);
  s.nY = cmd.Param(MSGP_Y);
  s.nOffX = cmd.Param(MSGP_OFF_X);
  s.nOffY = cmd.Param(MSGP_OFF_Y);
  s.bKeepOnScreen = cmd.Param(MSGP_KEEP_ON_SCREEN);
  s.bFixed = cmd.Param(MSGP_FIXED);
  s.nDispMode = cmd.Param(MSGP_DISP_MODE);
  // The one-frame option overrides the time; otherwise 5 tenths become 30 frames.
  s.nTime = cmd.Param(MSGP_ONE_FRAME) ? 1 : cmd.Param(MSGP_TIME) * kFramesPerTenth;
  s.bHalt = cmd.Param(MSGP_HALT);
  // Only the modes that follow a character set nObjectId. A hero mode without any player leaves it
  // at its default.
  if (s.nPosMode >= MSGPOS_SELF_ABOVE && s.nPosMode <= MSGPOS_SELF_CENTRE)
    s.nObjectId = ctx.chara.m_nId;
  else if (s.nPosMode >= MSGPOS_HERO_ABOVE && s.nPosMode <= MSGPOS_HERO_CENTRE && !ctx.stage.Players().empty())
    s.nObjectId = ctx.stage.Players()[0].m_nId;
  s.bWaiting = waiting;
  s.bExpand = cmd.Param(MSGP_EXPAND);
  s.bRefresh = cmd.Param(MSGP_REFRESH);
  s.nRefreshInterval = cmd.Param(MSGP_REFRESH_FRAMES);
  s.bWindow = cmd.Param(MSGP_WINDOW);
  s.bHasId = cmd.Param(MSGP_HAS_ID);
  s.nMessageId = cmd.Param(MSGP_ID);
  return s;
}

// Takes the message out of the list, with its surface, unless it has already gone by itself
// meanwhile (a followed character that went while play was halted).
void RemoveMessage(MessageList& list, const cMessage* message) {
  // Compares addresses without reading through the pointer, since the message may have been
  // destroyed during the wait.
  const auto it = std::find_if(list.begin(), list.end(), [message](const cMessage& m) { return &m == message; });
  if (it != list.end()) list.erase(it);
}

// Whether the command's text, expanded as the message would expand it, needs the surface size
// the shown message has.
bool SameSize(const cStage& stage, const cFlowCmd& cmd, const cMessage& shown) {
  // Expansion works on a copy, so the command keeps its text with the variables unexpanded for the
  // next run.
  std::string text = cmd.m_strText;
  if (cmd.Param(MSGP_EXPAND)) ExpandMessageVars(text, stage.PlayData().m_CommonVar, stage.StageVars());
  int w = 0, h = 0;
  GetMessageTextSize(w, h, text.c_str(), g_Font[1]);
  return shown.m_nKind == MSGKIND_TEXT && shown.m_lpSurface && w == shown.m_nWidth && h == shown.m_nHeight;
}

}  // namespace

void CmdGameWait(const cFlowContext& ctx) {
  cStage& stage = ctx.stage;
  const int frames = ctx.cmd.m_pCmd->Param(0) * kFramesPerTenth;
  MessageSettings timer;
  timer.bFixed = 1;
  timer.nDispMode = MSGDISP_TIME;
  timer.nTime = frames;
  timer.bHalt = 1;
  // The timer message lasts as long as the wait below, both taking the same frame count: a
  // parameter of 20 gives 120 frames.
  const cMessage& shown = stage.Messages().emplace_back(stage, MSGKIND_TIMER, nullptr, timer);
  stage.RunWait(WAITMODE_GAME, 0, frames, 1, false);
  RemoveMessage(stage.Messages(), &shown);
}

void CmdMessage(const cFlowContext& ctx, int waiting) {
  cStage& stage = ctx.stage;
  if (stage.CloseDecided()) return;
  const cFlowCmd& cmd = *ctx.cmd.m_pCmd;
  MessageList& list = stage.Messages();
  // end() means there is no message to replace, and it is also the position where a new one is
  // appended.
  auto found = list.end();
  if (cmd.Param(MSGP_HAS_ID)) {
    const int id = cmd.Param(MSGP_ID);
    found =
        std::find_if(list.begin(), list.end(), [id](const cMessage& m) { return m.m_bHasId && m.m_nMessageId == id; });
  }
  // Handled before any settings are built: a removal shows nothing, and without a matching ID it
  // does nothing.
  if (cmd.Param(MSGP_REMOVE)) {
    if (found != list.end()) list.erase(found);
    return;
  }
  const MessageSettings settings = SettingsOf(ctx, cmd, waiting);
  cMessage* shown = nullptr;
  // With an equal size the existing message is reset in place and keeps its position in the list.
  if (found != list.end() && SameSize(stage, cmd, *found)) {
    found->Reset(MSGKIND_TEXT, cmd.m_strText.c_str(), settings);
    shown = &*found;
  } else {
    // A message of another size takes the place of the one it replaces.
    shown = &*list.emplace(found, stage, MSGKIND_TEXT, cmd.m_strText.c_str(), settings);
    // The new message was inserted directly before the old one, so erasing the old one now leaves
    // the replacement at the same place in the order. The insertion does not invalidate `found`.
    if (found != list.end()) list.erase(found);
  }
  // Without a halt the message stays in the list and the flow goes on at once.
  if (!settings.bHalt) return;
  if (settings.nDispMode == MSGDISP_KEY) {
    // A message directly following a key message stays silent.
    if (!waiting) PlaySystemSe(SE_MESSAGE);
    stage.RunWait(WAITMODE_MESSAGE, 1, 0, waiting, true);
  } else if (settings.nDispMode == MSGDISP_TIME) {
    stage.RunWait(WAITMODE_MESSAGE, 0, settings.nTime, waiting, true);
  } else {
    // A message shown until the stage ends has no end to wait for: it does not halt play.
    return;
  }
  // Reached only after a halt. The list is searched again because the message may have left it
  // during the wait.
  RemoveMessage(list, shown);
}

// Outside a flow there is no preceding key message to follow, so waiting is 0.
void CmdMessage(const cFlowContext& ctx) { CmdMessage(ctx, ctx.flow ? ctx.flow->m_bWaiting : 0); }

// "ショット", "ソード" and the three summons: the gated start sound, then the firing once per tenth of a second (a sword once per command).
#include "flow/commands/CmdShot.h"

#include "data/flows/CmdType.h"
#include "data/flows/EdShot.h"
#include "data/flows/FlowCmd.h"
#include "data/records/Database.h"
#include "data/records/SwordTypeData.h"
#include "flow/commands/TenthRhythm.h"
#include "flow/shots/ShotFire.h"
#include "shell/Checked.h"
#include "sound/PlaySe.h"
#include "stage/Stage.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/shots/Shot.h"
#include "stage/shots/ShotList.h"

namespace {

// The command's start sound; with its option set only while the character is on screen.
void PlayStartSound(const cCharaBase& chara, const cCmdRun& run) {
  if (!run.m_pCmd->m_cCmdOption || chara.m_bOnScreen) PlayUserSe(run.m_pCmd->m_sSound);
}

// A command without its shot part has nothing to fire.
cEdShot* ShotPart(const cCmdRun& run) { return run.m_pCmd ? run.m_pCmd->m_pEdShot.get() : nullptr; }

using SummonFire = void (*)(cCharaBase&, const cFlowRun*, cCmdRun&, cEdShot&);

void Summon(const cFlowContext& ctx, SummonFire fire) {
  cEdShot* record = ShotPart(ctx.cmd);
  if (!record || !ActsThisTenth(ctx)) return;
  PlayStartSound(ctx.chara, ctx.cmd);
  fire(ctx.chara, ctx.flow, ctx.cmd, *record);
}

}  // namespace

void CmdShot(const cFlowContext& ctx) {
  cCharaBase& chara = ctx.chara;
  cCmdRun& run = ctx.cmd;
  cEdShot* record = ShotPart(run);
  if (!record || !chara.m_lpStage || !ActsThisTenth(ctx)) return;
  PlayStartSound(chara, run);
  cShotList list(*chara.m_lpStage);
  FireShot(list, chara, ctx.flow, run, *record);
}

void CmdSword(const cFlowContext& ctx) {
  cCharaBase& chara = ctx.chara;
  cCmdRun& run = ctx.cmd;
  cEdShot* record = ShotPart(run);
  // One sword however long the command lasts: the first step only.
  if (!record || !chara.m_lpStage || run.m_nTick != 0) return;
  run.m_nTick = 1;
  PlayStartSound(chara, run);
  const cSwordTypeData& type = CheckedAt(g_Database.m_vecSwordType, record->m_cMoveKind);
  const cSwordTypeEntry& first = CheckedAt(type.m_vecEntry, 0);
  // The spawn carries only the first entry's size: the set-up places a sword by its owner.
  ShotSpawn spawn;
  spawn.m_nW = first.m_nWidth;
  spawn.m_nH = first.m_nHeight;
  cShot sword;
  sword.SetFromEdShot(chara.m_lpStage->Ids().m_nNextShotId, chara, CMD_SWORD, *record, spawn);
  cShot& added = cShotList(*chara.m_lpStage).Add(sword);
  ++chara.m_lpStage->Ids().m_nNextShotId;
  added.m_lpTarget = nullptr;
  added.EnterRefs();
}

void CmdSummonBlock(const cFlowContext& ctx) { Summon(ctx, FireSummonBlock); }
void CmdSummonChara(const cFlowContext& ctx) { Summon(ctx, FireSummonChara); }
void CmdSummonItem(const cFlowContext& ctx) { Summon(ctx, FireSummonItem); }

// Starting a character's flows on a trigger: the trigger, try, group and ID rules, the start and key conditions.
#include <cstdint>

#include "data/flows/Flow.h"
#include "data/flows/FlowEnums.h"
#include "data/system/SystemData.h"
#include "flow/FlowInterpreter.h"
#include "flow/conditions/KeyCondCheck.h"
#include "flow/runs/FlowList.h"
#include "flow/runs/FlowRun.h"
#include "shell/Checked.h"
#include "stage/Stage.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/Player.h"
#include "stage/objects/chara/Targets.h"

namespace {

bool GroupTaken(const cCharaBase& chara, int group) {
  return CheckedAt(chara.m_vecGroupBusy, group) || CheckedAt(chara.m_vecGroupStarted, group);
}

}  // namespace

void cFlowInterpreter::RunTrigger(cCharaBase& chara, int trigger, cCharaBase* other, int flowId) const {
  // The older data versions' try rules: once per frame before anything else, tried at every
  // step, or marked tried before the conditions instead of at the start.
  const bool oncePerFrame = g_SystemData.FlowTryOncePerFrame();
  const bool everyStep = g_SystemData.FlowTryEveryStep();
  const bool triedBeforeCond = g_SystemData.FlowTriedBeforeCond();

  for (std::size_t i = 0, next = 1; i < chara.m_vecFlowRun.size(); i = next, next = i + 1) {
    cFlowRun& run = chara.m_vecFlowRun[i];
    if (!run.m_pFlow) continue;
    const cFlow& flow = *run.m_pFlow;
    if (flow.m_cTrigger != trigger) continue;
    if (oncePerFrame && !everyStep) {
      if (run.m_bTriedThisFrame) continue;
      run.m_bTriedThisFrame = 1;
    }
    if (run.m_bRunning || run.m_bPaused || run.m_bStopped || run.m_bStartedThisFrame) continue;
    if (trigger == TRIGGER_ALWAYS && flow.m_cGroup != 0 && GroupTaken(chara, flow.m_cGroup)) continue;
    if (flowId > 0 && flow.m_cFlowId != flowId) continue;
    if (!oncePerFrame && !everyStep) {
      if (run.m_bTriedThisFrame) continue;
      if (triedBeforeCond) run.m_bTriedThisFrame = 1;
    }
    if (flow.m_bOtherIsTarget && other) {
      // The other party is the flow's target while its conditions are tested; a flow that does
      // not start leaves the slot as it was.
      const int slot = flow.m_cTargetSlot;
      cCharaBase* const kept = CheckedAt(chara.m_vecTarget, slot);
      SetTarget(chara, slot, other, 1);
      if (!CheckFlowCond(run, chara) || !CheckFlowKeyConds(chara, run)) {
        SetTarget(chara, slot, kept, 1);
        continue;
      }
    } else if (!CheckFlowCond(run, chara) || !CheckFlowKeyConds(chara, run)) {
      continue;
    }
    if (!triedBeforeCond) run.m_bTriedThisFrame = 1;
    const cInput* input =
        chara.m_lpStage->Session().InputRecord(chara.m_nOperation == 0 ? chara.m_CharaData.m_cPlayerNo : 0);
    run.m_nStartDir = input ? GetInputDirIndex(*input) : 0;
    int live = -1;
    CallFlowRun(
        chara, i, *this,
        [](cFlowRun& started, const cFlowInterpreter& flows, cCharaBase& owner) {
          StartFlowRun(started, flows, owner);
          return 0;
        },
        &live);
    // A flow of the stage start runs its commands inside Start, and they may change the flows.
    next = live >= 0 ? static_cast<std::size_t>(live) + 1 : i;
  }
}

int CheckFlowKeyConds(cCharaBase& chara, cFlowRun& run) {
  if (run.m_vecKeyCond.empty()) return 1;
  const cFlow& flow = *run.m_pFlow;
  const cPlayer* hero = chara.m_lpStage->Hero();
  const cInput* input = hero ? hero->m_lpInput : nullptr;
  // The tolerance byte counts frames, 0 to 255.
  const KeySeqRules rules{static_cast<std::uint8_t>(flow.m_cKeyTolerance), flow.m_bKeyContinuous != 0,
                          run.m_bKeyResult != 0, g_SystemData.KeySeqAllowOverlap()};
  const auto match = [&] { return input ? MatchKeySequence(*input, run.m_vecKeyCond, chara.m_nDir == 0, rules) : 0; };
  if (flow.m_bKeyContinuous) {
    const int result = match();
    run.m_bKeyResult = result != 0;
    return result;
  }
  run.m_bKeyResult = 0;
  int result = match();
  if (!result) {
    run.m_bKeyLatch = 0;
    return 0;
  }
  if (run.m_bKeyLatch) {
    // The keys are still held from an earlier match: no new start, and the group stays taken for
    // this update.
    result = 0;
    if (flow.m_cTrigger == TRIGGER_ALWAYS && flow.m_cGroup != 0) {
      CheckedAt(chara.m_vecGroupBusy, flow.m_cGroup) = 1;
      CheckedAt(chara.m_vecGroupEnded, flow.m_cGroup) = 1;
      chara.m_bGroupEnded = 1;
    }
  }
  run.m_bKeyLatch = 1;
  return result;
}

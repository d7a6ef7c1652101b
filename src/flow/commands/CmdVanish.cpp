// "消滅": the kill of characters and the removal of shots by group, by ownership and down the line of summons.
#include "flow/commands/CmdVanish.h"

#include <cstddef>
#include <vector>

#include "data/flows/FlowCmd.h"
#include "flow/commands/CmdStatus.h"
#include "stage/Stage.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/shots/Shot.h"
#include "stage/shots/ShotList.h"

namespace {

constexpr int kVanishOwnerRef = 4;  // ShotRef kind of the shots a character owns

bool VanishInRange(const cMover& object, int range) {
  return object.m_bExist && (range != VANISHRANGE_ON_SCREEN || object.m_bOnScreen);
}

void VanishGroupCharas(cCharaBase& runner, int group, int range) {
  if (group < 0 || group >= cStage::kGroups) return;
  for (cCharaBase* c : runner.m_lpStage->CharasByGroup()[static_cast<std::size_t>(group)])
    if (c && VanishInRange(*c, range)) KillByCommand(*c, runner);
}

// Takes the shot out of play, or only flags it while the hit passes walk the shots.
void VanishShot(cStage& stage, cShot& shot) {
  if (stage.StepFlags().m_bInHitCheck)
    shot.m_bRemove = 1;
  else
    cShotList(stage).Remove(shot);
}

void VanishGroupShots(cStage& stage, int group, int range) {
  if (group < 0 || group >= cStage::kGroups) return;
  // Taken before the walk: a removal takes the shot out of the group's list.
  const ShotGroup& list = stage.ShotsByGroup()[static_cast<std::size_t>(group)];
  const std::vector<cShot*> shots(list.begin(), list.end());
  for (cShot* shot : shots)
    if (shot && VanishInRange(*shot, range)) VanishShot(stage, *shot);
}

// One character of the walk down the summons, and how far through its back-references it is.
struct VanishDescent {
  cCharaBase* lpChara;
  std::size_t nNext;
};

}  // namespace

void RemoveOwnShots(cCharaBase& c) {
  cStage& stage = *c.m_lpStage;
  std::vector<ShotRef>& refs = c.m_vecShotRef;
  for (std::size_t i = 0; i < refs.size();) {
    const ShotRef ref = refs[i];
    if (ref.nKind != kVanishOwnerRef || !ref.lpShot || !ref.lpShot->m_bExist) {
      ++i;
      continue;
    }
    const std::size_t before = refs.size();
    VanishShot(stage, *ref.lpShot);
    // A removal took the shot's entry out of the list and moved another into its place.
    i = refs.size() != before ? 0 : i + 1;
  }
}

void RemoveChildren(cCharaBase& c, const cCharaBase& runner, bool withShots) {
  // Walked with a stack of its own: a chain of summons a thousand deep must not run the thread's
  // stack out. Each child goes after everything below it, as a recursion would take them.
  std::vector<VanishDescent> path{{&c, 0}};
  while (!path.empty()) {
    VanishDescent& top = path.back();
    const std::vector<CharaRef>& refs = top.lpChara->m_vecRefBy;
    if (top.nNext >= refs.size()) {
      cCharaBase* done = top.lpChara;
      path.pop_back();
      if (!path.empty()) KillByCommand(*done, runner);
      continue;
    }
    const CharaRef ref = refs[top.nNext++];
    if (ref.nSlot != cCharaBase::kParentSlot || !ref.lpChara || !ref.lpChara->m_bExist) continue;
    if (withShots) RemoveOwnShots(*ref.lpChara);
    // The summons below the last level taken are left where they are.
    if (path.size() > static_cast<std::size_t>(kMaxVanishDepth))
      KillByCommand(*ref.lpChara, runner);
    else
      path.push_back({ref.lpChara, 0});
  }
}

void CmdVanish(cCharaBase& chara, const cFlowCmd& cmd) {
  const int group = cmd.Param(1), range = cmd.Param(2);
  switch (cmd.Param(0)) {
    case VANISH_CHARAS: VanishGroupCharas(chara, group, range); break;
    case VANISH_SHOTS: VanishGroupShots(*chara.m_lpStage, group, range); break;
    case VANISH_CHILDREN: RemoveChildren(chara, chara, false); break;
    case VANISH_OWN_SHOTS: RemoveOwnShots(chara); break;
    case VANISH_OWN_SHOTS_AND_DESCENDANTS:
      RemoveOwnShots(chara);
      RemoveChildren(chara, chara, true);
      break;
    case VANISH_DESCENDANTS_WITH_SHOTS: RemoveChildren(chara, chara, true); break;
    default: break;
  }
}

void CmdVanish(const cFlowContext& ctx) { CmdVanish(ctx.chara, *ctx.cmd.m_pCmd); }

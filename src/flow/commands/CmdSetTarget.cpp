// "ターゲットの設定": the hero, the character itself, the nearest or first character passing the filters, its parent, its children or its own targets, into a target slot.
#include "flow/commands/CmdSetTarget.h"

#include <cstddef>

#include "data/flows/FlowCmd.h"
#include "stage/Stage.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/Targets.h"

namespace {

// Finds one character by the command's rule and puts it into a target slot of the running
// character. The handler unpacks the context, the second CmdSetTarget checks what a miss should
// do, and FindTargetCandidate picks the rule. The rules that filter share one CharaFilter built
// from the parameters; the others read the answer straight from the character or its stage. A null
// result means nothing was found and travels back unchanged to SetTarget, which is told by a flag
// whether to empty the slot.
CharaFilter TargetFilter(const cCharaBase& chara, const cFlowCmd& cmd) {
  CharaFilter f;
  // The ID test compares the character ID: the lists searched are already those of the groups.
  f.bCharaIdTest = cmd.Param(STP_TEST_ID);
  f.nCharaId = cmd.Param(STP_ID);
  f.bVarTest = cmd.Param(STP_TEST_VAR);
  f.nVar = cmd.Param(STP_VAR);
  f.nValue = cmd.Param(STP_VAR_VALUE);
  f.nCompare = cmd.Param(STP_VAR_COMPARE);
  f.bExcludeSelf = cmd.Param(STP_EXCLUDE_SELF);
  f.bExcludeInvincible1 = cmd.Param(STP_EXCLUDE_INVINCIBLE1);
  f.bExcludeInvincible2 = cmd.Param(STP_EXCLUDE_INVINCIBLE2);
  f.bExcludeBlockChara = cmd.Param(STP_EXCLUDE_BLOCK_CHARA);
  f.nOwnId = chara.m_nId;
  return f;
}

// The list of a group; a group no stage has gives none.
const CharaPtrList* TargetGroupList(const cStage& stage, int group) {
  // The range is tested before the cast, since a negative group would turn into a huge index.
  // Callers take the null as "no candidate" and do not fall back to other groups.
  return group >= 0 && group < cStage::kGroups ? &stage.CharasByGroup()[static_cast<std::size_t>(group)] : nullptr;
}

cCharaBase* FindNearestTarget(cCharaBase& chara, const cFlowCmd& cmd, const CharaFilter& filter) {
  const cStage& stage = *chara.m_lpStage;
  // Distances are measured from the centre of the searching character's cell.
  const int x = chara.CellCentreX(), y = chara.CellCentreY(), mode = cmd.Param(STP_RANGE);
  if (!cmd.Param(STP_ANY_GROUP)) {
    const CharaPtrList* list = TargetGroupList(stage, cmd.Param(STP_GROUP));
    return list ? cMover::FindNearestCharaEx(x, y, *list, mode, filter) : nullptr;
  }
  // The nearest of each group, then the nearest of those.
  CharaPtrList candidates;
  // Each group adds at most one candidate, so the last search compares only group winners. If two
  // groups have a match, it chooses between two characters, with the same range mode and filter.
  for (const CharaPtrList& list : stage.CharasByGroup())
    if (!list.empty())
      if (cCharaBase* c = cMover::FindNearestCharaEx(x, y, list, mode, filter)) candidates.push_back(c);
  return cMover::FindNearestCharaEx(x, y, candidates, mode, filter);
}

cCharaBase* FindFirstTarget(const cCharaBase& chara, const cFlowCmd& cmd, const CharaFilter& filter) {
  const cStage& stage = *chara.m_lpStage;
  if (!cmd.Param(STP_ANY_GROUP)) {
    const CharaPtrList* list = TargetGroupList(stage, cmd.Param(STP_GROUP));
    return list ? cMover::FindChara(*list, filter) : nullptr;
  }
  // Groups are tried in index order and the first match ends the search, so distance plays no part
  // here.
  for (const CharaPtrList& list : stage.CharasByGroup())
    if (cCharaBase* c = cMover::FindChara(list, filter)) return c;
  return nullptr;
}

// The character that chara summoned last: its last back-reference that is a parent link.
cCharaBase* LastSummoned(const cCharaBase& chara) {
  // Walks from the newest end and passes over references held through other slots. With A and B
  // linked as children and then C merely targeting chara, C is skipped and B is returned.
  for (auto it = chara.m_vecRefBy.rbegin(); it != chara.m_vecRefBy.rend(); ++it)
    if (it->nSlot == cCharaBase::kParentSlot) return it->lpChara;
  return nullptr;
}

cCharaBase* FindSummoned(const cCharaBase& chara, const cFlowCmd& cmd, const CharaFilter& filter) {
  // The references are copied as character and slot pairs in their stored order, the form
  // FindCharaById takes; the parent slot passed with them narrows the search to summoned
  // characters.
  CharaIdPairs pairs;
  pairs.reserve(chara.m_vecRefBy.size());
  for (const CharaRef& ref : chara.m_vecRefBy) pairs.emplace_back(ref.lpChara, ref.nSlot);
  return cMover::FindCharaById(pairs, cCharaBase::kParentSlot, cmd.Param(STP_GROUP), cmd.Param(STP_ANY_GROUP), filter);
}

}  // namespace

cCharaBase* FindTargetCandidate(cCharaBase& chara, const cFlowCmd& cmd) {
  const int kind = cmd.Param(STP_KIND);
  switch (kind) {
    case TARGETKIND_HERO: return chara.m_lpStage->Hero();
    case TARGETKIND_SELF: return &chara;
    case TARGETKIND_NEAREST: return FindNearestTarget(chara, cmd, TargetFilter(chara, cmd));
    case TARGETKIND_BY_FILTER: return FindFirstTarget(chara, cmd, TargetFilter(chara, cmd));
    case TARGETKIND_PARENT: return chara.m_lpParent;
    case TARGETKIND_LAST_CHILD: return LastSummoned(chara);
    case TARGETKIND_CHILD_BY_FILTER: return FindSummoned(chara, cmd, TargetFilter(chara, cmd));
    default: break;
  }
  // Kinds 7 to 10 stand for slots 0 to 3, so kind 9 reads slot 2. A slot beyond the end of the
  // target list counts as nothing found.
  if (kind >= TARGETKIND_OWN_TARGET1 && kind <= TARGETKIND_OWN_TARGET4) {
    const std::size_t slot = static_cast<std::size_t>(kind - TARGETKIND_OWN_TARGET1);
    return slot < chara.m_vecTarget.size() ? chara.m_vecTarget[slot] : nullptr;
  }
  return nullptr;
}

void CmdSetTarget(cCharaBase& chara, const cFlowCmd& cmd) {
  const int notFound = cmd.Param(STP_NOT_FOUND);
  // An unknown miss mode ends the command before any search, so the slot stays as it was even if a
  // character would have been found.
  if (notFound != TARGETMISS_EMPTY && notFound != TARGETMISS_KEEP) return;
  SetTarget(chara, cmd.Param(STP_SLOT), FindTargetCandidate(chara, cmd), notFound == TARGETMISS_EMPTY ? 1 : 0);
}

void CmdSetTarget(const cFlowContext& ctx) { CmdSetTarget(ctx.chara, *ctx.cmd.m_pCmd); }

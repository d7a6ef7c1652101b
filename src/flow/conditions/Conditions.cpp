// Condition lists and their four owners: map cells, characters, items and flow runs, each with its latch.
#include "flow/conditions/Conditions.h"

#include <cstdint>
#include <functional>

#include "data/flows/Cond.h"
#include "data/flows/Flow.h"
#include "data/flows/FlowEnums.h"
#include "data/records/BlockData.h"
#include "data/user/SaveData.h"
#include "flow/FlowInterpreter.h"
#include "flow/code/StatusOps.h"
#include "flow/code/StatusValue.h"
#include "flow/conditions/CharaConds.h"
#include "shell/Checked.h"
#include "stage/Stage.h"
#include "stage/objects/Item.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"

namespace {

// An owner's list: empty holds; a set latch holds while the latch option is on; a list that
// holds sets the latch whatever the option.
template <class Latch>
bool CheckOwner(cStage& scene, std::vector<cCond>& list, int mode, int latchOption, Latch& latch, cCharaBase* chara) {
  // An empty list returns before the latch is touched, so it never sets one.
  if (list.empty()) return true;
  // Comes before the test so that a latched owner keeps holding after its conditions turn false.
  // With the option off the latch is ignored and the list is tested on each call.
  if (latchOption && latch) return true;
  if (!CheckCondList(scene, list, mode, chara)) return false;
  latch = 1;
  return true;
}

// The cell of the live map a block record is, or null for a block outside it.
cMapBlock* MapCellOf(std::vector<cMapBlock>& map, cBlockData& block) {
  if (map.empty()) return nullptr;
  // Addresses are compared as integers because the block may lie outside the array, where ordering
  // raw pointers gives no dependable answer.
  const auto first = reinterpret_cast<std::uintptr_t>(static_cast<cBlockData*>(map.data()));
  const auto at = reinterpret_cast<std::uintptr_t>(&block);
  if (at < first) return nullptr;
  // The division rounds down, so an address inside a cell also gets an index. With cells of 100
  // bytes, an offset of 250 gives index 2, whose block starts at 200, and the comparison below
  // refuses it.
  const std::size_t index = (at - first) / sizeof(cMapBlock);
  if (index >= map.size() || static_cast<cBlockData*>(&map[index]) != &block) return nullptr;
  return &map[index];
}

}  // namespace

bool CheckCond(cStage& stage, cCond& cond, cCharaBase* chara) {
  switch (cond.m_cKind) {
    case COND_COMMON_VAR:
      return CompareByKind(CheckedAt(stage.PlayData().m_CommonVar, cond.m_sVarIndex), cond.m_nConst, cond.m_cCompare);
    case COND_STAGE_VAR:
      return CompareByKind(CheckedAt(stage.StageVars(), cond.m_sVarIndex), cond.m_nConst, cond.m_cCompare);
    case COND_CHARA_VAR:
      // The null test must come first, since the variables are read through the character. Without
      // one the condition fails.
      return chara && CompareByKind(CheckedAt(chara->m_vecVar, cond.m_sVarIndex), cond.m_nConst, cond.m_cCompare);
    case COND_STATUS: return chara && GetStatusValue(cond, *chara);
    case COND_STATUS2: return chara && CheckStatusCond2(*chara, cond);
    case COND_STATUS3: return chara && CheckStatusCond3(*chara, cond);
    case COND_DISTANCE: return chara && CheckDistanceCond(*chara, cond);
    // An unknown kind fails, which sinks a list joined by all but is merely passed over in one
    // joined by any.
    default: return false;
  }
}

bool CheckCondList(cStage& stage, std::vector<cCond>& list, int mode, cCharaBase* chara) {
  if (mode == CONDJOIN_ALL) {
    for (cCond& cond : list)
      if (!CheckCond(stage, cond, chara)) return false;
    return true;
  }
  if (mode == CONDJOIN_ANY) {
    for (cCond& cond : list)
      if (CheckCond(stage, cond, chara)) return true;
  }
  // Reached when no condition of an any-joined list held, or when the mode is neither of the two.
  return false;
}

bool CheckBlockCond(cStage& stage, cMapBlock& cell) {
  return CheckOwner(stage, cell.m_vecCond, cell.m_cCondMode, cell.m_cCondLatch, cell.m_bCondMet, stage.Hero());
}

bool CheckCharaCond(cStage& stage, cChara& chara) {
  cCharaData& data = chara.m_CharaData;
  return CheckOwner(stage, data.m_vecCond, data.m_cCondMode, data.m_cCondLatch, chara.m_bCondLatched, &chara);
}

bool CheckItemCond(cStage& stage, cItem& item) {
  cItemData& data = item.m_ItemData;
  return CheckOwner(stage, data.m_vecCond, data.m_cCondMode, data.m_cCondLatch, item.m_bCondLatched, stage.Hero());
}

bool CheckFlowCond(cStage& stage, cFlowRun& run, cCharaBase& chara) {
  // A run without a flow fails, unlike a flow whose list is empty.
  if (!run.m_pFlow) return false;
  cFlow& flow = *run.m_pFlow;
  // The option belongs to the flow but the latch to the run, so two runs of one flow latch
  // separately.
  return CheckOwner(stage, flow.m_vecCond, flow.m_cCondJoin, flow.m_bLatch, run.m_bCondLatched, &chara);
}

bool cFlowInterpreter::CheckFlowCond(cFlowRun& run, cCharaBase& chara) const {
  // The leading :: is needed: the member's own name hides the free function here.
  return chara.m_lpStage && ::CheckFlowCond(*chara.m_lpStage, run, chara);
}

bool cFlowInterpreter::BlockAppears(cStage& stage, cBlockData& block) const {
  if (block.m_vecCond.empty()) return true;
  // Going through the cell uses its own latch, so a result that held is remembered between calls.
  if (cMapBlock* cell = MapCellOf(stage.MapBlocks(), block)) return CheckBlockCond(stage, *cell);
  // A block outside the map has no latch of its own.
  std::int8_t latch = 0;
  // Option 0 and a latch discarded on return mean this block is tested afresh on each call.
  return CheckOwner(stage, block.m_vecCond, block.m_cCondMode, 0, latch, stage.Hero());
}

bool cFlowInterpreter::CharaAppears(cStage& stage, cChara& chara) const { return CheckCharaCond(stage, chara); }

bool cFlowInterpreter::ItemAppears(cStage& stage, cItem& item) const { return CheckItemCond(stage, item); }

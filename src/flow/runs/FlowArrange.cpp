// Applying an arrangement: the operand, the range, the operation, and the check that a changed
// database or palette index still names a record.
#include "flow/runs/FlowArrange.h"

#include <cstdint>
#include <list>
#include <optional>
#include <vector>

#include "data/flows/EdShot.h"
#include "data/flows/FlowCmd.h"
#include "data/flows/FlowRefs.h"
#include "data/flows/ShotParamTable.h"
#include "data/records/Database.h"
#include "data/user/SaveData.h"
#include "flow/code/StatusOps.h"
#include "flow/runs/CmdParamTable.h"
#include "shell/Checked.h"
#include "stage/Stage.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/objects/chara/Player.h"

namespace {

enum ArrangeSlot { ARR_TYPE, ARR_INDEX, ARR_OP, ARR_SOURCE, ARR_VAR };
enum OperandSource { SOURCE_COMMON, SOURCE_STAGE, SOURCE_CHARA };

// The variable the arrangement takes its operand from; none for an index outside its list (the
// common and stage variables are numbered from 1) or an unknown source.
std::optional<int> Operand(const cArrange& a, const cCharaBase& chara) {
  const long long index = a.m_nParam[ARR_VAR];
  const auto in = [index](std::size_t count, long long first) {
    return index >= first && index < static_cast<long long>(count);
  };
  const auto at = [index](const auto& list) { return static_cast<int>(list[static_cast<std::size_t>(index)]); };
  switch (a.m_nParam[ARR_SOURCE]) {
    case SOURCE_COMMON:
      if (chara.m_lpStage && in(chara.m_lpStage->PlayData().m_CommonVar.size(), 1))
        return at(chara.m_lpStage->PlayData().m_CommonVar);
      return std::nullopt;
    case SOURCE_STAGE:
      if (chara.m_lpStage && in(chara.m_lpStage->StageVars().size(), 1)) return at(chara.m_lpStage->StageVars());
      return std::nullopt;
    case SOURCE_CHARA:
      if (in(chara.m_vecVar.size(), 0)) return at(chara.m_vecVar);
      return std::nullopt;
    default: return std::nullopt;
  }
}

// The shot and summon types take the range of a formation or movement value from the tables of
// the command's formation and movement kind; none for a kind outside them.
std::optional<std::pair<int, int>> Range(int type, int index, const CmdParamDesc& desc, const cFlowCmd& cmd) {
  int formFirst = -1;
  switch (type) {
    case CMD_SHOT: formFirst = 2; break;
    case CMD_SUMMON_BLOCK: formFirst = 1; break;
    case CMD_SUMMON_CHARA: formFirst = 3; break;
    case CMD_SUMMON_ITEM: formFirst = 2; break;
    default: return std::pair{desc.m_nMin, desc.m_nMax};
  }
  const auto slotOf = [index](int first) {
    return index >= first && index < first + SHOT_PARAM_SLOTS ? index - first : -1;
  };
  const int formSlot = slotOf(formFirst), moveSlot = type == CMD_SHOT ? slotOf(16) : -1;
  if (formSlot < 0 && moveSlot < 0) return std::pair{desc.m_nMin, desc.m_nMax};
  const cEdShot* shot = cmd.m_pEdShot.get();
  if (!shot) return std::nullopt;
  const int kind = formSlot >= 0 ? shot->m_cFormation : shot->m_cMoveKind;
  const int kinds = formSlot >= 0 ? SHOT_FORM_COUNT : SHOT_MOVE_COUNT;
  if (kind < 0 || kind >= kinds) return std::nullopt;
  const cParamDesc& p = formSlot >= 0
                            ? g_ShotFormParamTable[static_cast<std::size_t>(kind * SHOT_PARAM_SLOTS + formSlot)]
                            : g_ShotMoveParamTable[static_cast<std::size_t>(kind * SHOT_PARAM_SLOTS + moveSlot)];
  return std::pair{static_cast<int>(p.m_sMin), static_cast<int>(p.m_sMax)};
}

// Below the count of its list, compared unsigned so that a negative value fails too.
bool Names(int value, std::size_t count) { return static_cast<std::uint32_t>(value) < count; }

// The number of records of the list a palette item reference of a shot or sword indexes: its
// palette is 1 common, 2 stage; none for 0.
std::optional<std::size_t> ShotItems(const cFlowCmd& cmd) {
  const cEdShot* shot = cmd.m_pEdShot.get();
  if (!shot || (shot->m_cItemPalette != 1 && shot->m_cItemPalette != 2)) return std::nullopt;
  return FlowPaletteCount(shot->m_cItemPalette - 1, FlowPalList::Item);
}
// The palette list a summon or get-item index names (palette 0 common, 1 stage); none for
// another palette, whose index is written unchecked.
std::optional<std::size_t> PaletteList(int palette, FlowPalList list) {
  if (palette != FLOW_PALETTE_COMMON && palette != FLOW_PALETTE_STAGE) return std::nullopt;
  return FlowPaletteCount(palette, list);
}
std::optional<std::size_t> SummonList(const cFlowCmd& cmd, FlowPalList list) {
  const cEdShot* shot = cmd.m_pEdShot.get();
  if (!shot) return std::nullopt;
  return PaletteList(shot->m_cSummonPalette, list);
}

// The variables a status operation's variable operand names, by the command's own settings:
// `scope` selects a character (0) or a global variable (1 or 3 by the side), `global` common (0)
// or stage (1), and the two others must leave the character's own list meant.
std::optional<std::size_t> StatusVars(const cFlowCmd& cmd, const cCharaBase& chara, int scope, int globalScope,
                                      int global, int kind, int other) {
  if (cmd.Param(scope) == 0 && cmd.Param(kind) != 5 && cmd.Param(other) == 0) return chara.m_vecVar.size();
  if (cmd.Param(scope) != globalScope) return std::nullopt;
  if (cmd.Param(global) == 0 && chara.m_lpStage) return chara.m_lpStage->PlayData().m_CommonVar.size();
  if (cmd.Param(global) == 1 && chara.m_lpStage) return chara.m_lpStage->StageVars().size();
  return std::nullopt;
}

// The count of the list the changed parameter indexes, when it indexes one; none for a value
// written without a check.
struct IndexCheck {
  bool checked = false;
  std::size_t count = 0;
};
IndexCheck ListOf(int type, int index, const cFlowCmd& cmd, const cCharaBase& chara) {
  const auto list = [](std::optional<std::size_t> n) { return n ? IndexCheck{true, *n} : IndexCheck{}; };
  const auto database = [](std::size_t n) { return IndexCheck{true, n}; };
  const std::size_t sounds = g_Database.m_vecSound.size(), effects = g_Database.m_vecEffect.size();
  switch (type * 100 + index) {
    case CMD_TURN * 100:
    case CMD_JUMP * 100:
    case CMD_PLAY_SOUND * 100:
    case CMD_SHOT * 100 + 14:
    case CMD_SWORD * 100 + 6:
    case CMD_SUMMON_BLOCK * 100 + 7:
    case CMD_SUMMON_CHARA * 100 + 9:
    case CMD_SUMMON_ITEM * 100 + 8: return database(sounds);
    case CMD_SHOT * 100 + 30:
    case CMD_SWORD * 100 + 4:
    case CMD_PLAY_EFFECT * 100: return database(effects);
    case CMD_SHOT * 100 + 31:
    case CMD_SWORD * 100 + 5: return database(ShotItems(cmd).value_or(0));  // no palette: never written
    case CMD_SUMMON_BLOCK * 100: return list(SummonList(cmd, FlowPalList::Block));
    case CMD_SUMMON_CHARA * 100: return list(SummonList(cmd, FlowPalList::Chara));
    case CMD_SUMMON_ITEM * 100: return list(SummonList(cmd, FlowPalList::Item));
    case CMD_STATUS_OPERATION * 100: return list(StatusVars(cmd, chara, 0, 1, 1, 3, 4));
    case CMD_STATUS_OPERATION * 100 + 4: return list(StatusVars(cmd, chara, 6, 3, 10, 12, 13));
    case CMD_GET_ITEM * 100: return list(PaletteList(cmd.Param(0), FlowPalList::Item));
    case CMD_CHANGE_GRAPHIC * 100:
      // Graphics other than the exchange pictures are numbered below 120.
      return database(cmd.Param(0) == 4 ? g_Database.m_vecBmpCharaExc.size() : 120);
    case CMD_PLAY_CHARA_EFFECT * 100: return database(g_Database.m_vecCharaEffect.size());
    case CMD_PLAY_SCREEN_EFFECT * 100: return database(g_Database.m_vecScrEffect.size());
    case CMD_SHOW_PICTURE * 100: return database(g_Database.m_vecPicture.size());
    case CMD_PLAY_BGM * 100: return database(g_Database.m_vecBgm.size());
    default: return {};
  }
}

}  // namespace

void ApplyArrange(cFlowCmd& cmd, const cArrange& a, cCharaBase& chara) {
  // An item command of a kind that stands for no command type (none, flow change) takes none.
  const int type = cmd.EffectiveType();
  if (a.m_nParam[ARR_TYPE] != type || type < 0 || type >= CMD_TYPE_COUNT) return;
  const std::vector<CmdParamDesc>& params = g_CmdParamTable[static_cast<std::size_t>(type)];
  if (params.empty()) return;
  const int index = a.m_nParam[ARR_INDEX];
  // An index past the type's list is a damaged command: the guarded access reports it.
  const CmdParamDesc* found = CheckedFind(params, index);
  if (!found) return;
  const CmdParamDesc& desc = *found;
  std::int32_t value = 0;
  if (!g_CmdParamGetters[static_cast<std::size_t>(type)](value, index, cmd)) return;
  const std::optional<int> operand = Operand(a, chara);
  const auto range = Range(type, index, desc, cmd);
  if (!operand || !range) return;
  CalcByOperator(value, *operand, a.m_nParam[ARR_OP], range->first, range->second);
  const IndexCheck check = ListOf(type, index, cmd, chara);
  if (check.checked && !Names(value, check.count)) return;
  g_CmdParamSetters[static_cast<std::size_t>(type)](value, index, cmd);
}

void ApplyFlowArranges(cFlowCmd& cmd, cCharaBase& chara, cFlowRun* flow) {
  if (!flow) return;
  for (const cArrange& a : flow->m_lstArrange) ApplyArrange(cmd, a, chara);
}

void ApplyCharaArranges(cFlowCmd& cmd, cPlayer& hero) {
  for (const cArrange& a : hero.m_lstArrange) ApplyArrange(cmd, a, hero);
}

void CmdArrange(const cFlowContext& ctx) {
  const cFlowCmd& cmd = *ctx.cmd.m_pCmd;
  std::list<cArrange>* queue = nullptr;
  if (cmd.m_cNumbering == CMDNUM_ITEM) {
    if (cPlayer* hero = ctx.stage.Hero()) queue = &hero->m_lstArrange;
  } else if (ctx.flow) {
    queue = &ctx.flow->m_lstArrange;
  }
  if (!queue) return;
  cArrange& a = queue->emplace_back();
  for (int i = 0; i < 5; ++i) a.m_nParam[i] = cmd.Param(i);
}

// "アイテムの取得".
#include "flow/commands/CmdGetItem.h"

#include <cstddef>
#include <vector>

#include "data/flows/FlowCmd.h"
#include "data/records/ItemData.h"
#include "data/records/PaletteData.h"
#include "data/stage/StageData.h"
#include "stage/Stage.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/objects/chara/Player.h"

namespace {

enum GetItemParam : long long { GETITEM_PALETTE = 0, GETITEM_INDEX = 1 };
enum GetItemPalette : int { GETITEM_COMMON = 0, GETITEM_STAGE = 1 };

// The named item definition; null for another palette value or an index outside the list.
cItemData* GetItemDefinition(const cFlowCmd& cmd, const cCharaBase& chara) {
  std::vector<cItemData>* list = nullptr;
  switch (cmd.Param(GETITEM_PALETTE)) {
    case GETITEM_COMMON: list = &g_CommonPalette.m_vecItem; break;
    case GETITEM_STAGE: list = &chara.StageData().m_Palette.m_vecItem; break;
    default: return nullptr;
  }
  const int index = cmd.Param(GETITEM_INDEX);
  return index >= 0 && static_cast<std::size_t>(index) < list->size() ? &(*list)[static_cast<std::size_t>(index)]
                                                                      : nullptr;
}

}  // namespace

void CmdGetItem(const cFlowContext& ctx) {
  cPlayer* hero = ctx.stage.Hero();
  cItemData* item = GetItemDefinition(*ctx.cmd.m_pCmd, ctx.chara);
  if (!hero || !item) return;
  // An item that does nothing must not take back a stage end that is already asked for.
  if (const int end = hero->RunCmdList(item->m_vecCmd)) ctx.stage.Outcome().m_nStageEnd = end;
}

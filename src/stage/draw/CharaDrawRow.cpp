// The sprite row a character's state shows, and the invincible tint.
#include <iterator>

#include "data/records/AnimeData.h"
#include "data/records/Database.h"
#include "data/system/SystemData.h"
#include "gfx/device/Device.h"
#include "gfx/effects/FlashColor.h"
#include "shell/Checked.h"
#include "stage/objects/chara/CharaBase.h"

int cCharaBase::GetDrawRow(CellRef* out) const {
  const cCharaData& data = m_CharaData;
  const cAnimeSetData& set = CheckedAt(g_Database.m_vecAnimeSet, data.m_sAnimeSet);
  int row = data.m_sGraphicRow;
  if (data.m_cFlying) row += set.m_nFlyRow;
  if (data.m_bBlockChara) row += set.m_nBlockCharaRow;
  if (!data.m_cInvincible) return row;
  row += set.m_nInvincibleRow;
  // m_bInvincibleTint is the option of the invincible flash. A colour outside the table has no tint.
  const int colour = data.m_cInvincibleTint;
  const bool inTable = colour > 0 && colour < static_cast<int>(std::size(g_FlashColorTable));
  if (lpDTCon && g_SystemData.m_bInvincibleTint && inTable) {
    out->bTint = 1;
    out->dwTintColor = g_FlashColorTable[colour].dwColor;
    out->dwTintOp = g_FlashColorTable[colour].dwColorOp;
  }
  return row;
}

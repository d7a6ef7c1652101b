// Blocks summoned into the live map by a command: put, erased or toggled cell by cell.
#include <algorithm>

#include "data/flows/EdShot.h"
#include "data/records/PaletteData.h"
#include "data/system/SystemData.h"
#include "shell/Checked.h"
#include "stage/Stage.h"
#include "stage/map/MapBlocks.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"

namespace {

// A block written into a cell starts with its condition latch unset.
void PutBlock(cMapBlock& cell, const cBlockData& block) {
  static_cast<cBlockData&>(cell) = block;
  cell.m_bCondMet = 0;
}

// Column or row of a summon position: the cell holding the point half a cell and half a pixel in.
int SummonCell(double pos) { return Trunc(pos + 16.5) >> cMover::kCellShift; }

}  // namespace

void cStage::SummonBlock(double x, double y, const cEdShot& record, const cBlockData& block) {
  const int column = SummonCell(x);
  const int row = SummonCell(y);
  // Column and row are checked each: a column past the end of its row must not stand for a
  // cell of the next row.
  const int index = MapCellIndex(column, row);
  cMapBlock* cell = FindMapCell(index);
  if (!cell) return;
  // m_bSummonLockAlways: the lock holds even while the block's appear conditions fail.
  const bool locked =
      g_SystemData.SummonLockAlways() ? cell->m_bProtected != 0 : BlockAppears(*cell) && cell->m_bProtected != 0;
  if (locked) return;

  auto summon = [&] {
    if (!record.m_cSummonOption1 && !record.m_cSummonOption2) {
      PutBlock(*cell, block);
      return;
    }
    const cMapBlock old = *cell;
    PutBlock(*cell, block);
    if (BlockOverlapsObjects(*cell, column, row, record)) *cell = old;
  };
  auto erase = [&] { PutBlock(*cell, CheckedAt(g_CommonPalette.m_vecBlock, 0)); };

  switch (record.m_cBlockMode) {
    case 0: summon(); break;
    case 1: erase(); break;
    case 2:
      if (std::find(m_StepFlags.m_vecSummonedCell.begin(), m_StepFlags.m_vecSummonedCell.end(), index) !=
          m_StepFlags.m_vecSummonedCell.end())
        break;
      // A cell holding a block that appears now is erased, any other gets the block.
      if (cell->m_sGraphic != 0 && BlockAppears(*cell))
        erase();
      else
        summon();
      m_StepFlags.m_vecSummonedCell.push_back(index);
      break;
    default: break;
  }
}

bool cStage::BlockOverlapsObjects(cBlockData& cell, int column, int row, const cEdShot& record) {
  const double left = column * 32.0;
  const double top = row * 32.0;
  const double right = left + 32 - 0.1;
  const double bottom = top + 32 - 0.1;
  // m_bOverlapAll: a flying character that passes through blocks counts as well.
  auto overlaps = [&](cCharaBase& chara) {
    if (BlockAttr(cell, chara.m_nBlockKind) == 0) return false;
    if (!g_SystemData.OverlapAll() && chara.m_bFly && chara.m_cFlyKind == 0) return false;
    return chara.IsRectOverlap(left, top, right, bottom) != 0;
  };
  for (cPlayer& player : m_vecPlayer) {
    if (player.m_bDead || !overlaps(player)) continue;
    player.m_nBlockOverlap = 2;
    if (record.m_cSummonOption1) return true;
  }
  for (cChara& chara : m_lstChara) {
    if (chara.m_bDead || !chara.m_bExist || !overlaps(chara)) continue;
    chara.m_nBlockOverlap = 2;
    if (record.m_cSummonOption2) return true;
  }
  return false;
}

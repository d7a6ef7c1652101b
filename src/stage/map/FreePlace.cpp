// Whether a character's place is free: the solid map cells under its corners and the block characters it touches.
#include "stage/Stage.h"
#include "stage/map/MapBlocks.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"

int cStage::ProbeCorners(int left, int top, int right, int bottom, int probeKind) {
  const int corners[] = {MapCellIndex(left, top), MapCellIndex(right, top), MapCellIndex(left, bottom),
                         MapCellIndex(right, bottom)};
  int chosen = corners[0];
  // Seeding with the first corner means a valid choice exists even when all four attributes are 0.
  int best = CellAttr(chosen, probeKind);
  for (int i = 1; i < 4; ++i) {
    const int attr = CellAttr(corners[i], probeKind);
    // Strictly greater, so a tie keeps the earlier corner: attributes 0, 2, 2, 1 choose the top
    // right.
    if (attr > best) {
      best = attr;
      chosen = corners[i];
    }
  }
  return chosen;
}

int cStage::IsBlocked(const cCharaBase& chara) {
  // Flying kind 0 passes map blocks, and returning here exempts it from the block characters too.
  if (chara.m_bFly && chara.m_cFlyKind == 0) return 0;
  const int kind = chara.m_nBlockKind;
  const int cell = ProbeCorners(chara.m_nCellLeft, chara.m_nCellTop, chara.m_nCellRight, chara.m_nCellBottom, kind);
  // Any nonzero attribute blocks here, whereas the map collision stops only at solid or deadly
  // cells.
  if (CellAttr(cell, kind) != 0) return 1;
  return TouchesBlockCharaExcept(chara, chara.m_nId);
}

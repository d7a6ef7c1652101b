// Items entering play: placed at the stage set-up or summoned by a command.
#include "data/flows/EdShot.h"
#include "data/records/ItemData.h"
#include "stage/Stage.h"
#include "stage/objects/Item.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/SummonLifetime.h"

namespace {

void AddPlaceOffset(cItem& item) {
  const double dx = item.m_ItemData.m_sValue1;
  const double dy = item.m_ItemData.m_sValue2;
  item.m_dX += dx;
  item.m_dRight += dx;
  item.m_dY += dy;
  item.m_dBottom += dy;
}

// An item inside the stage settles there; one outside is left out and takes no ID.
bool SettleInStage(cItem& item) {
  if (!item.IsInsideStage(0)) return false;
  item.ClampStageX(CLAMP_WORLD);
  item.ClampStageY(CLAMP_WORLD);
  return true;
}

}  // namespace

int cStage::PlaceItem(int x, int y, int& idCounter, const cItemData& definition) {
  cItemData data = definition;
  cItem& item = NewItem();
  item.Setup(idCounter, data, 0);
  item.PlaceAtBlock(x, y);
  AddPlaceOffset(item);
  if (!SettleInStage(item)) {
    m_lstItem.Remove(item);
    return 0;
  }
  item.UpdateScreenRect();
  ++idCounter;
  return 1;
}

int cStage::SummonItem(double x, double y, const cEdShot& record, const cItemData& definition, int& idCounter) {
  cItemData data = definition;
  cItem& item = NewItem();
  item.Setup(idCounter, data, 0);
  item.m_dX = x + item.m_rcCell.left;
  item.m_dY = y + item.m_rcCell.top;
  item.m_dRight = item.m_dX + item.m_nWidth - 1;
  item.m_dBottom = item.m_dY + item.m_nHeight - 1;
  AddPlaceOffset(item);
  if (!SettleInStage(item)) {
    m_lstItem.Remove(item);
    return 0;
  }
  ApplySummonLifetime(item, record);
  ++idCounter;
  return 1;
}

// Characters entering play, placed at the stage set-up or summoned by a command, and leaving it.
#include "data/flows/EdShot.h"
#include "data/records/CharaData.h"
#include "data/system/SystemData.h"
#include "shell/Checked.h"
#include "stage/Stage.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/SummonLifetime.h"
#include "stage/objects/chara/Chara.h"

namespace {

// Copy `clone` of a multiple placement stands at the definition's offsets; the placed position
// follows unless the system data keeps it at the cell or summon point.
void AddPlaceOffset(cChara& chara, int clone) {
  const double dx = chara.m_CharaData.GetPlaceOffsetX(clone, chara.m_nDir);
  const double dy = chara.m_CharaData.GetPlaceOffsetY(clone, chara.m_nDir);
  chara.m_dX += dx;
  chara.m_dRight += dx;
  chara.m_dY += dy;
  chara.m_dBottom += dy;
  if (g_SystemData.NoOffsetOnStartPos()) return;  // m_bNoOffsetOnStartPos
  chara.m_dPlacedX += dx;
  chara.m_dPlacedY += dy;
}

// A character inside the stage settles there with its screen rectangle; one outside is left out
// and takes no ID.
bool SettleInStage(cChara& chara) {
  if (!chara.IsInsideStage(0)) return false;
  chara.FixPosX();
  chara.FixPosY();
  chara.UpdateScreenRect();
  return true;
}

void MoveTo(cChara& chara, double x, double y) {
  chara.m_dX = x;
  chara.m_dY = y;
  chara.FixPosX();
  chara.FixPosY();
}

// A summoned character that touches a solid block steps out of it by one pixel: up, else left,
// else up and left. False when every place is taken.
bool StepOutOfBlocks(cStage& scene, cChara& chara) {
  if (!scene.IsBlocked(chara)) return true;
  const double x = chara.m_dX;
  const double y = chara.m_dY;
  constexpr struct { double dx, dy; } kSteps[] = {{0, -1}, {-1, 0}, {-1, -1}};
  for (const auto& step : kSteps) {
    MoveTo(chara, x + step.dx, y + step.dy);
    if (!scene.IsBlocked(chara)) return true;
  }
  return false;
}

}  // namespace

int cStage::PlaceChara(int x, int y, int& idCounter, const cCharaData& definition, const cItem* item) {
  cCharaData data = definition;
  const double placedX = (x + m_Camera.m_ScrollX.m_nBorder) * cMover::kCellSize + 16;
  const double placedY = (y + m_Camera.m_ScrollY.m_nBorder) * cMover::kCellSize + 16;
  int made = 0;
  for (int clone = 0; clone <= data.m_cOption2; ++clone) {
    cChara& chara = NewChara();
    chara.Setup(idCounter, data, item, placedX, placedY, clone);
    chara.PlaceAtBlock(x, y);
    AddPlaceOffset(chara, clone);
    if (!SettleInStage(chara)) {
      m_lstChara.Remove(chara);
      continue;
    }
    ++idCounter;
    ++made;
  }
  return made;
}

int cStage::SummonChara(double x, double y, int dir, int group, const cEdShot& record, const cCharaData& definition,
                        int& idCounter, cCharaBase* summoner) {
  cCharaData data = definition;
  data.m_cFacing = static_cast<std::int8_t>(dir);
  data.m_cProbeKind = static_cast<std::int8_t>(group);
  if (record.m_cSummonOption3) data.m_nScore = 0;
  int made = 0;
  for (int clone = 0; clone <= data.m_cOption2; ++clone) {
    cChara& chara = NewChara();
    chara.Setup(idCounter, data, nullptr, x + 16, y + 16, clone);
    chara.m_dX = x;
    chara.m_dY = y;
    chara.m_dRight = x + chara.m_nWidth - 1;
    chara.m_dBottom = y + chara.m_nHeight - 1;
    AddPlaceOffset(chara, clone);
    if (!SettleInStage(chara) || !StepOutOfBlocks(*this, chara)) {
      m_lstChara.Remove(chara);
      continue;
    }
    chara.InitRefs(summoner);
    ApplySummonLifetime(chara, record);
    chara.m_bAttackForParent = record.m_bAttackForOwner;
    chara.m_cParentFlowId = record.m_cOwnerFlowId;
    CheckedAt(m_vecCharaByGroup, chara.m_nBlockKind).push_front(&chara);
    ++idCounter;
    ++made;
  }
  return made;
}

void cStage::RemoveChara(cChara& chara) {
  // Looked for in every group list, not only its present group's: no pointer to it may stay.
  for (CharaPtrList& members : m_vecCharaByGroup) members.remove(&chara);
  // A character made later may take its place in memory and must not count as hit already.
  for (cShot& shot : m_lstShot) shot.m_lstHitChara.remove(&chara);
  chara.ClearRefs();
  // No longer present: a walk that took it before (the hit passes) passes over it.
  chara.m_bExist = 0;
  m_lstChara.Remove(chara);
}

// A stage character other than the hero: placed or summoned, carrying an item, acting inside its activity range.
#pragma once

#include <vector>

#include "stage/objects/Item.h"
#include "stage/objects/chara/CharaBase.h"

class cChara : public cCharaBase {
 public:
  cChara() = default;
  ~cChara() override = default;

  void ScaleHitRect(int scale) override;
  void UpdateHitRectX() override;
  void UpdateHitRectY() override;
  cItem* GetItem() override { return &m_Item; }
  int FixPosX() override { return ClampStageX(2); }
  int FixPosY() override { return ClampStageY(2); }
  // 4: the character leaves the stage sideways and is removed.
  int MoveX() override;
  // Flying: 8 removed at the world's edge. Walking: 7 fell out (the play step kills it).
  int MoveY() override;
  // 1 when the character is to go: it vanished or its HP is gone.
  int Update(int dying) override;
  void Jump(cCmdRun& run, const JumpKeys& keys) override;

  // "巨大化" 0 in the definition is corrected to 1 in place.
  void Setup(int id, cCharaData& definition, const cItem* item, double placedX, double placedY, int clone);
  void PlaceAtBlock(int blockX, int blockY);
  // Flags: the play scene's activation-group flags, one per group number.
  int CheckActiveRange(std::vector<char>& flags);
  int CheckActing(std::vector<char>& flags);
  // The carried item's icon blinking above the character: each frame's step counts the timer
  // and readies the icon in 33 of every 96 steps; Draw shows the readied icon.
  void AdvanceCarriedItem();
  void DrawCarriedItem(DDSURFACEDATA* surface) const;

  int m_bActive = 0;
  int m_bActing = 0;
  cItem m_Item;
  int m_nIconTimer = 0;
  int m_bIconShown = 0;  // the frame's step readied the carried item's icon
  int m_bRangeIgnoreX = 0;
  int m_bRangeIgnoreY = 0;
  int m_bHasActed = 0;
};

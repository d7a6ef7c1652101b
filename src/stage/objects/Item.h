// A run-time item: placed, summoned or carried, with its own copy of the item definition.
#pragma once

#include "data/records/ItemData.h"
#include "stage/objects/Mover.h"

class cItem : public cMover {
 public:
  cItem() = default;
  cItem(const cItem&) = default;
  cItem& operator=(const cItem&) = default;
  ~cItem() override = default;

  // Grows upward from the bottom: an item placed on a block keeps standing on it.
  void ScaleAdjustY(int scale, int oldScale, int flag) override;

  // Member-wise copy of another item, its definition and animation included.
  void CopyItem(const cItem& other);
  // Takes a copy of the definition (whose "巨大化" 0 becomes 1 first) and sets the item up as a
  // flying object that passes through blocks.
  void Setup(int id, cItemData& def, int carried);
  // Puts the item on a stage cell.
  void PlaceAtBlock(int blockX, int blockY);
  // Unless the item is invisible: the frame's step takes the screen rectangle and, unless
  // noAdvance, moves the animation on; Draw shows the pattern at the screen rectangle.
  void Advance(int noAdvance);
  void Draw(DDSURFACEDATA* surface) const;

  cItemData m_ItemData;
  int m_bCarried = 0;  // carried by a character: present, and not scaled at set-up
};

class cPlayer;

// An item obtained by a player: its popup, its pick-up sound and its command list, run at once.
// Nothing (0) for no item, an empty item (graphic 0), one that is never taken or one that is not
// present; else the command list's result.
int ApplyItem(const cItem* item, cPlayer& taker);

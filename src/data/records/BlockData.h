// The block record: one kind of map block as a palette entry, a placed block or a live map cell.
#pragma once

#include <cstdint>

#include "data/records/PaletteEntry.h"
#include "data/records/PaletteRef.h"

// How a block collides.
enum BlockHit : std::int8_t {
  BLOCKHIT_NONE = 0,    // "当たらない"
  BLOCKHIT_SOLID = 1,   // "当たる"
  BLOCKHIT_DEADLY = 2,  // "主人公が当たると即死"
};

// What a block does to a character standing on it; the effect value is the X of the label.
enum BlockEffect : std::int8_t {
  BLOCKFX_NONE = 0,
  BLOCKFX_JUMP = 1,    // "ジャンプ X=高さ(hbl)"
  BLOCKFX_NOJUMP = 2,  // "ジャンプ禁止"
  BLOCKFX_SPEED = 3,   // "移動速度変更 X=％"
  BLOCKFX_LEFT = 4,    // "左移動 X=移動速度"
  BLOCKFX_RIGHT = 5,   // "右移動 X=移動速度"
};

class cBlockData : public cPaletteEntry {
 public:
  static constexpr int kInheritGroups = 11;
  // The excluded probe kind that excludes nothing (the byte 255).
  static constexpr std::int8_t kNoExcludedProbe = -1;

  // Registered members cleared, then the defaults; no conditions, placement cell 0.
  cBlockData();

  void RegisterFields(int version) override;
  // Body, placement cell, inherit flags and appear conditions, the shot-sheet upgrade, then
  // Inherit and Validate. False for a damaged file.
  bool Load(cDataFile& file) override;
  // Validate, then everything Load reads, in the same order.
  bool Save(cDataFile& file) override;

  // Registered members cleared, collision 1, no excluded probe kind, graphic 0 and 11 zero
  // inherit flags; the placement cell and the appear conditions stay.
  void SetDefaults();
  // Switches off a parent reference past its block list; a block without a graphic neither
  // collides nor is protected.
  void Validate();
  // Switches off an item reference past its item list.
  void ValidateItemRef();
  // Copies the flagged property groups from the parent entry.
  void Inherit();
  // The attribute for an object of the given probe kind (its group), its appear conditions
  // aside (the stage tests those): 0 when the kind is the excluded one, else m_cHit.
  char GetAttr(int probeKind) const;

  std::int16_t m_sGraphic = 0;     // 0: no graphic, an empty block
  std::int8_t m_cGraphicKind = 0;  // GraphicKind
  std::int16_t m_sGraphicRow = 0;
  std::int8_t m_cLayer = 0;  // drawing pass
  std::int8_t m_bHidden = 0;
  std::int8_t m_cMark = 0;  // 0 hidden, 1 shown, 2 shown in the editor only
  std::int16_t m_sMarkIcon = 0;
  std::int8_t m_cHit = 0;  // BlockHit
  // A mover of this probe kind passes; -1 (the byte 255) excludes none. The stage objects
  // call it the excluded group and compare it with a mover's group (0 to 7), so the new
  // block's 255 lets every group collide, as any value outside 0 to 7 would.
  std::int8_t m_cExcludedProbe = 0;
  std::int8_t m_cEffect = 0;  // BlockEffect
  std::int32_t m_nEffectValue = 0;
  std::int8_t m_cItemKind = 0;  // PaletteKind of the item the block yields
  std::int16_t m_sItemIndex = 0;
  std::int8_t m_bProtected = 0;  // the summon-block command leaves the cell alone
};

// One cell of the live stage map.
struct cMapBlock : cBlockData {
  std::int8_t m_bCondMet = 0;  // the appear conditions held once while the latch is on
};

// Copy operation i copies property group i from the parent (second argument).
using BlockInheritFn = void (*)(cBlockData&, const cBlockData&);
extern const BlockInheritFn g_BlockInheritTable[cBlockData::kInheritGroups];

// The item definition record: a palette entry, a placed item and the definition inside every run-time item.
#pragma once

#include <cstdint>
#include <vector>

#include "data/flows/FlowCmd.h"
#include "data/records/PaletteEntry.h"
#include "data/records/PaletteRef.h"

// Whether and how often an item can be taken (the run-time items' take mode).
enum ItemPickUp : std::int8_t {
  ITEMPICKUP_ONCE = 0,    // "1回だけ取れる"
  ITEMPICKUP_ALWAYS = 1,  // "何回でも取れる"
  ITEMPICKUP_NEVER = 2,   // "取れない": never applied
};

class cItemData : public cPaletteEntry {
 public:
  static constexpr int kInheritGroups = 13;

  // Registered members cleared, then the defaults; no conditions, no commands, placement 0.
  cItemData();

  void RegisterFields(int version) override;
  // Body, placement cell, inherit flags, appear conditions and commands, the shot-sheet
  // upgrade, then Inherit and Validate. False for a damaged file.
  bool Load(cDataFile& file) override;
  // Validate, then everything Load reads, in the same order.
  bool Save(cDataFile& file) override;

  // Registered members cleared, graphic kind 2, popup 1, enlargement 1, option byte 6 and 13
  // zero inherit flags; the placement cell, the conditions and the commands stay.
  void SetDefaults();
  // Switches off a parent reference past its list, repairs the enlargement and the pick-up
  // sound and normalises the commands.
  void Validate();
  // Resets the palette references of the commands that point past their lists.
  void ValidateCmdRefs();
  // Copies the flagged property groups from the parent entry.
  void Inherit();

  std::int16_t m_sValue1 = 0;      // placement offset X in pixels
  std::int16_t m_sValue2 = 0;      // placement offset Y in pixels
  std::int16_t m_sGraphic = 0;     // 0: an empty item
  std::int8_t m_cGraphicKind = 0;  // GraphicKind
  std::int16_t m_sGraphicRow = 0;
  std::int8_t m_cOption = 0;
  std::int8_t m_bHidden = 0;
  std::int8_t m_cMark = 0;
  std::int16_t m_sMarkIcon = 0;
  std::int8_t m_cPickUp = 0;        // ItemPickUp
  std::int8_t m_bPopup = 0;         // taking the item pops its graphic up at the taker
  std::int8_t m_cEnlarge = 0;       // at least 1
  std::int16_t m_sPickUpSound = 0;  // Sound.dat index; 0 none
  std::vector<cFlowCmd> m_vecCmd;   // run at once on the character who takes the item
};

// Copy operation i copies property group i from the parent (second argument).
using ItemInheritFn = void (*)(cItemData&, const cItemData&);
extern const ItemInheritFn g_ItemInheritTable[cItemData::kInheritGroups];

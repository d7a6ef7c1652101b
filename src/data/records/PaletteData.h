// Palettes: the block, character and item definitions that stages and commands draw on.
#pragma once

#include <cstdint>
#include <vector>

#include "data/DataRecord.h"
#include "data/records/BlockData.h"
#include "data/records/CharaData.h"
#include "data/records/ItemData.h"
#include "data/records/PaletteRef.h"

// A palette: three lists whose entry 0 holds the record defaults and is never a parent.
// data\CommonPalette.cplt4 holds one (g_CommonPalette); each stage file holds its own, read
// and repaired through LoadLists, ResetDefaultEntries and Repair.
class cPaletteData : public cDataRecord {
 public:
  // One default entry per list.
  cPaletteData();

  // The three lists, entry 0 of each reset to the defaults, every inherit flag cleared (the
  // groups were copied while reading), then Repair. False for a damaged file.
  bool Load(cDataFile& file) override;
  // Repair, then the empty body and the three lists.
  bool Save(cDataFile& file) override;

  // Reads the three lists in place, so each entry inherits from the lists as they stand at
  // that moment: earlier entries loaded, later ones still default. False for a damaged file,
  // which leaves the lists partly read (the caller's load fails as a whole).
  bool LoadLists(cDataFile& file);
  bool SaveLists(cDataFile& file);
  // Entry 0 of each non-empty list goes back to the record defaults; its placement cell,
  // conditions, flows and commands stay as read.
  void ResetDefaultEntries();
  // Pads every list to 2 entries, then checks every entry's references against the complete
  // lists. Returns the item count.
  int Repair();

  template <class T>
  std::vector<T>& List();

  std::vector<cBlockData> m_vecBlock;
  std::vector<cCharaData> m_vecChara;
  std::vector<cItemData> m_vecItem;
};

template <>
inline std::vector<cBlockData>& cPaletteData::List<cBlockData>() {
  return m_vecBlock;
}
template <>
inline std::vector<cCharaData>& cPaletteData::List<cCharaData>() {
  return m_vecChara;
}
template <>
inline std::vector<cItemData>& cPaletteData::List<cItemData>() {
  return m_vecItem;
}

// Checks every definition of the three lists and its references; palettes and the objects a
// stage places share these checks.
void ValidateEntries(std::vector<cBlockData>& blocks, std::vector<cCharaData>& charas, std::vector<cItemData>& items);

// The common palette, read once at start-up.
extern cPaletteData g_CommonPalette;
// The palette that kind-2 references address in the session the game plays on (its
// m_lpStagePalette; see PlayedSession): the stage data points it at the palette of the stage
// being played. Until then, and while no session is played on, it is a palette of one default
// entry per list, as a stage that was never loaded holds. Never null.
cPaletteData* PlayedStagePalette();
// The palette of one default entry per list that stands for no stage.
cPaletteData* NoStagePalette();
// The palette of the stage record this thread is reading, checking or saving, which its kind-2
// references address in place of the played stage's palette; null outside. Per thread: a stage read on
// thStageLoad must not repoint the palette other threads are using.
extern thread_local cPaletteData* g_lpRecordStagePalette;

// The palette a reference of this kind addresses on the calling thread, stagePalette standing
// for the palette of the stage in play; null for every other kind.
cPaletteData* PaletteOfKind(int kind, cPaletteData* stagePalette = PlayedStagePalette());

// The entry a reference names, or null for another kind or an index outside the list.
template <class T>
T* FindPaletteEntry(int kind, std::int16_t index, cPaletteData* stagePalette = PlayedStagePalette()) {
  cPaletteData* palette = PaletteOfKind(kind, stagePalette);
  if (!palette) return nullptr;
  std::vector<T>& list = palette->List<T>();
  return PaletteIndexInRange(index, list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

// The item definition a reference names (where a block yields its item, where a hit hands an
// item to the hero); null for another kind or an index outside the list.
cItemData* GetPaletteItem(int kind, std::int16_t index, cPaletteData* stagePalette = PlayedStagePalette());

// The first step of every definition's Inherit: the parent entry, or null when nothing is
// to be copied. A parent index outside its list switches the reference off (kind 0, the
// index kept).
template <class T>
const T* ResolvePaletteParent(T& record) {
  if (record.m_sPaletteIndex == 0 || record.m_cPaletteKind == PALKIND_NONE) return nullptr;
  // Any other kind names the record itself, and copying a record onto itself changes nothing.
  cPaletteData* palette = PaletteOfKind(record.m_cPaletteKind);
  if (!palette) return nullptr;
  std::vector<T>& list = palette->List<T>();
  if (!PaletteIndexInRange(record.m_sPaletteIndex, list.size())) {
    record.m_cPaletteKind = PALKIND_NONE;
    return nullptr;
  }
  const T* parent = &list[static_cast<std::size_t>(record.m_sPaletteIndex)];
  return parent == &record ? nullptr : parent;
}

// Copies the flagged groups from the parent: flag i calls copy operation i; flags beyond the
// table are ignored, and a short flag vector leaves the remaining groups uninherited.
template <class T, class Fn, std::size_t N>
void InheritPaletteGroups(T& record, const Fn (&table)[N]) {
  const T* parent = ResolvePaletteParent(record);
  if (!parent) return;
  const std::size_t flags = record.m_vecInherit.size() < N ? record.m_vecInherit.size() : N;
  for (std::size_t i = 0; i < flags; ++i)
    if (record.m_vecInherit[i]) table[i](record, *parent);
}

// The first step of every definition's Validate: a common or stage reference past its list
// becomes 0, 0. Other kinds stay as they are.
template <class T>
void CheckPaletteRef(T& record) {
  cPaletteData* palette = PaletteOfKind(record.m_cPaletteKind);
  if (!palette) return;
  if (!PaletteIndexInRange(record.m_sPaletteIndex, palette->List<T>().size())) {
    record.m_cPaletteKind = PALKIND_NONE;
    record.m_sPaletteIndex = 0;
  }
}

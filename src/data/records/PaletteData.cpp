// Palettes: reading the three lists in place, the default entries, the list repair and the reference lookups.
#include "data/records/PaletteData.h"

#include <algorithm>

#include "data/RecordList.h"

namespace {

// The palette kind-2 references address while no stage data has pointed them elsewhere.
cPaletteData s_NoStagePalette;

// The smallest stored definitions (all counts 0): a list count above what these could fill
// is a damaged file, refused before the list grows (a list resized to any count, a negative
// one taken as huge, would run out of memory).
constexpr std::size_t kMinBlockBytes = 4 + 4 + 2 + 2 + 4 + 4;
constexpr std::size_t kMinCharaBytes = 4 + 4 + 2 + 2 + 4 + 4 + 4 + 4;
constexpr std::size_t kMinItemBytes = 4 + 4 + 2 + 2 + 4 + 4 + 4;

// Unlike LoadRecordList, the entries are read into the list itself: each one may inherit
// from the entries before it, which must already be loaded.
template <class T>
bool LoadPaletteList(std::vector<T>& list, cDataFile& file, std::size_t minElementBytes) {
  std::int32_t count = 0;
  if (!detail::ReadListCount(file, minElementBytes, count)) return false;
  // Copies of one default entry: a copy holds no descriptor lists until it is loaded.
  list.assign(static_cast<std::size_t>(count), T());
  for (T& entry : list)
    if (!entry.Load(file)) return false;
  return true;
}

template <class T>
void PadList(std::vector<T>& list) {
  if (list.size() < 2) list.resize(2);
}

template <class T>
void ClearInheritFlags(std::vector<T>& list) {
  for (T& entry : list) std::fill(entry.m_vecInherit.begin(), entry.m_vecInherit.end(), 0);
}

}  // namespace

cPaletteData g_CommonPalette;
thread_local cPaletteData* g_lpRecordStagePalette = nullptr;

cPaletteData* NoStagePalette() { return &s_NoStagePalette; }

cPaletteData::cPaletteData() : m_vecBlock(1), m_vecChara(1), m_vecItem(1) { RegisterFields(g_nCurDataVer); }

bool cPaletteData::Load(cDataFile& file) {
  if (!cDataRecord::Load(file) || !LoadLists(file)) return false;
  ResetDefaultEntries();
  // The inherited groups are in the entries now; a save and a load give the same values.
  ClearInheritFlags(m_vecBlock);
  ClearInheritFlags(m_vecChara);
  ClearInheritFlags(m_vecItem);
  Repair();
  return true;
}

bool cPaletteData::Save(cDataFile& file) {
  Repair();
  return cDataRecord::Save(file) && SaveLists(file);
}

bool cPaletteData::LoadLists(cDataFile& file) {
  return LoadPaletteList(m_vecBlock, file, kMinBlockBytes) && LoadPaletteList(m_vecChara, file, kMinCharaBytes) &&
         LoadPaletteList(m_vecItem, file, kMinItemBytes);
}

bool cPaletteData::SaveLists(cDataFile& file) {
  return SaveRecordList(m_vecBlock, file) && SaveRecordList(m_vecChara, file) && SaveRecordList(m_vecItem, file);
}

void cPaletteData::ResetDefaultEntries() {
  if (!m_vecBlock.empty()) m_vecBlock.front().SetDefaults();
  if (!m_vecChara.empty()) m_vecChara.front().SetDefaults();
  if (!m_vecItem.empty()) m_vecItem.front().SetDefaults();
}

int cPaletteData::Repair() {
  PadList(m_vecBlock);
  PadList(m_vecChara);
  PadList(m_vecItem);
  ValidateEntries(m_vecBlock, m_vecChara, m_vecItem);
  return static_cast<int>(m_vecItem.size());
}

void ValidateEntries(std::vector<cBlockData>& blocks, std::vector<cCharaData>& charas, std::vector<cItemData>& items) {
  for (cBlockData& block : blocks) {
    block.Validate();
    block.ValidateItemRef();
  }
  for (cCharaData& chara : charas) {
    chara.Validate();
    chara.ValidateFlowRefs();
  }
  for (cItemData& item : items) {
    item.Validate();
    item.ValidateCmdRefs();
  }
}

cPaletteData* PaletteOfKind(int kind, cPaletteData* stagePalette) {
  switch (kind) {
    case PALKIND_COMMON: return &g_CommonPalette;
    case PALKIND_STAGE: return g_lpRecordStagePalette ? g_lpRecordStagePalette : stagePalette;
    default: return nullptr;
  }
}

cItemData* GetPaletteItem(int kind, std::int16_t index, cPaletteData* stagePalette) {
  return FindPaletteEntry<cItemData>(kind, index, stagePalette);
}

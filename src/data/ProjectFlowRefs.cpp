// The flow records' view of the project data.
#include "data/ProjectFlowRefs.h"

#include "data/Database.h"
#include "data/PaletteData.h"

namespace {

// Supplies flow records with the sizes of the database and palette lists and with the step times
// of a sword type, so they can check the indexes their commands hold. Nothing is cached: each
// answer is taken from the global data at the moment of the call, so it follows a reload or a
// stage change. InstallProjectFlowRefs publishes the one shared object that gives these answers.
template <class T>
int Count(const std::vector<T>& list) {
  return static_cast<int>(list.size());
}

}  // namespace

int cProjectFlowRefs::DbCount(FlowDbList list) const {
  const cDatabase& db = g_Database;
  switch (list) {
    case FlowDbList::Anime: return Count(db.m_vecAnime);
    case FlowDbList::AnimeSet: return Count(db.m_vecAnimeSet);
    case FlowDbList::BmpCharaExc: return Count(db.m_vecBmpCharaExc);
    case FlowDbList::SwordType: return Count(db.m_vecSwordType);
    case FlowDbList::Effect: return Count(db.m_vecEffect);
    case FlowDbList::CharaEffect: return Count(db.m_vecCharaEffect);
    case FlowDbList::ScrEffect: return Count(db.m_vecScrEffect);
    case FlowDbList::Picture: return Count(db.m_vecPicture);
    case FlowDbList::Sound: return Count(db.m_vecSound);
    case FlowDbList::Bgm: return Count(db.m_vecBgm);
  }
  // Reached only by a list value outside the cases above; 0 leaves no index in range.
  return 0;
}

std::vector<std::int16_t> cProjectFlowRefs::SwordStepTimes(int index) const {
  std::vector<std::int16_t> times;
  // Must come before the element access below, which does no check of its own; a bad index gives
  // an empty list.
  if (!PaletteIndexInRange(index, g_Database.m_vecSwordType.size())) return times;
  // One time per step, in stored order: a step time of 70000 goes in as 4464.
  for (const cSwordTypeEntry& step : g_Database.m_vecSwordType[static_cast<std::size_t>(index)].m_vecEntry)
    times.push_back(static_cast<std::int16_t>(step.m_nTime));  // the low 16 bits, as the sum takes them
  return times;
}

int cProjectFlowRefs::PaletteCount(int palette, FlowPalList list) const {
  // The commands number the palettes from 0: common, stage.
  const cPaletteData* pal = palette == FLOW_PALETTE_COMMON ? &g_CommonPalette
                            : palette == FLOW_PALETTE_STAGE ? g_lpStagePalette
                                                            : nullptr;
  // Also covers a stage palette pointer that is still null.
  if (!pal) return 0;
  switch (list) {
    case FlowPalList::Block: return Count(pal->m_vecBlock);
    case FlowPalList::Chara: return Count(pal->m_vecChara);
    case FlowPalList::Item: return Count(pal->m_vecItem);
  }
  return 0;
}

void InstallProjectFlowRefs() {
  // Has to outlive this call because g_lpFlowRefSource keeps its address; calling again stores the
  // same one.
  static const cProjectFlowRefs refs;
  g_lpFlowRefSource = &refs;
}

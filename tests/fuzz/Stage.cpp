// Fuzzes the stage file reader: settings of every version, margins, the stage palette, placed objects, layers, strings and upgrades.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/stage/StageData.h"
#include "fuzz/Saved.h"
#include "support/GameSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_nCurDataVer = kDataVersion;
  cPaletteData* const stagePalette = GameSession().m_lpStagePalette;
  cStageData record;
  const std::vector<BYTE> before = Saved(record);
  const int loaded = record.LoadFromData(OpenDataBufferRead(std::vector<BYTE>(data, data + size), "fuzz.stg4_912"));
  // Reading a stage never leaves kind-2 references pointing at it.
  if (GameSession().m_lpStagePalette != stagePalette) std::abort();
  if (!loaded) {
    if (Saved(record) != before) std::abort();
    return 0;
  }
  if (record.m_nStepsPerFrame < 1 || record.m_nStepsPerFrame > 10 || record.m_Palette.m_vecBlock.size() < 2 ||
      record.m_Palette.m_vecChara.size() < 2 || record.m_Palette.m_vecItem.size() < 2)
    std::abort();
  record.FindHeroIndex();

  // Whatever loads (and is upgraded) must save and load back to the same bytes.
  const std::vector<BYTE> first = Saved(record);
  cStageData reloaded;
  if (!reloaded.LoadFromData(OpenDataBufferRead(first, "fuzz-again.stg4_912")) || Saved(reloaded) != first)
    std::abort();
  return 0;
}

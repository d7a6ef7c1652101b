// Fuzzes the data\WorldMap.dat reader: body, chip kinds, cells, both node lists, upgrades and the layout check.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/records/WorldMapData.h"
#include "fuzz/Saved.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_nCurDataVer = kDataVersion;
  cWorldMapData record;
  const std::vector<BYTE> before = Saved(record);
  if (!record.LoadFromData(OpenDataBufferRead(std::vector<BYTE>(data, data + size), "WorldMap.dat"))) {
    if (Saved(record) != before) std::abort();
    return 0;
  }
  // Everything the scenes index must lie inside the lists.
  if (static_cast<std::int64_t>(record.m_vecCell.size()) != std::int64_t{record.m_nHeight} * record.m_nPitch)
    std::abort();
  if (record.m_nStartX < 0 || record.m_nStartX >= record.m_nWidth || record.m_nStartY < 0 ||
      record.m_nStartY >= record.m_nHeight)
    std::abort();
  for (const cWorldNode& node : record.m_vecNode)
    if (node.m_nX < 0 || node.m_nX >= record.m_nWidth || node.m_nY < 0 || node.m_nY >= record.m_nHeight) std::abort();
  // The world map scales picture numbers and cells to pixels: both must stay far from overflow.
  if (std::int64_t{record.m_nHeight} * record.m_nPitch > cWorldMapData::kMaxCells) std::abort();
  for (const cWorldMapChip& chip : record.m_vecChip)
    if (chip.m_nGraphic < -1 || chip.m_nGraphic > WORLDMAP_CHIP_GRAPHIC_COUNT) std::abort();
  record.FindStageEntry("a.", 0, 0, 0);

  // Whatever loads (and is upgraded) must save and load back to the same bytes.
  const std::vector<BYTE> first = Saved(record);
  cWorldMapData reloaded;
  if (!reloaded.LoadFromData(OpenDataBufferRead(first, "WorldMap-again.dat")) || Saved(reloaded) != first) std::abort();
  return 0;
}

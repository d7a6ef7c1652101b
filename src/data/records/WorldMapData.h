// The world map of a project (data\WorldMap.dat): grid size, chip kinds, cells, nodes and the cursor's start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataRecord.h"
#include "data/records/WorldMapNode.h"
#include "platform/Types.h"

// Chip pictures a chip sheet can hold at most: five 32-pixel cells to a row, as many rows as the
// tallest picture the player loads (16384 pixels) has. A picture number outside 0 to one below
// it names no picture of any sheet.
constexpr std::int32_t WORLDMAP_CHIP_GRAPHIC_COUNT = 16384 / 32 * 5;

// One kind of map cell.
class cWorldMapChip : public cDataRecord {
 public:
  cWorldMapChip();
  void RegisterFields(int version) override;

  std::int32_t m_nValue;       // kept for the editor
  std::int32_t m_bImpassable;  // cells of this kind cannot be entered
  std::int32_t m_nGraphic;     // cell of the chip sheet: column c % 5, row c / 5
  std::string m_strName;
  std::string m_strText2;  // kept for the editor
};

class cWorldMapData : public cDataRecord {
 public:
  // Refuses sizes whose cell list would not fit in memory comfortably.
  static constexpr std::int64_t kMaxCells = std::int64_t{1} << 22;

  cWorldMapData();
  void RegisterFields(int version) override;
  // Body, chip kinds, cells, both node lists, the chip upgrade of files before 812, then
  // Normalize. False for a damaged file, also when the width, pitch, shift and cell count
  // disagree (a cell index would then point outside the list) or the grid is above kMaxCells.
  // A chip's picture number is held to -1 .. WORLDMAP_CHIP_GRAPHIC_COUNT: one outside a sheet
  // still names no picture, and stays small enough to be scaled to pixels.
  bool Load(cDataFile& file) override;
  // Normalize, then everything Load reads.
  bool Save(cDataFile& file) override;

  // A new project's world: 20 by 15 cells, no map nodes, one node "デフォルト" in the second list.
  void SetDefaults();
  // Resizes the grid keeping the cells both sizes share; 0 (nothing changed) for a side of 0
  // or below, or a grid above kMaxCells.
  int SetSize(int width, int height);
  // The first map node standing on the cell; null when there is none.
  cWorldNode* FindNode(const POINT& position);
  // 1 when a stage entry of a map node names the stage that a stage-progress record of the
  // save data stores as progressStagePath, with the numbered-stage values given.
  int FindStageEntry(const std::string& progressStagePath, int numbered, int first, int second);
  // Start position, cells and map nodes brought inside the map.
  void Normalize();

  // The chip-kind index of a cell inside the map, through the guarded access.
  std::int32_t& Cell(int column, int row);

  // Record body, in file order.
  std::int32_t m_nWidth;       // cells
  std::int32_t m_nHeight;      // cells
  std::int32_t m_nPitch;       // smallest power of two not below the width
  std::int32_t m_nPitchShift;  // m_nPitch == 1 << m_nPitchShift
  std::int32_t m_nStartX;      // cursor start column
  std::int32_t m_nStartY;      // cursor start row
  std::int32_t m_nBgColor;     // fill colour number of the world-map screen
  std::int32_t m_bBgPicture;   // the background picture is drawn over the fill
  std::string m_strName;       // world name
  std::string m_strText2;      // kept for the editor

  std::vector<cWorldMapChip> m_vecChip;
  std::vector<std::int32_t> m_vecCell;  // row r, column c at r * m_nPitch + c
  std::vector<cWorldNode> m_vecNode;    // map nodes
  std::vector<cWorldNode> m_vecNode2;   // kept, checked and written back for the editor

 private:
  // True when the sizes describe the cell list exactly.
  bool LayoutAgrees() const;
};

// The project's world map, read at start-up. Some callers know it as g_WorldMapData.
extern cWorldMapData g_WorldMap;

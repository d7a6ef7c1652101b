// The live stage map: one block per cell, rows of 2^k cells, a border of empty cells around the stage.
#pragma once

#include <vector>

#include "data/BlockData.h"
#include "stage/ScrollAxis.h"

class cStageData;

// The live map, row after row; cell (column, row) is entry (row << the horizontal axis's shift) + column.
extern std::vector<cMapBlock> g_MapBlocks;

// Cells the live map may hold; a larger stage is refused.
constexpr long long kMaxMapCells = 1LL << 22;

// Resizes the map to the axes' geometry, every cell empty, then copies each placed block of the
// stage whole into its cell. False (map emptied) when the stage is too large for the map.
bool SetupMapBlocks(const cStageData& stage, const cScrollAxis& axisX, const cScrollAxis& axisY);

// Map index of a cell, or -1 for a cell outside the map: above or below it, left of it or past
// the end of its row (the next row's cell must not stand in for it).
int MapCellIndex(const cScrollAxis& axisX, int column, int row);
// The cell at a map index; null for -1 or any other index outside the map.
cMapBlock* FindMapCell(int index);
// The cell at a map index, or for an index outside the map a fresh empty cell (no graphic, not
// solid, no conditions) that nothing written into it outlives the next hand-out.
cMapBlock& GetMapCell(int index);
cMapBlock& GetMapCell(const cScrollAxis& axisX, int column, int row);

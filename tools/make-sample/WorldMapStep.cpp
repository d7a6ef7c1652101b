// Sample step: data\WorldMap.dat, a road with a bend through a forest ringed by mountains in the sea, joining three stages.
#include <cstdio>
#include <filesystem>

#include "SampleCanvas.h"
#include "SampleStages.h"
#include "SampleStep.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/WorldMapData.h"
#include "platform/SjisLiteral.h"

namespace {

enum SampleChip { CHIP_FOREST, CHIP_ROAD, CHIP_MOUNTAIN };

cWorldMapChip Chip(int graphic, int impassable, const char* name) {
  cWorldMapChip chip;
  chip.m_nGraphic = graphic;
  chip.m_bImpassable = impassable;
  chip.m_strName = name;
  return chip;
}

bool WriteWorldMap(const std::filesystem::path&) {
  cWorldMapData map;
  map.m_strName = "はじまりのせかい"_sj;
  // Chip pictures 0 to 2 of the chip sheet; only the road can be walked on.
  map.m_vecChip = {Chip(0, 1, "森"_sj), Chip(1, 0, "道"_sj), Chip(2, 1, "山"_sj)};
  map.SetSize(20, 15);
  for (int r = 0; r < map.m_nHeight; ++r)
    for (int c = 0; c < map.m_nWidth; ++c) {
      const bool edge = r == 0 || c == 0 || r == map.m_nHeight - 1 || c == map.m_nWidth - 1;
      // East along row 7 to column 9, south to row 10, east again to column 16.
      const bool road = (r == 7 && c >= 2 && c <= 9) || (c == 9 && r >= 7 && r <= 10) || (r == 10 && c >= 9 && c <= 16);
      map.m_vecCell[static_cast<std::size_t>(r * map.m_nPitch + c)] = edge   ? CHIP_MOUNTAIN
                                                                      : road ? CHIP_ROAD
                                                                             : CHIP_FOREST;
    }
  map.m_nStartX = 2;
  map.m_nStartY = 7;
  // The island lies in the sea of bmp\WorldBack.bmp, which shows around the mountains' peaks;
  // beyond the map's edges the screen is filled with the sea's colour.
  map.m_bBgPicture = 1;
  map.m_nBgColor = kSampleSea;

  // Stage k opens once stage k - 1 set its progress flag k - 1; until then the node is a wall.
  // Stage 1 may be played again after its clear, stage 2 may be walked over before it, and
  // stage 3 also asks for a total score.
  constexpr int kNodeX[] = {6, 12, 16}, kNodeY[] = {7, 10, 10};
  for (int k = 0; k < 3; ++k) {
    cWorldNode node;
    node.SetDefaults();
    node.m_nX = kNodeX[k];
    node.m_nY = kNodeY[k];
    cStageEntry& stage = node.m_vecEntry[0];
    stage.m_nKind = STAGEENTRY_STAGE;
    stage.m_nIconRow = k;
    stage.m_nClearFlag = k + 1;
    stage.m_nNeedFlag = k;
    stage.m_strStageName = kSampleStages[k].name;
    stage.m_strStagePath = kSampleStages[k].path;
    stage.m_nValue5 = k == 0 ? 1 : 0;       // replay flag
    stage.m_nClearSwitch = k == 1 ? 1 : 0;  // pass flag
    if (k == 2) stage.m_nNeedTotalScore = kSampleStage3Score;
    if (k > 0) {
      cStageEntry wall;
      wall.m_nKind = STAGEENTRY_WALL;
      node.m_vecEntry.push_back(wall);
    }
    map.m_vecNode.push_back(node);
  }

  const char* path = g_PathTable[PATH_WORLDMAP];
  if (!map.SaveToFile(path)) {
    std::fprintf(stderr, "make-sample: %s could not be written\n", path);
    return false;
  }
  cWorldMapData check;
  if (!check.LoadFromFile(path) || check.m_vecNode.size() != 3 || check.m_vecChip.size() != 3) {
    std::fprintf(stderr, "make-sample: %s does not read back\n", path);
    return false;
  }
  return true;
}

const SampleStepRegistrar kWorldMap{300, "world map", &WriteWorldMap};

}  // namespace

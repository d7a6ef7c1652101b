// A small in-memory stage for the stage-object tests: a live play scene with its camera axes, an empty map and a hit-check level.
#pragma once

#include "data/StageData.h"
#include "data/SystemData.h"
#include "stage/MapBlocks.h"
#include "stage/PlayScene.h"

// A stage of 20 by 15 cells. Horizontally the active area is 320..960 in a world of 1280 and the
// scroll limits keep the view inside 384..896; vertically 320..800 in 1120, the view inside 352..768.
class SmallStage {
 public:
  explicit SmallStage(int hitLevel = 1) {
    g_StageData = cStageData();
    g_StageData.SetHitLevel(hitLevel);
    g_StageData.m_nWidth = 20;
    g_StageData.m_nHeight = 15;
    g_SystemData = cSystemData();
    SetAxis(m_Scene.m_ScrollX, 0, 20, 384, 896);
    SetAxis(m_Scene.m_ScrollY, 1, 15, 352, 768);
    m_Scene.SetupMapBlocks(g_StageData);
  }
  ~SmallStage() {
    m_Scene.m_MapBlocks.clear();
    g_StageData = cStageData();
    g_SystemData = cSystemData();
  }
  SmallStage(const SmallStage&) = delete;
  SmallStage& operator=(const SmallStage&) = delete;

  // Makes the map cell at (column, row) of the world, border included, solid or empty.
  void SetSolid(int column, int row, bool solid) {
    m_Scene.GetMapCell(column, row).m_cHit = solid ? BLOCKHIT_SOLID : BLOCKHIT_NONE;
  }

  cPlayScene m_Scene;

 private:
  static void SetAxis(cScrollAxis& axis, int n, int cells, int min, int max) {
    axis.Setup(n, cells);
    axis.SetBounds((min - 320) / 32, (max - 320) / 32 - 1, 1, 1);
    axis.m_dPos = min;
  }
};

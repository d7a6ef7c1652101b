// The stage the object benchmarks play on: default system data and stage settings, a size in cells and a hit-check level, the camera set to it.
#pragma once

#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "flow/FlowInterpreter.h"
#include "stage/Stage.h"
#include "stage/map/ScrollAxis.h"
#include "support/GameSession.h"

class BenchStage {
 public:
  BenchStage(int width, int height, int hitLevel) {
    g_SystemData.SetDefaults();
    m_Data = cStageData();
    m_Data.SetDefaults();
    m_Data.m_nWidth = width;
    m_Data.m_nHeight = height;
    m_Data.SetHitLevel(hitLevel);
    SetupScrollAxes(m_Scene.Camera().m_ScrollX, m_Scene.Camera().m_ScrollY, m_Data);
  }
  BenchStage(const BenchStage&) = delete;
  BenchStage& operator=(const BenchStage&) = delete;

 protected:
  cStageData m_Data;
  cStage m_Scene{m_Data, PlayerFlows(), GameSession(), g_bCloseDecided};
};

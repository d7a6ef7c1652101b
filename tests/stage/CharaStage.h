// A small stage for character tests: physics of a hit-check level, the default boxes, a play scene with its camera.
#pragma once

#include <gtest/gtest.h>

#include "data/StageData.h"
#include "data/SystemData.h"
#include "stage/Chara.h"
#include "stage/ObjectLists.h"
#include "stage/PlayScene.h"
#include "stage/Player.h"
#include "stage/ScrollAxis.h"

namespace charatest {

// 30 x 20 cells, gravity 1 pixel per frame per frame, one logic step per frame unless a test
// asks for more; no auto-scroll, no scroll limits.
class CharaStage : public ::testing::Test {
 protected:
  void SetUp() override {
    g_SystemData.SetDefaults();
    g_StageData = cStageData();
    g_StageData.SetDefaults();
    g_StageData.m_nWidth = 30;
    g_StageData.m_nHeight = 20;
    g_StageData.m_bAutoScrollX = g_StageData.m_bAutoScrollY = 0;
    g_StageData.m_bScrollLimitLeft = g_StageData.m_bScrollLimitRight = 0;
    g_StageData.m_bScrollLimitTop = g_StageData.m_bScrollLimitBottom = 0;
    Physics(1.0, 1);
    SetupScrollAxes(scene.m_ScrollX, scene.m_ScrollY, g_StageData);
  }
  void TearDown() override {
    scene.m_lstChara.Clear();
    scene.m_vecPlayer.Clear();
    g_StageData = cStageData();
    g_SystemData.SetDefaults();
  }
  static void Physics(double gravity, int hitLevel) {
    g_StageData.m_dGravitySetting = gravity;
    g_StageData.SetHitLevel(hitLevel);
  }

  cPlayScene scene;
};

}  // namespace charatest

// A play scene drawing on the back buffer in one drawing mode, with the stage's camera set and the fixed pictures a test puts in their slots.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "data/SaveData.h"
#include "data/StageData.h"
#include "data/SystemData.h"
#include "gfx/FixedSurfaces.h"
#include "gfx/GfxMode.h"
#include "scene/StageScene.h"
#include "stage/ScrollAxis.h"

namespace layertest {

constexpr int kBack = 9;  // the screen before each draw

inline const auto kModes = ::testing::Values(GfxMode{"D3D32Window", 1, 32, 1}, GfxMode{"DD32Window", 0, 32, 1});

class LayerScene : public ::testing::TestWithParam<GfxMode> {
 protected:
  void SetUp() override {
    m_SavedPlay = g_PlayData;
    m_Mode = std::make_unique<GfxModeScope>(GetParam());
    ASSERT_TRUE(m_Mode->Ok());
    g_SystemData.SetDefaults();
    g_StageData = cStageData();
    g_StageData.SetDefaults();
    g_StageData.m_nWidth = 30;
    g_StageData.m_nHeight = 20;
    m_Scene = std::make_unique<cStageScene>();
    SetupScrollAxes(m_Scene->m_Stage.m_ScrollX, m_Scene->m_Stage.m_ScrollY, g_StageData);
    DDFillSurface(&BackBuffer, kBack);
  }
  void TearDown() override {
    m_Scene.reset();  // the fixed pictures of the play scene go with it
    m_Mode.reset();
    g_StageData = cStageData();
    g_SystemData.SetDefaults();
    g_PlayData = m_SavedPlay;
  }

  // A w x h picture of one colour in a slot, keyed, in video memory as the play scene loads them.
  static void MakeSlot(int slot, int w, int h, int colour) {
    ASSERT_TRUE(DDCreateSurface(&g_SurfaceTable[slot], w, h, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DDFillSurface(&g_SurfaceTable[slot], colour);
  }
  // The palette colour at (x, y) of the back buffer, filled or passed through a picture; -1 for
  // any other value.
  static int Shown(int x, int y) {
    const DWORD v = PixelAt(&BackBuffer, x, y);
    for (int i = 0; i < 256; ++i)
      if (v == BlitValue(&BackBuffer, i) || v == ScreenValue(i)) return i;
    return -1;
  }

  cStageScene& Scene() { return *m_Scene; }

 private:
  cSaveData m_SavedPlay;
  std::unique_ptr<GfxModeScope> m_Mode;
  std::unique_ptr<cStageScene> m_Scene;
};

}  // namespace layertest

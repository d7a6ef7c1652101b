// A play scene drawing on the back buffer in one drawing mode, on a test stage with its camera set, and the fixed pictures a test puts in their slots.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "data/stage/StageData.h"
#include "data/user/SaveData.h"
#include "gfx/GfxMode.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "scene/play/StageScene.h"
#include "support/PlaySessionReset.h"
#include "support/TestStage.h"

namespace layertest {

constexpr int kBack = 9;  // the screen before each draw

inline const auto kModes = ::testing::Values(GfxMode{"D3D32Window", 1, 32, 1}, GfxMode{"DD32Window", 0, 32, 1});

class LayerScene : public PlaySessionTest, public ::testing::WithParamInterface<GfxMode> {
 protected:
  // 30 x 20 cells with a new stage's physics unless a test asks for more.
  explicit LayerScene(const StageOptions& options = {.hitLevel = 10, .gravity = 0.4}) : m_Stage(options) {}
  void SetUp() override {
    ASSERT_TRUE(m_Mode->Ok());
    DDFillSurface(&BackBuffer, kBack);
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

  cStageScene& Scene() { return m_Stage.scene; }
  cStageData& Data() { return m_Stage.Data(); }

 private:
  // The mode comes first and goes last: the play scene's fixed pictures go with the scene.
  std::unique_ptr<GfxModeScope> m_Mode = std::make_unique<GfxModeScope>(GetParam());
  BasicTestStage<cStageScene> m_Stage;
};

}  // namespace layertest

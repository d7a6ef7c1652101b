// The map blocks of one layer at their place under the camera, with their marks over them.
#include <gtest/gtest.h>

#include "LayerScene.h"
#include "data/records/BlockData.h"
#include "gfx/device/Blit.h"
#include "stage/map/MapBlocks.h"

namespace {

using layertest::kBack;
using layertest::LayerScene;

// Graphic 1 is the block sheet's cell (0, 32), in colour 60; mark icon 2 the mark sheet's cell
// (0, 64), in colour 61 with its left half keyed.
constexpr int kBlockColour = 60, kMarkColour = 61;

class StageMapLayer : public LayerScene {
 protected:
  StageMapLayer() : LayerScene({.hitLevel = 10, .gravity = 0.4, .map = true}) {}
  void SetUp() override {
    LayerScene::SetUp();
    ASSERT_FALSE(Scene().m_Stage.MapBlocks().empty()) << "the live map";
    ASSERT_NO_FATAL_FAILURE(MakeSlot(3, 64, 480, 0));
    DDFillRect(&g_SurfaceTable[3], 0, 32, 32, 32, kBlockColour);
    ASSERT_NO_FATAL_FAILURE(MakeSlot(43, 64, 480, 0));
    DDFillRect(&g_SurfaceTable[43], 16, 64, 16, 32, kMarkColour);
  }
  // The block at stage cell (x, y).
  cMapBlock& Block(int x, int y) { return Scene().m_Stage.GetMapCell(x + 10, y + 10); }
  static void Place(cMapBlock& cell, int layer) {
    cell.m_sGraphic = 1;
    cell.m_cLayer = static_cast<std::int8_t>(layer);
  }
};

TEST_P(StageMapLayer, EachLayerDrawsItsShownBlocksWhereTheCameraPutsThem) {
  Place(Block(2, 1), 0);
  Place(Block(3, 1), 1);
  Place(Block(4, 1), 0);
  Block(4, 1).m_bHidden = 1;
  Block(2, 1).m_cMark = 1;
  Block(2, 1).m_sMarkIcon = 2;
  // The camera 5 pixels into the stage's first column and 7 into its first row.
  Scene().m_Stage.Camera().m_ScrollX.m_dPos = 320 + 5.7;
  Scene().m_Stage.Camera().m_ScrollY.m_dPos = 320 + 7.2;
  Scene().AdvanceMapLayer(0);
  Scene().DrawMapLayer(&BackBuffer, 0);
  const int x = 64 - 5, y = 32 - 7;
  EXPECT_EQ(Shown(x, y), kBlockColour) << "the mark's keyed half shows the block";
  EXPECT_EQ(Shown(x + 16, y), kMarkColour) << "the mark lies over its block";
  EXPECT_EQ(Shown(x + 15, y + 31), kBlockColour);
  EXPECT_EQ(Shown(x - 1, y), kBack);
  EXPECT_EQ(Shown(x, y - 1), kBack);
  EXPECT_EQ(Shown(x + 32 + 16, y + 16), kBack) << "the front block waits for its layer";
  EXPECT_EQ(Shown(x + 64 + 16, y + 16), kBack) << "a hidden block";

  DDFillSurface(&BackBuffer, kBack);
  Scene().AdvanceMapLayer(1);
  Scene().DrawMapLayer(&BackBuffer, 1);
  EXPECT_EQ(Shown(x + 32, y), kBlockColour);
  EXPECT_EQ(Shown(x + 16, y), kBack);
}

INSTANTIATE_TEST_SUITE_P(Modes, StageMapLayer, layertest::kModes, ModeName);

}  // namespace

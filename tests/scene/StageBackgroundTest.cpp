// Background layers on the play screen: tiling at their scroll rates from the camera, auto-scroll while the camera stands, the passes, colour 16 without a layer and the colour key of later layers.
#include <gtest/gtest.h>

#include <vector>

#include "LayerScene.h"
#include "data/stage/BgLayer.h"
#include "gfx/device/Blit.h"

namespace {

using layertest::kBack;
using layertest::LayerScene;

constexpr int kSlot = 56;
// The tile: 5 x 3 pixels, pixel (c, r) of colour 1 + c + 5r, so every pixel names its place.
constexpr int kTileW = 5, kTileH = 3;
constexpr int kFirstCellX = 320;  // the stage's first cell in camera pixels

int TileColour(int c, int r) { return 1 + c + kTileW * r; }

cBackgroundData PictureLayer(int pass, double rateX, double rateY) {
  cBackgroundData layer;
  layer.m_bFill = 0;
  layer.m_nPass = pass;
  layer.m_dScrollRateX = rateX;
  layer.m_dScrollRateY = rateY;
  return layer;
}

cBackgroundData FillLayer(int pass, int colour) {
  cBackgroundData layer;
  layer.m_bFill = 1;
  layer.m_nPass = pass;
  layer.m_nFillColor = colour;
  return layer;
}

class StageBackground : public LayerScene {
 protected:
  static void MakeTile(int slot) {
    ASSERT_NO_FATAL_FAILURE(MakeSlot(slot, kTileW, kTileH, 0));
    for (int r = 0; r < kTileH; ++r)
      for (int c = 0; c < kTileW; ++c) DDFillRect(&g_SurfaceTable[slot], c, r, 1, 1, TileColour(c, r));
  }
  // Every sampled screen pixel shows the tile's pixel at (ox + x, oy + y) wrapped into the tile,
  // at both corners and across the first tiles of the first rows.
  void ExpectTiled(int ox, int oy) {
    std::vector<int> xs, ys = {477, 478, 479};
    for (int x = 0; x < 12; ++x) xs.push_back(x);
    for (const int x : {318, 637, 638, 639}) xs.push_back(x);
    for (int y = 0; y < 7; ++y) ys.push_back(y);
    const auto wrap = [](int v, int m) { return ((v % m) + m) % m; };
    for (const int y : ys)
      for (const int x : xs)
        ASSERT_EQ(Shown(x, y), TileColour(wrap(ox + x, kTileW), wrap(oy + y, kTileH))) << "at " << x << ", " << y;
  }
  int Draw(int front) { return Scene().DrawBackgrounds(&BackBuffer, front); }
  std::vector<cBackgroundData>& Layers() { return Data().m_vecBackground; }
};

TEST_P(StageBackground, WithoutALayerToDrawBehindTheStageTheScreenIsColour16) {
  ASSERT_NO_FATAL_FAILURE(MakeTile(kSlot));
  const struct {
    const char* what;
    std::vector<cBackgroundData> layers;
  } cases[] = {
      {"no layers", {}},
      {"a hidden layer", {[] {
         cBackgroundData layer = PictureLayer(0, 1, 1);
         layer.m_bShow = 0;
         return layer;
       }()}},
      {"only a front layer", {PictureLayer(1, 1, 1)}},
      {"a layer of another pass", {PictureLayer(2, 1, 1)}},
  };
  for (const auto& c : cases) {
    Layers() = c.layers;
    DDFillSurface(&BackBuffer, kBack);
    EXPECT_EQ(Draw(0), 0) << c.what;
    for (const int x : {0, 320, 639})
      for (const int y : {0, 240, 479}) EXPECT_EQ(Shown(x, y), 16) << c.what;
  }
  // The front pass without a front layer leaves the screen.
  Layers() = {PictureLayer(0, 1, 1)};
  DDFillSurface(&BackBuffer, kBack);
  EXPECT_EQ(Draw(1), 0);
  EXPECT_EQ(Shown(0, 0), kBack);
}

TEST_P(StageBackground, ALayerWithoutAPictureIsSkipped) {
  // Slot 56 empty, slot 57 a picture of no size, and the ninth layer, which has no slot of its
  // own: the slot after the layers' holds a shot sheet.
  ASSERT_NO_FATAL_FAILURE(MakeSlot(57, 4, 4, 30));
  g_SurfaceTable[57].nWidth = 0;
  ASSERT_NO_FATAL_FAILURE(MakeSlot(64, 4, 4, 31));
  Layers().assign(9, PictureLayer(0, 1, 1));
  for (int i = 2; i < 8; ++i) Layers()[i].m_bShow = 0;
  for (cBackgroundData& layer : Layers()) layer.m_bAutoScrollX = layer.m_bAutoScrollY = 1;
  Scene().StepBackgroundScroll();
  EXPECT_EQ(Draw(0), 0);
  EXPECT_EQ(Shown(0, 0), 16);
  EXPECT_EQ(Shown(639, 479), 16);
}

// The camera in stage pixels (the stage starts at 320) against the tile's offset; X is rounded
// to the nearest pixel, Y cut; the product with the rate is cut toward zero.
TEST_P(StageBackground, APictureLayerTilesTheScreenFromTheCameraTimesItsRate) {
  ASSERT_NO_FATAL_FAILURE(MakeTile(kSlot));
  const struct {
    double rate, camX, camY;
    int ox, oy;
  } cases[] = {
      {0.0, kFirstCellX + 1000.4, kFirstCellX + 700.0, 0, 0},  {1.0, kFirstCellX + 37.6, kFirstCellX + 7.9, 38, 7},
      {0.5, kFirstCellX + 37.6, kFirstCellX + 7.9, 19, 3},     {0.5, kFirstCellX + 37.4, kFirstCellX + 7.9, 18, 3},
      {1.0, kFirstCellX - 219.0, kFirstCellX - 1.0, -219, -1}, {0.5, kFirstCellX - 219.0, kFirstCellX - 3.0, -109, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate << " camera " << c.camX << ", " << c.camY);
    Layers() = {PictureLayer(0, c.rate, c.rate)};
    Scene().m_Stage.Camera().m_ScrollX.m_dPos = c.camX;
    Scene().m_Stage.Camera().m_ScrollY.m_dPos = c.camY;
    DDFillSurface(&BackBuffer, kBack);
    EXPECT_EQ(Draw(0), 1);
    ASSERT_NO_FATAL_FAILURE(ExpectTiled(c.ox, c.oy));
  }
}

TEST_P(StageBackground, AnAutoScrollingLayerMovesWhileTheCameraStands) {
  ASSERT_NO_FATAL_FAILURE(MakeTile(kSlot));
  cBackgroundData layer = PictureLayer(0, 0.5, 0.5);
  layer.m_bAutoScrollX = layer.m_bAutoScrollY = 1;
  layer.m_dAutoSpeedX = 2.0;   // the offset falls by 2 and wraps up into the tile's width
  layer.m_dAutoSpeedY = -1.0;  // rises by 1 and wraps down at the tile's height
  Layers() = {layer};
  Scene().m_Stage.Camera().m_ScrollX.m_dPos = kFirstCellX + 10.0;
  Scene().m_Stage.Camera().m_ScrollY.m_dPos = kFirstCellX + 4.0;
  const int camOx = 5, camOy = 2;
  const int offsetX[] = {3, 1, 4, 2}, offsetY[] = {1, 2, 0, 1};
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    Scene().StepBackgroundScroll();
    EXPECT_DOUBLE_EQ(Layers()[0].m_dOffsetX, offsetX[frame]);
    EXPECT_DOUBLE_EQ(Layers()[0].m_dOffsetY, offsetY[frame]);
    Draw(0);
    ASSERT_NO_FATAL_FAILURE(ExpectTiled(camOx + offsetX[frame], camOy + offsetY[frame]));
  }

  // The pause holds the offsets.
  Scene().m_nPhase = PLAYPHASE_PAUSE;
  Scene().StepBackgroundScroll();
  EXPECT_DOUBLE_EQ(Layers()[0].m_dOffsetX, 2);
  // Offsets count only while their axis auto-scrolls.
  Scene().m_nPhase = PLAYPHASE_PLAY;
  Layers()[0].m_bAutoScrollX = 0;
  Draw(0);
  ASSERT_NO_FATAL_FAILURE(ExpectTiled(camOx, camOy + 1));
}

// Tiles of colour 20 and 21, keyed at column 0 and column 1 of each tile.
class StageBackgroundKey : public StageBackground {
 protected:
  void SetUp() override {
    StageBackground::SetUp();
    ASSERT_NO_FATAL_FAILURE(MakeSlot(56, kTileW, kTileH, 20));
    ASSERT_NO_FATAL_FAILURE(MakeSlot(57, kTileW, kTileH, 21));
    DDFillRect(&g_SurfaceTable[56], 0, 0, 1, kTileH, 0);
    DDFillRect(&g_SurfaceTable[57], 1, 0, 1, kTileH, 0);
    Scene().m_Stage.Camera().m_ScrollX.m_dPos = Scene().m_Stage.Camera().m_ScrollY.m_dPos = kFirstCellX;
  }
};

TEST_P(StageBackgroundKey, TheFirstBackLayerIsOpaqueAndEveryLaterOneKeyed) {
  Layers() = {PictureLayer(0, 0, 0)};
  EXPECT_EQ(Draw(0), 1);
  EXPECT_NE(Shown(5, 0), kBack) << "the first layer covers the screen, its keyed pixels too";
  EXPECT_EQ(Shown(6, 0), 20);

  // The second layer draws from slot 57.
  Layers() = {PictureLayer(0, 0, 0), PictureLayer(0, 0, 0)};
  DDFillSurface(&BackBuffer, kBack);
  EXPECT_EQ(Draw(0), 2);
  EXPECT_EQ(Shown(5, 0), 21);
  EXPECT_EQ(Shown(6, 0), 20) << "the second layer's keyed column shows the first";
  EXPECT_EQ(Shown(7, 2), 21);

  // A fill counts as a layer drawn: the picture after it is keyed.
  Layers() = {FillLayer(0, 7), PictureLayer(0, 0, 0)};
  DDFillSurface(&BackBuffer, kBack);
  EXPECT_EQ(Draw(0), 2);
  EXPECT_EQ(Shown(5, 0), 21);
  EXPECT_EQ(Shown(6, 1), 7);
}

TEST_P(StageBackgroundKey, EachPassDrawsItsOwnLayersAndTheFrontOnesAreKeyed) {
  Layers() = {PictureLayer(1, 0, 0), PictureLayer(0, 0, 0)};
  EXPECT_EQ(Draw(0), 1);
  EXPECT_EQ(Shown(5, 0), 21) << "the back pass draws the second layer only";
  EXPECT_NE(Shown(6, 0), 20);

  DDFillSurface(&BackBuffer, kBack);
  EXPECT_EQ(Draw(1), 1);
  EXPECT_EQ(Shown(5, 0), kBack) << "the first front layer is keyed";
  EXPECT_EQ(Shown(6, 0), 20);

  Layers() = {FillLayer(1, 7)};
  EXPECT_EQ(Draw(1), 1);
  EXPECT_EQ(Shown(5, 0), 7);
  EXPECT_EQ(Shown(639, 479), 7);
}

INSTANTIATE_TEST_SUITE_P(Modes, StageBackground, layertest::kModes, ModeName);
INSTANTIATE_TEST_SUITE_P(Modes, StageBackgroundKey, layertest::kModes, ModeName);

}  // namespace

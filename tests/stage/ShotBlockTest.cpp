// A shot against the map: a small shot's corner cells, the grid of points of a large one, shots through blocks, and the world's outside.
#include <gtest/gtest.h>

#include "stage/ShotStage.h"
#include "stage/map/MapBlocks.h"

namespace {

using shottest::ShotStage;

class ShotBlock : public ShotStage {
 protected:
  void SetUp() override { m_Empty = scene.MapBlocks(); }
  void Solid(int column, int row) { scene.GetMapCell(column, row).m_cHit = BLOCKHIT_SOLID; }
  void ClearMap() { scene.MapBlocks() = m_Empty; }

  std::vector<cMapBlock> m_Empty;
};

TEST_F(ShotBlock, AWideShotTestsEveryThirtyTwoPixelsAndItsLastPixel) {
  // A 48 x 16 shot tests columns at its pixels 0, 32 and 47 in its top and bottom rows.
  struct Case {
    double x;
    int solidColumn;
    int hit;
  };
  const Case cases[] = {
      {336, 10, 1}, {336, 11, 1}, {336, 12, 0},  // pixels 336, 368, 383
      {337, 12, 1},                              // its last pixel reaches 384
      {351, 10, 1}, {352, 10, 0},                // its first pixel leaves column 10
      {352, 11, 1}, {352, 12, 1}, {352, 13, 0},  // pixels 352, 384, 399
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << ", solid column " << c.solidColumn);
    ClearMap();
    Solid(c.solidColumn, 15);
    cShotList(scene).Clear();
    cShot& shot = AddShot(c.x, 15 * 32 + 8, 48, 16);
    EXPECT_EQ(shot.HitBlock(), c.hit);
  }
}

TEST_F(ShotBlock, AWideShotTestsDownItsHeightAsWell) {
  for (const int row : {15, 16, 17}) {
    SCOPED_TRACE(row);
    ClearMap();
    Solid(10, row);
    cShotList(scene).Clear();
    cShot& shot = AddShot(320, 480, 40, 48);  // rows at its pixels 0, 32 and 47: 480, 512, 527
    EXPECT_EQ(shot.HitBlock(), row == 17 ? 0 : 1);
  }
}

TEST_F(ShotBlock, ASmallShotTestsTheCellsOfItsCorners) {
  struct Case {
    int column, row, hit;
  };
  // A 16 x 16 shot at (376, 504) covers columns 11 and 12, rows 15 and 16.
  for (const Case c : {Case{11, 15, 1}, Case{12, 16, 1}, Case{13, 15, 0}, Case{11, 17, 0}}) {
    SCOPED_TRACE(testing::Message() << c.column << ", " << c.row);
    ClearMap();
    Solid(c.column, c.row);
    cShotList(scene).Clear();
    EXPECT_EQ(AddShot(376, 504).HitBlock(), c.hit);
  }
}

TEST_F(ShotBlock, AShotThroughBlocksAndABlockOfItsOwnGroupNeverStopIt) {
  Solid(11, 15);
  cShot& through = AddShot(360, 488);
  through.m_EdShot.m_bThroughBlocks = 1;
  EXPECT_EQ(through.HitBlock(), 0);

  scene.GetMapCell(11, 15).m_cExcludedProbe = 3;
  cShot& own = AddShot(360, 488);
  own.m_nBlockKind = 3;
  EXPECT_EQ(own.HitBlock(), 0);
  own.m_nBlockKind = 2;
  EXPECT_EQ(own.HitBlock(), 1);
}

TEST_F(ShotBlock, CellsOutsideTheMapAreEmpty) {
  // Solid everywhere inside; a shot as wide as the margin is not held inside and reaches beyond.
  for (cMapBlock& cell : scene.MapBlocks()) cell.m_cHit = BLOCKHIT_SOLID;
  const int wide = scene.Camera().m_ScrollX.m_nBorder * 32;
  cShot& left = AddShot(0, 0, wide, wide);
  left.m_dX = left.m_dY = -2.0 * wide;
  left.ClampStageX();
  left.ClampStageY(CLAMP_WORLD);
  EXPECT_EQ(left.HitBlock(), 0);
  const int worldW = scene.Camera().m_ScrollX.GetWorldSize(), worldH = scene.Camera().m_ScrollY.GetWorldSize();
  left.m_dX = worldW + 40.0;
  left.m_dY = worldH + 40.0;
  left.ClampStageX();
  left.ClampStageY(CLAMP_WORLD);
  EXPECT_EQ(left.HitBlock(), 0);
  left.m_dX = worldW - 40.0;
  left.ClampStageX();
  left.m_dY = 320;
  left.ClampStageY(CLAMP_WORLD);
  EXPECT_EQ(left.HitBlock(), 1) << "partly inside";
}

// A shot far larger than the world tests only the points that fall in the map, where the same
// solid cell is found as by a shot of the map's size.
TEST_F(ShotBlock, AHugeShotTestsThePointsInsideTheMap) {
  const int worldW = scene.Camera().m_ScrollX.GetWorldSize(), worldH = scene.Camera().m_ScrollY.GetWorldSize();
  for (const bool solid : {false, true}) {
    SCOPED_TRACE(solid);
    ClearMap();
    if (solid) Solid(worldW / 32 - 1, worldH / 32 - 1);
    cShot& huge = AddShot(0, 0, 1 << 24, 1 << 24);
    huge.m_dX = huge.m_dY = -(1 << 23) - 5.0;  // -5 off the 32-pixel grid of the world's corner
    huge.ClampStageX();
    huge.ClampStageY(CLAMP_WORLD);
    EXPECT_EQ(huge.HitBlock(), solid ? 1 : 0);
    cShotList(scene).Clear();
  }
}

}  // namespace

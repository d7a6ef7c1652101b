// Mirror-cell index mapping and the flipped source rectangles of shared mirror sheets.
#include <gtest/gtest.h>

#include "GfxMode.h"
#include "gfx/DD.h"
#include "gfx/effects/Mirror.h"

namespace {

TEST(Mirror, CellIndexFlipsEachCellInPlace) {
  const int cases[][3] = {{0, 32, 31}, {31, 32, 0}, {32, 32, 63}, {40, 32, 55}, {95, 32, 64}, {0, 1, 0}, {5, 4, 6}};
  for (const auto& c : cases) EXPECT_EQ(MirrorCellIndex(c[0], c[1]), c[2]) << c[0] << " in cells of " << c[1];
}

TEST(Mirror, MapMirrorCellTable) {
  GfxModeScope scope(AllModes()[0]);  // Direct3D
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA owner, alias;
  alias.lpShareSD = &owner;
  alias.nMirrorW = 32;
  alias.nMirrorH = 16;
  struct Case {
    int sx, sy, sw, sh;
    int ex, ey, ew, eh;
  } cases[] = {
      {0, 0, 32, 16, 32, 16, -32, -16},    // whole cells
      {64, 16, 32, 16, 96, 32, -32, -16},  // whole cell further in
      {40, 0, 16, 16, 56, 16, -16, -16},   // part of a cell: its mirror image inside the cell
      {0, 4, 32, 8, 32, 12, -32, -8},      // rows 4..11 of the cell show rows 11..4
      {0, 0, 64, 40, 0, 0, 64, 40},        // wider or taller than a cell: unchanged
      // Near the ends of the int range the flipped start stays in range.
      {2147483643, 0, 16, 16, 2147483621, 16, -16, -16},
      {2147483642, 0, 32, 16, 2147483647, 16, -32, -16},
      {0, 0, -2147483647 - 1, 16, 32, 16, 2147483647, -16},
  };
  for (const Case& c : cases) {
    int sx = c.sx, sy = c.sy, sw = c.sw, sh = c.sh;
    D3DMapMirrorCell(&alias, sx, sy, sw, sh);
    EXPECT_EQ(sx, c.ex) << c.sx << "," << c.sy << " " << c.sw << "x" << c.sh;
    EXPECT_EQ(sy, c.ey) << c.sx << "," << c.sy << " " << c.sw << "x" << c.sh;
    EXPECT_EQ(sw, c.ew) << c.sx << "," << c.sy << " " << c.sw << "x" << c.sh;
    EXPECT_EQ(sh, c.eh) << c.sx << "," << c.sy << " " << c.sw << "x" << c.sh;
  }
  // Only the vertical part when only rows are cells; nothing for a surface that shares nothing.
  alias.nMirrorW = 0;
  int sx = 3, sy = 0, sw = 10, sh = 16;
  D3DMapMirrorCell(&alias, sx, sy, sw, sh);
  EXPECT_EQ(sx, 3);
  EXPECT_EQ(sw, 10);
  EXPECT_EQ(sy, 16);
  EXPECT_EQ(sh, -16);
  owner.nMirrorW = 32;
  sx = 0, sw = 32;
  D3DMapMirrorCell(&owner, sx, sy, sw, sh);
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sw, 32);
}

TEST(Mirror, DirectDrawMapsNothingAndCreateMirrorIsDone) {
  GfxModeScope scope(AllModes()[3]);  // DirectDraw
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA owner, alias;
  alias.lpShareSD = &owner;
  alias.nMirrorW = 32;
  int sx = 0, sy = 0, sw = 32, sh = 32;
  D3DMapMirrorCell(&alias, sx, sy, sw, sh);
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sw, 32);
  EXPECT_TRUE(CreateMirror(&alias, &owner, 32, 0));
}

}  // namespace

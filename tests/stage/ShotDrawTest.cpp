// Shots and swords drawn on a test surface: the sheet cell of graphic and pattern, the facing's slot, the stretched twin, the animation step, and the sword pictures.
#include <gtest/gtest.h>

#include <memory>

#include "data/system/SystemIni.h"
#include "gfx/GfxMode.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "stage/DrawTarget.h"
#include "stage/ShotStage.h"
#include "stage/draw/StagePictures.h"

namespace {

using drawtest::kBack;
using shottest::ShotStage;

// Draws shots and swords on a 640 x 480 memory surface and tells from the colour found there which
// picture and cell were read. SetUp opens the drawing mode and fills four shot sheets, so that
// every sheet and pattern has a colour of its own; the sword test makes its pictures itself. A
// test adds a shot, runs Frame to step and draw it, and compares Shown with the colour of the
// expected source. Each test runs under Direct3D and DirectDraw, which differ in when they read
// the stretching twin.
constexpr int kShotX = 100, kShotY = 200;  // where the shot shows
// 31 / 30 = 1 picks the second column pair and 31 % 30 = 1 the second row, so pattern 0 lies at
// (32, 16) in the sheet and pattern 1 at (48, 16).
constexpr int kGraphic = 31;               // second column pair, second row of the sheet
// In order: facing left, facing right, then the twins of both for stretched draws. The index here
// is also the index into kColour.
constexpr int kSheetSlots[] = {20, 21, 38, 39};
// Sheet slot s shows colour kColour[s] + pattern in the graphic's cells.
constexpr int kColour[] = {10, 12, 14, 16};

class ShotDraw : public ShotStage, public ::testing::WithParamInterface<GfxMode> {
 protected:
  void SetUp() override {
    // The mode comes first because the surfaces are created in it; TearDown releases them before
    // it resets the mode.
    m_Mode = std::make_unique<GfxModeScope>(GetParam());
    ASSERT_TRUE(m_Mode->Ok());
    ASSERT_TRUE(DDCreateSurface(&m_Target, 640, 480, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    DDFillSurface(&m_Target, kBack);
    for (int i = 0; i < 4; ++i) MakeSheet(i);
    // With the camera at 0 a shot's stage position is also its place on the target, so kShotX and
    // kShotY serve for both.
    scene.Camera().m_ScrollX.m_dPos = scene.Camera().m_ScrollY.m_dPos = 0.0;
  }
  void TearDown() override {
    for (const int slot : kSheetSlots) DDReleaseSurface(&g_SurfaceTable[slot]);
    DDReleaseSurfaceVector(scene.Pictures().m_Sword.m_vecSurface);
    scene.Pictures().m_Sword.m_vecSurface.clear();
    DDReleaseSurface(&m_Target);
    m_Mode.reset();
    // The setting is global, and a value left at 1 would change which picture the next test's
    // stretched draws read.
    g_SystemIni.DD_VideoStretch = 0;
  }
  void MakeSheet(int i) {
    DDSURFACEDATA* sheet = &g_SurfaceTable[kSheetSlots[i]];
    ASSERT_TRUE(DDCreateSurface(sheet, 64, 480, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    DDFillSurface(sheet, 1);
    for (int pattern = 0; pattern < 2; ++pattern)
      DDFillRect(sheet, (pattern + kGraphic / 30 * 2) * 16, kGraphic % 30 * 16, 16, 16, kColour[i] + pattern);
  }
  // A shot of the test graphic, its animation one tick before it shows pattern 1.
  cShot& DrawnShot(int dir, int scale) {
    cShot& shot = AddShot(kShotX, kShotY, 16 * scale, 16 * scale);
    shot.m_nDir = dir;
    shot.m_nGraphic = kGraphic;
    shot.m_EdShot.m_cScale = static_cast<std::int8_t>(scale);
    // The base cell keeps the unscaled size that is read from the sheet; m_rcCell is the scaled
    // size on the screen.
    shot.m_rcCellBase = RECT{0, 0, 16, 16};
    shot.m_rcCell = RECT{0, 0, 16 * scale, 16 * scale};
    const FrameTable frames[] = {{{0, 8, 0}, {1, 8, 0}, {SEQ_LOOP, 0, 0}}};
    shot.m_Anime.Build(frames);
    shot.m_Anime.Set(0, 1);
    shot.m_Anime.m_nTick = 7;
    return shot;
  }
  // A frame of the shot as the play scene shows it: its step, then its draw.
  void Frame(cShot& shot, int noAdvance) {
    shot.Advance(noAdvance);
    shot.Draw(&m_Target);
  }
  // The colour all over the w x h area at the shot's place, or -1 when it is mixed or unknown.
  int Shown(int w, int h) {
    for (int colour = 0; colour < 64; ++colour) {
      const DWORD v = BlitValue(&m_Target, colour);
      bool all = true;
      for (const int x : {kShotX, kShotX + w / 2, kShotX + w - 1})
        for (const int y : {kShotY, kShotY + h / 2, kShotY + h - 1}) all = all && PixelAt(&m_Target, x, y) == v;
      if (all) return colour;
    }
    return -1;
  }

  std::unique_ptr<GfxModeScope> m_Mode;
  DDSURFACEDATA m_Target;
};

TEST_P(ShotDraw, AShotShowsItsGraphicsCellFromTheSheetOfItsFacing) {
  cShot& shot = DrawnShot(1, 1);
  Frame(shot, 1);
  EXPECT_EQ(Shown(16, 16), kColour[1]) << "facing right, the current pattern";
  EXPECT_EQ(shot.m_Anime.m_nTick, 7) << "nothing advances";
  // The tick goes from 7 to 8, the length of the first frame, and the draw in the same call
  // already shows pattern 1.
  Frame(shot, 0);
  EXPECT_EQ(Shown(16, 16), kColour[1] + 1) << "the next pattern";
  EXPECT_EQ(PixelAt(&m_Target, kShotX + 16, kShotY), BlitValue(&m_Target, kBack)) << "one cell only";

  shot.m_nDir = 0;
  Frame(shot, 1);
  EXPECT_EQ(Shown(16, 16), kColour[0] + 1);
}

TEST_P(ShotDraw, AScaledShotIsStretchedFromTheTwinWhereDirectDrawDoesNotStretchInVideoMemory) {
  const bool directDraw = !GetParam().bDirect3D;
  cShot& shot = DrawnShot(1, 2);
  Frame(shot, 1);
  // The shot faces right, so DirectDraw reads slot 39 with colour 16 and Direct3D reads slot 21
  // with colour 12.
  EXPECT_EQ(Shown(32, 32), directDraw ? kColour[3] : kColour[1]);

  g_SystemIni.DD_VideoStretch = 1;
  // Under Direct3D the target already shows the colour expected next, so without this fill a frame
  // that drew nothing would pass.
  DDFillSurface(&m_Target, kBack);
  Frame(shot, 1);
  EXPECT_EQ(Shown(32, 32), kColour[1]);
}

TEST_P(ShotDraw, DirectDrawFallsBackToTheOtherSlotOfAPairWhenOneHasNoPicture) {
  const bool directDraw = !GetParam().bDirect3D;
  cShot& shot = DrawnShot(1, 2);
  DDReleaseSurface(&g_SurfaceTable[39]);
  Frame(shot, 1);
  EXPECT_EQ(Shown(32, 32), kColour[1]) << "no twin: the slot";

  DDFillSurface(&m_Target, kBack);
  cShot& small = DrawnShot(1, 1);
  DDReleaseSurface(&g_SurfaceTable[21]);
  // The twin is made anew with just this cell in colour 30, which no other sheet uses, so finding
  // 30 proves that the unscaled draw read the twin.
  ASSERT_TRUE(DDCreateSurface(&g_SurfaceTable[39], 64, 480, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  DDFillRect(&g_SurfaceTable[39], 32, 16, 16, 16, 30);
  Frame(small, 1);
  EXPECT_EQ(Shown(16, 16), directDraw ? 30 : kBack) << "no picture in the slot: the twin, under DirectDraw only";
}

TEST_P(ShotDraw, AHiddenShotShowsNothing) {
  cShot& shot = DrawnShot(1, 1);
  shot.m_EdShot.m_bHidden = 1;
  Frame(shot, 0);
  EXPECT_EQ(Shown(16, 16), kBack);
  // The frame was allowed to advance, yet the tick stays at 7: hiding a shot holds its animation
  // as well as its picture.
  EXPECT_EQ(shot.m_Anime.m_nTick, 7);
}

TEST_P(ShotDraw, ASwordShowsItsEntrysCellFromThePictureOfItsFacing) {
  cSwordTypeEntry entry;
  entry.m_nSrcX = 8;
  entry.m_nSrcY = 4;
  entry.m_nWidth = 16;
  entry.m_nHeight = 8;
  g_Database.m_vecSwordType.assign(2, cSwordTypeData());
  // Both entries have the same size and differ only in their source column, 8 or 24, so the colour
  // tells which entry was used.
  g_Database.m_vecSwordType[1].m_vecEntry = {entry, entry};
  g_Database.m_vecSwordType[1].m_vecEntry[1].m_nSrcX = 24;
  scene.Pictures().m_Sword.m_vecSurface.resize(8);
  // Each picture i gets 20 + i in the first entry's cell and 28 + i in the second's. The ranges 20
  // .. 27 and 28 .. 35 don't overlap, so one colour names both picture and entry.
  for (int i = 0; i < 8; ++i) {
    DDSURFACEDATA* picture = &scene.Pictures().m_Sword.m_vecSurface[static_cast<std::size_t>(i)];
    ASSERT_TRUE(DDCreateSurface(picture, 64, 64, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    DDFillSurface(picture, 1);
    DDFillRect(picture, 8, 4, 16, 8, 20 + i);
    DDFillRect(picture, 24, 4, 16, 8, 28 + i);
  }
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    cShotList(scene).Clear();
    cShot& sword = AddShot(kShotX, kShotY, 16 * scale, 8 * scale);
    sword.m_bIsShot = 0;
    sword.m_nDir = 1;
    sword.m_EdShot.m_cMoveKind = 1;
    sword.m_EdShot.m_cScale = static_cast<std::int8_t>(scale);
    sword.m_rcCellBase = RECT{0, 0, 16, 8};
    sword.m_rcCell = RECT{0, 0, 16 * scale, 8 * scale};
    // Stretched draws read the system-memory twins on both back ends.
    const int twin = scale > 1 ? 2 : 0;
    DDFillSurface(&m_Target, kBack);
    Frame(sword, 0);
    // The sword of type 1 starts at picture 4, facing right adds 1 and a stretched draw adds 2:
    // colour 25 at scale 1 and 27 at scale 2.
    EXPECT_EQ(Shown(16 * scale, 8 * scale), 20 + 4 + 1 + twin);
    sword.m_nSwordEntry = 1;
    sword.m_nDir = 0;
    Frame(sword, 0);
    EXPECT_EQ(Shown(16 * scale, 8 * scale), 28 + 4 + twin);
  }
  // DirectDraw stretching in video memory reads the picture itself.
  g_SystemIni.DD_VideoStretch = 1;
  // Each pass cleared the list, so its first element is the sword of the last pass: scale 2,
  // second entry, facing left. Direct3D stays with the twin, picture 6 and colour 34, while
  // DirectDraw now reads picture 4 and shows 32.
  cShot& sword = *scene.Shots().begin();
  Frame(sword, 0);
  EXPECT_EQ(Shown(32, 16), GetParam().bDirect3D ? 28 + 4 + 2 : 28 + 4);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShotDraw,
                         ::testing::Values(GfxMode{"D3D32Window", 1, 32, 1}, GfxMode{"DD32Window", 0, 32, 1}),
                         ModeName);

}  // namespace

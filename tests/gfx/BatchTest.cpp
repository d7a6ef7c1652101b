// Quad batches, blend state and the virtual back buffer of the Direct3D back end.
#include <gtest/gtest.h>

#include "GfxMode.h"
#include "gfx/DD.h"

namespace {

const GfxMode kD3D32{"D3D32", 1, 32, 1};

// Three opaque 16 x 16 pictures of colours 1, 2 and 3.
struct Pictures {
  DDSURFACEDATA sd[3];
  Pictures() {
    for (int i = 0; i < 3; ++i) {
      DDCreateSurface(&sd[i], 16, 16, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0);
      DDFillSurface(&sd[i], i + 1);
    }
  }
  ~Pictures() {
    for (DDSURFACEDATA& s : sd) DDReleaseSurface(&s);
  }
};

// Colour index visible at (0, 0) of the back buffer after the blits of `sources` (all at (0, 0)).
int TopAfter(int bMerge, std::initializer_list<int> sources, std::initializer_list<int> registered = {}) {
  Pictures pics;
  DDFillSurface(&BackBuffer, 9);
  DDBeginBatch(bMerge);
  for (int r : registered) DDBatchAddTexture(&pics.sd[r]);
  for (int s : sources) DDBlt(&BackBuffer, 0, 0, 16, 16, &pics.sd[s], 0, 0, DDBLT_COLORKEY);
  // Nothing is drawn before the batch ends.
  EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), ScreenValue(9));
  DDEndBatch();
  for (int i = 1; i <= 9; ++i)
    if (PixelAt(&BackBuffer, 0, 0) == ScreenValue(i)) return i;
  return -1;
}

TEST(Batch, OrderOfDrawing) {
  GfxModeScope scope(kD3D32);
  ASSERT_TRUE(scope.Ok());
  // A, B, A without merging: drawn in blit order, the last A on top.
  EXPECT_EQ(TopAfter(0, {0, 1, 0}), 1);
  // With merging the second A joins the first: A, A, B.
  EXPECT_EQ(TopAfter(1, {0, 1, 0}), 2);
  // B then A: A is drawn last unless registration puts B's texture after A's.
  EXPECT_EQ(TopAfter(1, {1, 0}), 1);
  EXPECT_EQ(TopAfter(1, {1, 0}, {0, 1}), 2);
  EXPECT_EQ(TopAfter(1, {1, 0}, {1, 0}), 1);
  // An unregistered texture sorts before every registered one.
  EXPECT_EQ(TopAfter(1, {2, 1}, {2}), 3);
}

// A sheet of two 16 x 16 cells (colours 1 and 2) and a picture of colour 3 blitted onto one spot
// of a merging batch. Registrations: S the sheet, C its cell (16, 0), P the picture; blits: c the
// cell (16, 0), o the cell (0, 0), p the picture.
TEST(Batch, CellRegistrationsOrderSingleCells) {
  GfxModeScope scope(kD3D32);
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA sheet, pic;
  ASSERT_TRUE(DDCreateSurface(&sheet, 32, 16, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  ASSERT_TRUE(DDCreateSurface(&pic, 16, 16, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  DDFillRect(&sheet, 0, 0, 16, 16, 1);
  DDFillRect(&sheet, 16, 0, 16, 16, 2);
  DDFillSurface(&pic, 3);
  struct Row {
    const char* registrations;
    const char* blits;
    int top;
  };
  const Row rows[] = {
      // Unregistered, the second cell joins the first quad of the sheet: sheet, sheet, picture.
      {"", "cpo", 3},
      // The registered sheet sorts after the picture and its two quads keep their order.
      {"S", "cpo", 1},
      // Only the registered cell sorts last; the other cell keeps a key of its own.
      {"C", "cpo", 2},
      // A second registration of the same cell is ignored, so the picture's comes next.
      {"CCP", "pc", 3},
  };
  for (const Row& r : rows) {
    DDFillSurface(&BackBuffer, 9);
    DDBeginBatch(1);
    for (const char* p = r.registrations; *p; ++p) {
      if (*p == 'S') DDBatchAddTexture(&sheet);
      if (*p == 'C') DDBatchAddTextureCell(&sheet, 16, 0);
      if (*p == 'P') DDBatchAddTexture(&pic);
    }
    for (const char* p = r.blits; *p; ++p) {
      if (*p == 'p')
        DDBlt(&BackBuffer, 0, 0, 16, 16, &pic, 0, 0, DDBLT_COLORKEY);
      else
        DDBlt(&BackBuffer, 0, 0, 16, 16, &sheet, *p == 'c' ? 16 : 0, 0, DDBLT_COLORKEY);
    }
    DDEndBatch();
    int top = -1;
    for (int i = 1; i <= 9; ++i)
      if (PixelAt(&BackBuffer, 0, 0) == ScreenValue(i)) top = i;
    EXPECT_EQ(top, r.top) << r.registrations << " " << r.blits;
  }
  DDReleaseSurface(&sheet);
  DDReleaseSurface(&pic);
}

TEST(Batch, PauseNestingAndLimits) {
  GfxModeScope scope(kD3D32);
  ASSERT_TRUE(scope.Ok());
  Pictures pics;
  DDEndBatch();  // no open batch: nothing happens
  DDFillSurface(&BackBuffer, 9);
  DDBeginBatch(0);
  DDPauseBatch();
  DDBlt(&BackBuffer, 0, 0, 16, 16, &pics.sd[0], 0, 0, 0);
  EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), ScreenValue(1));  // drawn at once while paused
  DDResumeBatch();
  DDBeginBatch(0);
  DDBlt(&BackBuffer, 0, 0, 16, 16, &pics.sd[1], 0, 0, 0);
  DDEndBatch();  // the inner batch draws its own quads
  EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), ScreenValue(2));
  DDBlt(&BackBuffer, 0, 0, 16, 16, &pics.sd[2], 0, 0, 0);
  EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), ScreenValue(2));
  DDEndBatch();
  EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), ScreenValue(3));

  // At most 100 batches: the 101st open does nothing, so 100 ends close them all.
  for (int i = 0; i < 101; ++i) DDBeginBatch(1);
  for (int i = 0; i < 100; ++i) DDEndBatch();
  DDBlt(&BackBuffer, 0, 0, 16, 16, &pics.sd[0], 0, 0, 0);
  EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), ScreenValue(1));

  // A released picture leaves the open batch instead of being drawn from freed memory.
  DDSURFACEDATA gone;
  ASSERT_TRUE(DDCreateSurface(&gone, 16, 16, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  DDFillSurface(&gone, 4);
  DDBeginBatch(1);
  DDBlt(&BackBuffer, 0, 0, 16, 16, &gone, 0, 0, 0);
  DDReleaseSurface(&gone);
  DDEndBatch();
  EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), ScreenValue(1));
}

TEST(Batch, RectangleBatchDrawsAtItsEnd) {
  GfxModeScope scope(kD3D32);
  ASSERT_TRUE(scope.Ok());
  DDFillSurface(&BackBuffer, 9);
  D3DBeginRectBatch();
  DDFillRect(&BackBuffer, 10, 10, 5, 5, 3);
  D3DFillRect(&BackBuffer, 12, 12, 5, 5, 0xFF00FF00);
  EXPECT_EQ(PixelAt(&BackBuffer, 10, 10), ScreenValue(9));
  D3DEndRectBatch();
  EXPECT_EQ(PixelAt(&BackBuffer, 10, 10), ScreenValue(3));
  EXPECT_EQ(PixelAt(&BackBuffer, 12, 12), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(&BackBuffer, 16, 16), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(&BackBuffer, 17, 17), ScreenValue(9));
}

// Blend pairs and operations on a picture of colour (200, 100, 50) over a blue background.
TEST(Blend, OperationsOfTheTextureStage) {
  GfxModeScope scope(kD3D32);
  ASSERT_TRUE(scope.Ok());
  BasePal[50] = PALETTEENTRY{200, 100, 50, 0};
  BasePal[51] = PALETTEENTRY{0, 0, 255, 0};
  DDSURFACEDATA pic;
  ASSERT_TRUE(DDCreateSurface(&pic, 8, 8, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  DDFillSurface(&pic, 50);
  struct Row {
    DWORD diffuse, colorOp, alphaOp, expect;
  };
  const Row rows[] = {
      {0xFFFFFFFF, D3DTOP_MODULATE, D3DTOP_SELECTARG1, 0xFFC86432},  // plain copy
      {0xFF808080, D3DTOP_MODULATE, D3DTOP_SELECTARG1, 0xFF643219},  // tint: 200 * 128 / 255 = 100
      {0xFF404040, D3DTOP_ADD, D3DTOP_SELECTARG1, 0xFFFFA472},       // flash: + 64, clamped
      {0xFF404040, D3DTOP_SUBTRACT, D3DTOP_SELECTARG1, 0xFF882400},  // - 64, clamped at 0
      {0x80FFFFFF, D3DTOP_MODULATE, D3DTOP_MODULATE, 0xFF643298},    // half over blue
      {0x00FFFFFF, D3DTOP_MODULATE, D3DTOP_MODULATE, 0xFF0000FF},    // fully transparent
      {0x00FFFFFF, D3DTOP_MODULATE, D3DTOP_DISABLE, 0xFF0000FF},     // alpha of the diffuse
      {0xFF123456, D3DTOP_SELECTARG2, D3DTOP_SELECTARG1, 0xFF123456},
  };
  for (const Row& r : rows) {
    DDFillSurface(&BackBuffer, 51);
    DDSetDiffuse(r.diffuse);
    DDSetColorOp(r.colorOp);
    DDSetAlphaOp(r.alphaOp);
    DDBlt(&BackBuffer, 0, 0, 8, 8, &pic, 0, 0, DDBLT_COLORKEY);
    DDResetDiffuse();
    DDResetColorOp();
    DDResetAlphaOp();
    EXPECT_EQ(PixelAt(&BackBuffer, 3, 3), r.expect) << std::hex << r.diffuse << " " << r.colorOp;
  }
  // The blend forms set and reset the pair around one blit.
  const int pair[2] = {static_cast<int>(0xFF808080), D3DTOP_MODULATE};
  DDFillSurface(&BackBuffer, 51);
  DDBltBlend(&BackBuffer, 0, 0, 8, 8, &pic, 0, 0, DDBLT_COLORKEY, pair);
  EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), 0xFF643219u);
  EXPECT_EQ(lpDTCon->dwDiffuse, 0xFFFFFFFFu);
  EXPECT_EQ(lpDTCon->dwColorOp, DWORD(D3DTOP_MODULATE));
  DDReleaseSurface(&pic);
}

TEST(Blend, SixteenBitTintAndDirectDrawIgnoresThePair) {
  {
    GfxModeScope scope({"D3D16", 1, 16, 0});
    ASSERT_TRUE(scope.Ok());
    BasePal[50] = PALETTEENTRY{255, 132, 0, 0};  // exact in 5 bits: 31, 16, 0
    DDSURFACEDATA pic;
    ASSERT_TRUE(DDCreateSurface(&pic, 8, 8, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DDFillSurface(&pic, 50);
    EXPECT_EQ(PixelAt(&pic, 0, 0), 0xFE00u);  // alpha bit, 31, 16, 0
    const int pair[2] = {static_cast<int>(0xFF808080), D3DTOP_MODULATE};
    DDBltBlend(&BackBuffer, 0, 0, 8, 8, &pic, 0, 0, DDBLT_COLORKEY, pair);
    // (128, 66, 0) into the 5-6-5 full-screen back buffer: 16, 16, 0.
    EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), 0x8200u);
    DDReleaseSurface(&pic);
  }
  for (const GfxMode& m : AllModes()) {
    if (m.bDirect3D) continue;
    GfxModeScope scope(m);
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA pic;
    ASSERT_TRUE(DDCreateSurface(&pic, 8, 8, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DDFillSurface(&pic, 5);
    const int pair[2] = {0, D3DTOP_SUBTRACT};
    DDBltBlend(&BackBuffer, 0, 0, 8, 8, &pic, 0, 0, 0, pair);
    EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), ScreenValue(5)) << m.name;
    DDReleaseSurface(&pic);
  }
}

TEST(VirtualBackBuffer, RedirectsDrawingAndCopiesBackOnceWhenSwitchedOff) {
  GfxModeScope scope(kD3D32);
  ASSERT_TRUE(scope.Ok());
  DDFillSurface(&BackBuffer, 1);
  DDSetVirtualBackBuffer(1);
  // Switching on copies nothing; drawing aimed at the back buffer lands in the virtual one.
  DDFillRect(&BackBuffer, 0, 0, 4, 4, 2);
  EXPECT_EQ(BackBuffer.lpDT->lpSurface->GetPixel(0, 0), ScreenValue(1));
  EXPECT_EQ(VirBackBuffer.lpDT->lpSurface->GetPixel(0, 0), ARGBToPixel(D3DFMT_A8R8G8B8, PalNumToRGB(2)));
  // A lock of the back buffer locks the virtual one.
  SurfaceLock lock;
  lock.Lock(&BackBuffer);
  EXPECT_EQ(lock.m_lpSD, &VirBackBuffer);
  lock.Unlock();
  DDSetVirtualBackBuffer(0);
  EXPECT_EQ(BackBuffer.lpDT->lpSurface->GetPixel(0, 0), ScreenValue(2));
  // Off again: a second switch-off copies nothing more.
  DDFillRect(&BackBuffer, 0, 0, 4, 4, 3);
  DDSetVirtualBackBuffer(0);
  EXPECT_EQ(BackBuffer.lpDT->lpSurface->GetPixel(0, 0), ScreenValue(3));
  // The present flushes it every frame while on.
  DDSetVirtualBackBuffer(1);
  DDFillRect(&BackBuffer, 0, 0, 4, 4, 4);
  DDPresent(60);
  EXPECT_EQ(BackBuffer.lpDT->lpSurface->GetPixel(0, 0), ScreenValue(4));
  DDSetVirtualBackBuffer(0);
}

TEST(Batch, DirectDrawTreatsEveryBatchCallAsNothing) {
  GfxModeScope scope({"DD32", 0, 32, 1});
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA pic;
  ASSERT_TRUE(DDCreateSurface(&pic, 8, 8, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  DDFillSurface(&pic, 6);
  DDBeginBatch(1);
  D3DBeginRectBatch();
  DDSetVirtualBackBuffer(1);
  DDBlt(&BackBuffer, 0, 0, 8, 8, &pic, 0, 0, 0);
  EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), ScreenValue(6));
  EXPECT_EQ(DDPresent(60), 1);
  EXPECT_EQ(D3DBeginScene(), 0);
  EXPECT_EQ(D3DFillRect(&BackBuffer, 0, 0, 8, 8, 0xFF000000), D3D_OK);  // Direct3D only: nothing
  EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), ScreenValue(6));
  DDEndBatch();
  D3DEndRectBatch();
  DDReleaseSurface(&pic);
}

}  // namespace

// Surface locks on both back ends, the transparency tests of the pixel paths, and the pixel writers.
#include <gtest/gtest.h>

#include <string>

#include "GfxMode.h"
#include "gfx/DD.h"
#include "gfx/soft/SoftSurface.h"

namespace {

TEST(Lock, RenderTargetsAreReadBackAndWrittenBack) {
  GfxModeScope scope({"D3D32", 1, 32, 1});
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA rt;
  ASSERT_TRUE(DDCreateSurface(&rt, 10, 4, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  DDFillSurface(&rt, 5);
  SurfaceLock lock;
  lock.Lock(&rt);
  ASSERT_NE(lock.m_lpBits, nullptr);
  EXPECT_EQ(lock.m_nBitCount, 32);
  EXPECT_EQ(lock.m_nByteCount, 4);
  EXPECT_GE(lock.m_nPitch, 10);
  auto* px = reinterpret_cast<DWORD*>(lock.m_lpBits);
  EXPECT_EQ(px[3 * lock.m_nPitch + 9], FillValue(&rt, 5));  // read back
  px[3 * lock.m_nPitch + 9] = 0xFF010203;
  EXPECT_EQ(rt.lpDT->lpSurface->GetPixel(9, 3), FillValue(&rt, 5));  // not yet written back
  lock.Unlock();
  EXPECT_EQ(lock.m_lpSD, nullptr);
  EXPECT_EQ(lock.m_lpBits, nullptr);
  EXPECT_EQ(rt.lpDT->lpSurface->GetPixel(9, 3), 0xFF010203u);
  lock.Unlock();  // nothing locked: nothing happens

  // A system-memory texture is locked directly, with no copy.
  DDSURFACEDATA sys;
  ASSERT_TRUE(DDCreateSurface(&sys, 4, 4, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  lock.Lock(&sys);
  EXPECT_EQ(lock.m_lpBits, sys.lpDT->lpSurface->Bits());
  lock.Unlock();

  // A surface without pixels cannot be locked: released, or made with no size.
  DDReleaseSurface(&sys);
  lock.Lock(&sys);
  EXPECT_EQ(lock.m_lpBits, nullptr);
  DDSURFACEDATA empty;
  ASSERT_TRUE(DDCreateSurface(&empty, 0, 0, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  lock.Lock(&empty);
  EXPECT_EQ(lock.m_lpBits, nullptr);
  DDReleaseSurface(&empty);
  lock.Lock(nullptr);
  EXPECT_EQ(lock.m_lpBits, nullptr);
  DDReleaseSurface(&rt);
}

TEST(Lock, ARenderTargetLockedForReadingIsReadInPlaceAndNothingIsWrittenBack) {
  GfxModeScope scope({"D3D32", 1, 32, 1});
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA rt;
  ASSERT_TRUE(DDCreateSurface(&rt, 10, 4, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  DDFillSurface(&rt, 5);
  SurfaceLock lock;
  lock.Lock(&rt);  // makes the read-back copy
  lock.Unlock();
  ASSERT_NE(rt.lpDT->lpSystemSurface, nullptr);
  rt.lpDT->lpSystemSurface->SetPixel(2, 2, 0xFF0A0B0C);  // a stale copy must neither be read nor written
  lock.LockForReading(&rt);
  ASSERT_NE(lock.m_lpBits, nullptr);
  EXPECT_EQ(lock.m_lpBits, rt.lpDT->lpSurface->Bits());
  EXPECT_EQ(lock.Pixels().GetPixel(2, 2), FillValue(&rt, 5));
  lock.Unlock();
  EXPECT_EQ(rt.lpDT->lpSurface->GetPixel(2, 2), FillValue(&rt, 5));
  EXPECT_EQ(rt.lpDT->lpSystemSurface->GetPixel(2, 2), 0xFF0A0B0Cu);
  // A plain lock of the same surface afterwards still reads back and writes back.
  lock.Lock(&rt);
  EXPECT_EQ(lock.Pixels().GetPixel(2, 2), FillValue(&rt, 5));
  lock.Pixels().SetPixel(1, 1, 0xFF010203);
  lock.Unlock();
  EXPECT_EQ(rt.lpDT->lpSurface->GetPixel(1, 1), 0xFF010203u);
  DDReleaseSurface(&rt);
}

TEST(Lock, DirectDrawLocksTheSurfaceItselfAndLostMemoryFails) {
  GfxModeScope scope({"DD16", 0, 16, 0});
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 6, 2, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  SurfaceLock lock;
  lock.Lock(&sd);
  ASSERT_NE(lock.m_lpBits, nullptr);
  EXPECT_EQ(lock.m_nByteCount, 2);
  EXPECT_EQ(lock.m_nPitch, 8);  // rows padded to whole words, counted in pixels
  reinterpret_cast<WORD*>(lock.m_lpBits)[lock.m_nPitch + 5] = 0xF81F;
  lock.Unlock();
  EXPECT_EQ(PixelAt(&sd, 5, 1), 0xF81Fu);
  sd.lpDDS->lpSurface->MarkLost();
  lock.Lock(&sd);
  EXPECT_EQ(lock.m_lpBits, nullptr);
  DDReleaseSurface(&sd);
}

TEST(Lock, FullScreenBackBufferTest) {
  for (const GfxMode& m : AllModes()) {
    GfxModeScope scope(m);
    ASSERT_TRUE(scope.Ok());
    EXPECT_EQ(DDIsFullScreenBackBuffer(&BackBuffer), m.bWindow == 0) << m.name;
    EXPECT_FALSE(DDIsFullScreenBackBuffer(&PrimarySD));
    EXPECT_FALSE(DDIsFullScreenBackBuffer(&SysWorkSD));
  }
}

// Pixel-path blits (into a system-memory texture) use the 16-bit test on bits 15 and 13.
TEST(PixelPath, SixteenBitTransparencyAndConversionToTheFullScreenBackBuffer) {
  GfxModeScope scope({"D3D16", 1, 16, 0});
  ASSERT_TRUE(scope.Ok());
  SystemPair p(4, 1);
  ASSERT_TRUE(p.Ok());
  SoftSurface& s = *p.src.lpDT->lpSurface;
  s.SetPixel(0, 0, 0x2000);  // bit 13 alone: opaque
  s.SetPixel(1, 0, 0x0000);  // transparent
  s.SetPixel(2, 0, 0x001F);  // colour without bits 15 and 13: transparent too
  s.SetPixel(3, 0, 0x8000 | (31 << 10) | (16 << 5) | 8);
  p.dst.lpDT->lpSurface->FillRect(0, 0, 4, 1, 0x1234);
  DDBlt(&p.dst, 0, 0, 4, 1, &p.src, 0, 0, DDBLT_COLORKEY);
  EXPECT_EQ(PixelAt(&p.dst, 0, 0), 0x2000u);
  EXPECT_EQ(PixelAt(&p.dst, 1, 0), 0x1234u);
  EXPECT_EQ(PixelAt(&p.dst, 2, 0), 0x1234u);
  // Into the 5-6-5 full-screen back buffer the 5-bit green is doubled.
  DDBlt(&BackBuffer, 0, 0, 4, 1, &p.src, 0, 0, 0);
  EXPECT_EQ(PixelAt(&BackBuffer, 3, 0), DWORD((31 << 11) | (32 << 5) | 8));
}

TEST(ScaleAndMirror, Direct3DQuadsAndPixelsAndDirectDrawRefusal) {
  for (const GfxMode& m : {GfxMode{"D3D32", 1, 32, 1}, GfxMode{"DD32", 0, 32, 1}}) {
    GfxModeScope scope(m);
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA pic;
    ASSERT_TRUE(DDCreateSurface(&pic, 4, 1, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    for (int i = 0; i < 4; ++i) DDFillRect(&pic, i, 0, 1, 1, 20 + i);
    DDFillSurface(&BackBuffer, 9);
    // Twice the size: every source column covers two destination columns.
    DDBltEx(&BackBuffer, 0, 0, 8, 2, &pic, 0, 0, 4, 1, 0);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(PixelAt(&BackBuffer, x, 1), BlitValue(&BackBuffer, 20 + x / 2)) << m.name;
    // Mirrored: Direct3D draws the columns in reverse; DirectDraw refuses and draws nothing.
    const int r = DDBltEx(&BackBuffer, 0, 4, 4, 1, &pic, 4, 0, -4, 1, 0);
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(PixelAt(&BackBuffer, x, 4), m.bDirect3D ? BlitValue(&BackBuffer, 23 - x) : ScreenValue(9));
    EXPECT_EQ(r != 0, m.bDirect3D == 0);
    DDReleaseSurface(&pic);
  }
}

TEST(Fill, ClippingAndOutOfRangeIndexPerBackEnd) {
  for (const GfxMode& m : {GfxMode{"D3D32", 1, 32, 1}, GfxMode{"DD32", 0, 32, 1}}) {
    GfxModeScope scope(m);
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA sd;
    ASSERT_TRUE(DDCreateSurface(&sd, 8, 2, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DDFillSurface(&sd, 1);
    // Direct3D moves a negative x to 0 without shortening the rectangle; DirectDraw cuts it.
    DDFillRect(&sd, -3, 0, 5, 1, 2);
    EXPECT_EQ(PixelAt(&sd, 1, 0), FillValue(&sd, 2));
    EXPECT_EQ(PixelAt(&sd, 4, 0), m.bDirect3D ? FillValue(&sd, 2) : FillValue(&sd, 1));
    // Far outside or huge: nothing outside the surface is touched.
    DDFillRect(&sd, -2000000000, -5, 2100000000, 1000000, 3);
    DDFillRect(&sd, 7, 1, 2000000000, 2000000000, 4);
    EXPECT_EQ(PixelAt(&sd, 7, 1), FillValue(&sd, 4));
    // An index above 255 fills with 0 (a transparent-black quad draws nothing on an opaque target).
    DDFillRect(&sd, 0, 1, 2, 1, 300);
    EXPECT_EQ(PixelAt(&sd, 0, 1), m.bDirect3D ? FillValue(&sd, 3) : 0u);
    DDReleaseSurface(&sd);
  }
}

TEST(Circle, MidpointPointsAndEdges) {
  for (const GfxMode& m : {GfxMode{"D3D32", 1, 32, 1}, GfxMode{"DD32", 0, 32, 1}}) {
    GfxModeScope scope(m);
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA sd;
    ASSERT_TRUE(DDCreateSurface(&sd, 8, 8, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DDFillSurface(&sd, 1);
    DDCircle(&sd, 4, 4, 0, 2);
    int drawn = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) drawn += PixelAt(&sd, x, y) == FillValue(&sd, 2);
    EXPECT_EQ(drawn, 0);
    DDCircle(&sd, 4, 4, 1, 2);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool neighbour = (x == 4 && (y == 3 || y == 5)) || (y == 4 && (x == 3 || x == 5));
        EXPECT_EQ(PixelAt(&sd, x, y) == FillValue(&sd, 2), neighbour) << x << "," << y;
      }
    // A circle crossing the left edge: Direct3D puts those points on column 0, DirectDraw skips them.
    DDFillSurface(&sd, 1);
    DDCircle(&sd, -1, 4, 2, 3);
    EXPECT_EQ(PixelAt(&sd, 0, 4) == FillValue(&sd, 3), m.bDirect3D == 1);
    EXPECT_EQ(PixelAt(&sd, 1, 4), FillValue(&sd, 3));
    DDPutPixel(&sd, 8, 0, 4);
    DDPutPixel(&sd, 7, 7, 4);
    EXPECT_EQ(PixelAt(&sd, 7, 7), FillValue(&sd, 4));
    DDReleaseSurface(&sd);
  }
}

TEST(DebugPrint, CellsLinesAndKatakanaRows) {
  GfxModeScope scope({"D3D32", 1, 32, 1});
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA sheet;
  ASSERT_TRUE(DDCreateSurface(&sheet, 128, 256, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  DDFillSurface(&sheet, 0);
  DDFillRect(&sheet, 1 * 8, 4 * 16, 8, 16, 5);  // 'A'
  DDFillRect(&sheet, 2 * 8, 4 * 16, 8, 16, 6);  // 'B'
  DDFillRect(&sheet, 1 * 8, 1 * 16, 8, 16, 7);  // 0xB1, a half-width katakana, sits in row 1
  DDFillSurface(&BackBuffer, 9);
  DDDebugPrint(&BackBuffer, 0, 16, 8, 16, &sheet, "A\nB");
  EXPECT_EQ(PixelAt(&BackBuffer, 3, 20), BlitValue(&BackBuffer, 5));
  EXPECT_EQ(PixelAt(&BackBuffer, 3, 36), BlitValue(&BackBuffer, 6));
  EXPECT_EQ(PixelAt(&BackBuffer, 11, 20), ScreenValue(9));
  DDDebugPrintf(&BackBuffer, 100, 0, 8, 16, &sheet, "%c", 0xB1);
  EXPECT_EQ(PixelAt(&BackBuffer, 104, 8), BlitValue(&BackBuffer, 7));
  // A line that reaches the screen width continues at the start column on the next line.
  DDDebugPrint(&BackBuffer, 0, 100, 8, 16, &sheet, (std::string(80, 'A') + "B").c_str());
  EXPECT_EQ(PixelAt(&BackBuffer, 633, 101), BlitValue(&BackBuffer, 5));
  EXPECT_EQ(PixelAt(&BackBuffer, 1, 117), BlitValue(&BackBuffer, 6));
  DDReleaseSurface(&sheet);
}

}  // namespace

// Surfaces and textures: size rounding, memory fallbacks, sharing, containers and the texture list.
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "GfxMode.h"
#include "gfx/DD.h"
#include "gfx/device/SurfaceLock.h"
#include "gfx/soft/SoftSurface.h"

namespace {

// Creates surfaces under chosen device limits and checks their sizes, memory types, sharing and
// bookkeeping, often by drawing a palette index and reading the pixel back. Limits are handed to
// GfxModeScope, which puts them in force for as long as it lives, so surfaces are created after it
// and released before it ends. Under Direct3D the global TextureList holds pointers to surface
// records, which is why moving, sharing and releasing records are tested against it.
const GfxMode kD3D32{"D3D32", 1, 32, 1};

TEST(Texture, SizeRoundingFollowsTheDeviceRules) {
  struct Row {
    int bPow2, bSquareOnly, w, h, texW, texH;
  };
  // Power-of-two rounding goes up and leaves exact powers alone, so 257 by 3 becomes 512 by 4
  // while 256 by 1 stays. The square rule takes the longer side: 100 by 30 becomes 100 by 100.
  // With both, 640 by 480 rounds to 1024 by 512 and then to 1024 by 1024.
  const Row rows[] = {
      {0, 0, 640, 480, 640, 480}, {1, 0, 640, 480, 1024, 512}, {1, 1, 640, 480, 1024, 1024},
      {0, 1, 100, 30, 100, 100},  {1, 0, 256, 1, 256, 1},      {1, 0, 257, 3, 512, 4},
  };
  for (const Row& r : rows) {
    DDDEVICECAPS caps;
    caps.bPow2 = r.bPow2;
    caps.bSquareOnly = r.bSquareOnly;
    GfxModeScope scope(kD3D32, caps);
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA sd;
    ASSERT_TRUE(DDCreateSurface(&sd, r.w, r.h, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    // The record keeps the requested size beside the texture size, since the picture may fill just
    // part of its texture.
    EXPECT_EQ(std::vector<int>({sd.nWidth, sd.nHeight, sd.nTexWidth, sd.nTexHeight}),
              std::vector<int>({r.w, r.h, r.texW, r.texH}))
        << r.bPow2 << r.bSquareOnly << " " << r.w << "x" << r.h;
    DDReleaseSurface(&sd);
  }
  DDDEVICECAPS caps;
  caps.bPow2 = 1;
  GfxModeScope scope(kD3D32, caps);
  // The size is rounded in place. Zero stays zero instead of growing to 1, while 3 becomes 4.
  int w = 0, h = 3;
  DDRoundTextureSize(w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 4);
}

TEST(Texture, OversizedPicturesAreStillAttemptedAndBlitsScaleIntoTheirTexture) {
  DDDEVICECAPS caps;
  caps.bPow2 = 1;
  caps.nMaxTextureWidth = 64;
  GfxModeScope scope(kD3D32, caps);
  ASSERT_TRUE(scope.Ok());
  EXPECT_FALSE(DDCheckTextureSize(65, 10));
  EXPECT_FALSE(DDCheckTextureSize(-1, 10));  // compared unsigned
  EXPECT_TRUE(DDCheckTextureSize(64, 10));
  DDSURFACEDATA sd;
  // The width of 100 is over the limit of 64, yet creation goes ahead, and rounding then makes the
  // texture 128 wide.
  ASSERT_TRUE(DDCreateSurface(&sd, 100, 20, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  EXPECT_EQ(sd.nTexWidth, 128);
  // The picture occupies the top-left of its enlarged texture; a blit reads exactly it.
  DDFillSurface(&sd, 0);
  // Marks the picture's last pixel and leaves the rest at index 0, which the keyed blit skips. Had
  // the blit squeezed the whole 128 by 32 texture into 100 by 20, the mark would land near column
  // 77 instead of 99.
  DDFillRect(&sd, 99, 19, 1, 1, 5);
  DDFillSurface(&BackBuffer, 7);
  DDBlt(&BackBuffer, 0, 0, 100, 20, &sd, 0, 0, DDBLT_COLORKEY);
  EXPECT_EQ(PixelAt(&BackBuffer, 99, 19), ScreenValue(5));
  EXPECT_EQ(PixelAt(&BackBuffer, 98, 19), ScreenValue(7));
  DDReleaseSurface(&sd);
}

TEST(Texture, MemoryTypesAndTheVideoMemoryFallback) {
  DDDEVICECAPS caps;
  // The spare 1000 bytes hold the 8 by 8 surface, 256 bytes at four per pixel, but not the 256 by
  // 256 one, which needs 262144.
  caps.nVideoMemory = 3 * 640 * 480 * 4 + 1000;  // back buffer, the two screen textures, a little more
  GfxModeScope scope(kD3D32, caps);
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA nort, big;
  ASSERT_TRUE(DDCreateSurface(&nort, 8, 8, 0, 0, DTMEMORYTYPE_VIDEO_NORT, nullptr, 0));
  // The request for VIDEO_NORT is recorded as VIDEO_RT and yields a render target.
  EXPECT_EQ(nort.lpDT->MemType, DTMEMORYTYPE_VIDEO_RT);
  EXPECT_EQ(nort.lpDT->bRenderTarget, 1);
  // Its read-back copy is made by the first lock that writes to it, not before.
  EXPECT_EQ(nort.lpDT->lpSystemSurface, nullptr);
  {
    SurfaceLock lock;
    lock.LockForReading(&nort);
  }
  EXPECT_EQ(nort.lpDT->lpSystemSurface, nullptr);
  {
    SurfaceLock lock;
    lock.Lock(&nort);
    ASSERT_NE(lock.m_lpBits, nullptr);
  }
  EXPECT_NE(nort.lpDT->lpSystemSurface, nullptr);
  // Out of video memory: made in system memory, without a read-back copy.
  ASSERT_TRUE(DDCreateSurface(&big, 256, 256, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  // Creation still reports success after the fallback, so the record's MemType is where a caller
  // sees what it really got.
  EXPECT_EQ(big.lpDT->MemType, DTMEMORYTYPE_SYSTEM);
  EXPECT_EQ(big.lpDT->bRenderTarget, 0);
  EXPECT_EQ(big.lpDT->lpSystemSurface, nullptr);
  // A system-memory texture as a target is drawn by pixels.
  DDFillSurface(&big, 4);
  DDBlt(&big, 0, 0, 8, 8, &nort, 0, 0, 0);
  // The copy covers 8 by 8 pixels: (7, 7) is its last one, and (8, 8) must still show the fill.
  EXPECT_EQ(PixelAt(&big, 7, 7), PixelAt(&nort, 0, 0));
  EXPECT_EQ(PixelAt(&big, 8, 8), FillValue(&big, 4));
  DDReleaseSurface(&nort);
  DDReleaseSurface(&big);
}

TEST(Texture, SharedSurfacesUseTheOwnersTexture) {
  GfxModeScope scope(kD3D32);
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA owner, alias;
  ASSERT_TRUE(DDCreateSurface(&owner, 16, 16, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  ASSERT_TRUE(DDCreateSurface(&alias, 16, 16, 1, 0, DTMEMORYTYPE_VIDEO_RT, &owner, 0));
  // Ties the alias to its owner, since it has no texture of its own to draw on or lock.
  alias.lpShareSD = &owner;
  EXPECT_EQ(alias.lpDT->lpTexture, nullptr);
  DDFillSurface(&alias, 6);  // lands in the owner
  EXPECT_EQ(PixelAt(&owner, 3, 3), FillValue(&owner, 6));
  SurfaceLock lock;
  lock.Lock(&alias);
  EXPECT_EQ(lock.m_lpSD, &owner);
  // The lock object lives until the test ends, so it is unlocked by hand before the surfaces are
  // released.
  lock.Unlock();
  // Counted with both surfaces alive: releasing the alias must leave the number alone, and
  // releasing the owner must lower it by one.
  const std::size_t listed = TextureList.size();
  DDReleaseSurface(&alias);  // never releases the owner's texture
  EXPECT_EQ(TextureList.size(), listed);
  EXPECT_EQ(PixelAt(&owner, 3, 3), FillValue(&owner, 6));
  DDReleaseSurface(&owner);
  EXPECT_EQ(TextureList.size(), listed - 1);
}

TEST(Texture, TextureListFollowsRecordsThatMoveInTheirContainers) {
  GfxModeScope scope(kD3D32);
  ASSERT_TRUE(scope.Ok());
  std::vector<DDSURFACEDATA> vec;
  std::vector<DDSURFACEINFO> rows;
  // Pushing without reserving space makes the vector reallocate, which changes the addresses of
  // records already listed.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(DDPushSurface(vec, rows, 4, 4, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr));
  // Every entry names a live element of the (reallocated) vector, in creation order.
  std::vector<DDSURFACEDATA*> listed;
  // The list also holds the screen textures, so entries are picked out by whether they point into
  // the vector's storage.
  for (DDSURFACEDATA* sd : TextureList)
    if (sd >= vec.data() && sd < vec.data() + vec.size()) listed.push_back(sd);
  ASSERT_EQ(listed.size(), vec.size());
  for (std::size_t i = 0; i < vec.size(); ++i) EXPECT_EQ(listed[i], &vec[i]);
  // Released before it is erased, while the record is still at the listed address. The erase then
  // moves the later records down one place, and their entries must follow.
  DDReleaseSurface(&vec[5]);
  vec.erase(vec.begin() + 5);
  std::size_t inVec = 0;
  for (DDSURFACEDATA* sd : TextureList)
    if (sd >= vec.data() && sd < vec.data() + vec.size()) ++inVec;
  EXPECT_EQ(inVec, vec.size());
  DDReleaseSurfaceVector(vec);
  vec.clear();
  for (DDSURFACEDATA* sd : TextureList) EXPECT_TRUE(sd == &VirBackBuffer || sd == &WorkSD);
}

TEST(SurfaceList, InsertAndEraseKeepRowsInStep) {
  GfxModeScope scope({"DD32", 0, 32, 1});
  ASSERT_TRUE(scope.Ok());
  std::list<DDSURFACEDATA> sds;
  std::list<DDSURFACEINFO> rows;
  ASSERT_TRUE(DDPushSurfaceList(sds, rows, 4, 4, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr));
  // A negative position inserts at the front; position 2, equal to the size by then, appends. The
  // widths end up as 8, 4, 16.
  ASSERT_TRUE(DDInsertSurfaceList(sds, rows, -5, 8, 8, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr));
  ASSERT_TRUE(DDInsertSurfaceList(sds, rows, 2, 16, 16, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr));
  ASSERT_EQ(sds.size(), 3u);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(sds.front().nWidth, 8);
  EXPECT_EQ(rows.front().nMemType, 1);
  EXPECT_EQ(sds.back().nWidth, 16);
  DDSURFACEDATA stranger;
  // A record that is not in the list gives 0 and leaves the list at its size.
  EXPECT_EQ(DDEraseSurfaceList(sds, rows, &stranger), 0);
  EXPECT_EQ(sds.size(), 3u);
  EXPECT_EQ(DDEraseSurfaceList(sds, rows, &sds.front()), 1);
  EXPECT_EQ(sds.front().nWidth, 4);
  // The colour key flag of the 4 by 4 surface shows that the same row left both lists.
  EXPECT_EQ(rows.front().bColorKey, 1);
  DDReleaseSurfaceList(sds);
}

TEST(Surface, DirectDrawSurfacesStartFilledWithIndexZeroAndKeepTheirKey) {
  GfxModeScope scope({"DD8", 0, 8, 0});
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 5, 3, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  EXPECT_EQ(sd.nMemType, 1);
  EXPECT_TRUE(sd.lpDDS->lpSurface->HasColorKey());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(PixelAt(&sd, x, y), 0u);
  DDReleaseSurface(&sd);
  // Release clears the pointer, so the record can be told apart from one that still owns a
  // surface.
  EXPECT_EQ(sd.lpDDS, nullptr);
  EXPECT_EQ(sd.nWidth, 5);  // sizes stay for a later re-creation
}

}  // namespace

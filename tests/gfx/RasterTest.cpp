// The software quad rasteriser: fast paths agree with the general one, fill rule, texel centres.
#include <gtest/gtest.h>

#include "gfx/PixelFormat.h"
#include "gfx/SoftDevice.h"
#include "gfx/SoftSurface.h"

namespace {

void Quad(TLVERTEX* v, float l, float t, float r, float b, float u0, float v0, float u1, float v1,
          D3DCOLOR diffuse = 0xFFFFFFFF) {
  v[0] = TLVERTEX{l, t, 0, 1, diffuse, u0, v0};
  v[1] = TLVERTEX{l, b, 0, 1, diffuse, u0, v1};
  v[2] = TLVERTEX{r, t, 0, 1, diffuse, u1, v0};
  v[3] = TLVERTEX{r, b, 0, 1, diffuse, u1, v1};
}

TEST(Raster, FastPathsGiveTheGeneralResult) {
  for (D3DFORMAT texFmt : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A1R5G5B5}) {
    for (D3DFORMAT targetFmt : {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_A1R5G5B5}) {
      if ((FormatBytes(texFmt) == 4) != (FormatBytes(targetFmt) == 4)) continue;
      for (DWORD alphaOp : {DWORD(D3DTOP_SELECTARG1), DWORD(D3DTOP_DISABLE)}) {
        SoftSurface tex(32, 32, texFmt, false);
        SoftSurface a(40, 40, targetFmt, false), b(40, 40, targetFmt, false);
        std::uint32_t seed = 7;
        for (int y = 0; y < 32; ++y)
          for (int x = 0; x < 32; ++x) {
            seed = seed * 1103515245u + 12345u;
            tex.SetPixel(x, y, seed >> 4);
          }
        for (SoftSurface* t : {&a, &b})
          for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) t->SetPixel(x, y, ARGBToPixel(targetFmt, DWORD(x * 40 + y) * 2654435761u));
        SoftDevice dev(1, 1, D3DFMT_X8R8G8B8);
        dev.SetTexture(&tex);
        dev.alphaOp = alphaOp;
        TLVERTEX v[4];
        Quad(v, 3.5f, 2.5f, 35.5f, 34.5f, 0, 0, 1, 1);
        dev.SetRenderTarget(&a);
        dev.DrawQuad(v);  // fast path
        // The same result through the general stage: adding a zero factor to the texel.
        dev.colorOp = D3DTOP_ADD;
        dev.colorArg2 = D3DTA_TFACTOR;
        dev.textureFactor = 0xFF000000;
        dev.SetRenderTarget(&b);
        dev.DrawQuad(v);
        int diff = 0;
        for (int y = 0; y < 40; ++y)
          for (int x = 0; x < 40; ++x) diff += a.GetPixel(x, y) != b.GetPixel(x, y);
        EXPECT_EQ(diff, 0) << texFmt << " -> " << targetFmt << " alphaOp " << alphaOp;
      }
    }
  }
}

TEST(Raster, SharedEdgesOfRotatedQuadsAreDrawnOnce) {
  SoftSurface target(64, 64, D3DFMT_A8R8G8B8, false);
  SoftDevice dev(1, 1, D3DFMT_X8R8G8B8);
  dev.SetRenderTarget(&target);
  dev.colorOp = D3DTOP_SELECTARG2;
  dev.colorArg2 = D3DTA_DIFFUSE;
  dev.alphaOp = D3DTOP_SELECTARG2;
  dev.alphaArg2 = D3DTA_DIFFUSE;
  dev.srcBlend = dev.dstBlend = D3DBLEND_ONE;  // additive: a pixel drawn twice would count 2
  // A diamond (rotated square) split into four quads meeting at its centre, so that every inner
  // edge is shared.
  const float cx = 32, cy = 32, r = 20;
  const TLVERTEX c{cx, cy, 0, 1, 0x01010101, 0, 0};
  const TLVERTEX pts[4] = {{cx, cy - r, 0, 1, 0x01010101, 0, 0},
                           {cx + r, cy, 0, 1, 0x01010101, 0, 0},
                           {cx, cy + r, 0, 1, 0x01010101, 0, 0},
                           {cx - r, cy, 0, 1, 0x01010101, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    // A strip (centre, p_i, p_i+1, p_i+1): the triangle (centre, p_i, p_i+1) and a degenerate one.
    const TLVERTEX q[4] = {c, pts[i], pts[(i + 1) % 4], pts[(i + 1) % 4]};
    dev.DrawQuad(q);
  }
  int covered = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const DWORD p = target.GetPixel(x, y);
      EXPECT_LE(p & 0xFF, 1u) << x << "," << y;
      covered += (p & 0xFF) == 1;
    }
  EXPECT_EQ(covered, int(2 * r * r));  // the area of the diamond, exactly
}

TEST(Raster, TexelCentresMapToPixelCentresAndCoordinatesWrap) {
  SoftSurface tex(4, 4, D3DFMT_A8R8G8B8, false);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) tex.SetPixel(x, y, 0xFF000000u | DWORD(y * 4 + x));
  SoftSurface target(8, 8, D3DFMT_A8R8G8B8, false);
  SoftDevice dev(1, 1, D3DFMT_X8R8G8B8);
  dev.SetRenderTarget(&target);
  dev.SetTexture(&tex);
  TLVERTEX v[4];
  // Source x 2..5 of a 4-wide texture: 2, 3, then wrapped 0, 1.
  Quad(v, -0.5f, -0.5f, 3.5f, 0.5f, 2.0f / 4, 0, 6.0f / 4, 0.25f);
  dev.DrawQuad(v);
  EXPECT_EQ(target.GetPixel(0, 0) & 0xFF, 2u);
  EXPECT_EQ(target.GetPixel(1, 0) & 0xFF, 3u);
  EXPECT_EQ(target.GetPixel(2, 0) & 0xFF, 0u);
  EXPECT_EQ(target.GetPixel(3, 0) & 0xFF, 1u);
  EXPECT_EQ(target.GetPixel(4, 0), 0u);
  EXPECT_EQ(target.GetPixel(0, 1), 0u);
}

}  // namespace

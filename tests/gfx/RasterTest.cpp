// The software quad rasteriser: fast paths agree with the general one, fill rule, texel centres.
#include <gtest/gtest.h>

#include "gfx/soft/PixelBlend.h"
#include "gfx/soft/PixelFormat.h"
#include "gfx/soft/SoftDevice.h"
#include "gfx/soft/SoftSurface.h"

namespace {

void Quad(TLVERTEX* v, float l, float t, float r, float b, float u0, float v0, float u1, float v1,
          D3DCOLOR diffuse = 0xFFFFFFFF) {
  v[0] = TLVERTEX{l, t, 0, 1, diffuse, u0, v0};
  v[1] = TLVERTEX{l, b, 0, 1, diffuse, u0, v1};
  v[2] = TLVERTEX{r, t, 0, 1, diffuse, u1, v0};
  v[3] = TLVERTEX{r, b, 0, 1, diffuse, u1, v1};
}

// Texels of random colours, their alpha random (run 0) or in runs of clear, solid and partly
// clear texels of odd lengths (as colour-keyed pictures have them, and across the groups of
// pixels the fast path looks at together).
void FillTexels(SoftSurface& tex, int run) {
  std::uint32_t seed = 7;
  for (int y = 0; y < tex.Height(); ++y)
    for (int x = 0; x < tex.Width(); ++x) {
      seed = seed * 1103515245u + 12345u;
      DWORD p = seed >> 4;
      if (run) {
        const int kind = (x / run + y / 3) % 3;
        p = kind == 0 ? p & 0xFFFFFFu : kind == 1 ? p | 0xFF000000u : p;
      }
      tex.SetPixel(x, y, ARGBToPixel(tex.Format(), p));
    }
}

TEST(Raster, FastPathsGiveTheGeneralResult) {
  struct Shape {
    float l, t, r, b;
    const char* what;
  };
  const Shape shapes[] = {
      {3.5f, 2.5f, 35.5f, 34.5f, "unscaled"},
      {0.5f, 0.5f, 64.5f, 64.5f, "twice"},
      {-7.5f, 1.5f, 40.5f, 49.5f, "one and a half times, cut at the left"},
  };
  for (D3DFORMAT texFmt : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A1R5G5B5}) {
    for (D3DFORMAT targetFmt : {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_A1R5G5B5}) {
      if ((FormatBytes(texFmt) == 4) != (FormatBytes(targetFmt) == 4)) continue;
      for (DWORD alphaOp : {DWORD(D3DTOP_SELECTARG1), DWORD(D3DTOP_DISABLE)})
        for (int run : {0, 5, 19})
          for (const Shape& shape : shapes) {
            SoftSurface tex(32, 32, texFmt, false);
            SoftSurface a(64, 64, targetFmt, false), b(64, 64, targetFmt, false);
            FillTexels(tex, run);
            for (SoftSurface* t : {&a, &b})
              for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) t->SetPixel(x, y, ARGBToPixel(targetFmt, DWORD(x * 64 + y) * 2654435761u));
            SoftDevice dev(1, 1, D3DFMT_X8R8G8B8);
            dev.SetTexture(&tex);
            dev.alphaOp = alphaOp;
            TLVERTEX v[4];
            Quad(v, shape.l, shape.t, shape.r, shape.b, 0, 0, 1, 1);
            dev.SetRenderTarget(&a);
            dev.DrawQuad(v);  // fast path
            // The same result through the general stage: adding a zero factor to the texel.
            dev.colorOp = D3DTOP_ADD;
            dev.colorArg2 = D3DTA_TFACTOR;
            dev.textureFactor = 0xFF000000;
            dev.SetRenderTarget(&b);
            dev.DrawQuad(v);
            int diff = 0;
            for (int y = 0; y < 64; ++y)
              for (int x = 0; x < 64; ++x) diff += a.GetPixel(x, y) != b.GetPixel(x, y);
            EXPECT_EQ(diff, 0) << texFmt << " -> " << targetFmt << " alphaOp " << alphaOp << " runs of " << run << " "
                               << shape.what;
          }
    }
  }
}

// The blend of the fast paths, two channels at a time without a division, against the rounded
// quotient of each channel, for every alpha and every pair of channel values.
TEST(Raster, BlendByAlphaIsTheRoundedQuotientOfEveryChannel) {
  int wrong = 0;
  for (DWORD a = 0; a < 256; ++a)
    for (DWORD sc = 0; sc < 256; ++sc)
      for (DWORD dc = 0; dc < 256; ++dc) {
        // Each channel holds its own pair, so that a carry from one lane into the next shows.
        const DWORD s = sc << 24 | (255 - sc) << 16 | sc << 8 | (sc ^ 0x5A);
        const DWORD d = (255 - dc) << 24 | dc << 16 | (dc ^ 0xA5) << 8 | dc;
        const DWORD got = BlendByAlpha(s, d, a);
        for (int sh = 0; sh < 32; sh += 8) {
          const DWORD want = (((s >> sh) & 0xFF) * a + ((d >> sh) & 0xFF) * (255 - a) + 127) / 255;
          if (((got >> sh) & 0xFF) != want && wrong++ < 3)
            ADD_FAILURE() << "alpha " << a << " source " << sc << " pixel " << dc << " channel " << sh / 8;
        }
      }
  EXPECT_EQ(wrong, 0);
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

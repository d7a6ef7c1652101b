// The software Direct3D device: render target, texture stage and blend state, clears and quads.
#include "gfx/SoftDevice.h"

#include <algorithm>
#include <cmath>

#include "gfx/PixelFormat.h"

namespace {

// Shift 24 selects alpha, 16 red, 8 green and 0 blue, the same layout Pack builds.
int Chan(DWORD argb, int shift) { return int((argb >> shift) & 0xFF); }
// The parts are not masked, so each must already be 0 to 255; a larger one would spill into the
// channel above it.
DWORD Pack(int a, int r, int g, int b) { return DWORD(a) << 24 | DWORD(r) << 16 | DWORD(g) << 8 | DWORD(b); }
int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
// Product of two fractions of 255, rounded to nearest. 255 is neutral: a * 255 gives a back
// exactly, which ColorIsTexel relies on for white.
int Mul255(int a, int b) { return (a * b + 127) / 255; }

// One channel of a texture stage operation.
int Op(DWORD op, int a1, int a2, int blendAlpha) {
  // Results stay within 0 to 255, as Pack needs. The signed additions treat 128 as zero: 200 and
  // 100 give 172.
  switch (op) {
    case D3DTOP_SELECTARG1: return a1;
    case D3DTOP_SELECTARG2: return a2;
    case D3DTOP_MODULATE: return Mul255(a1, a2);
    case D3DTOP_MODULATE2X: return Clamp255(2 * Mul255(a1, a2));
    case D3DTOP_MODULATE4X: return Clamp255(4 * Mul255(a1, a2));
    case D3DTOP_ADD: return Clamp255(a1 + a2);
    case D3DTOP_ADDSIGNED: return Clamp255(a1 + a2 - 128);
    case D3DTOP_ADDSIGNED2X: return Clamp255(2 * (a1 + a2 - 128));
    case D3DTOP_SUBTRACT: return Clamp255(a1 - a2);
    case D3DTOP_ADDSMOOTH: return Clamp255(a1 + a2 - Mul255(a1, a2));
    case D3DTOP_BLENDDIFFUSEALPHA:
    case D3DTOP_BLENDTEXTUREALPHA:
    // No clamp is needed: the two products are at most blendAlpha and 255 - blendAlpha, which add
    // up to 255.
    case D3DTOP_BLENDFACTORALPHA: return Mul255(a1, blendAlpha) + Mul255(a2, 255 - blendAlpha);
    default: return a1;
  }
}

// Blend weight out of 255, taken from the source alpha alone. D3DBLEND_ONE and every value not
// listed give full weight.
int Factor(DWORD blend, int srcAlpha) {
  switch (blend) {
    case D3DBLEND_ZERO: return 0;
    case D3DBLEND_SRCALPHA: return srcAlpha;
    case D3DBLEND_INVSRCALPHA: return 255 - srcAlpha;
    default: return 255;
  }
}

// A coordinate as a pixel index limited to [lo, hi]: quads may reach far beyond the target, and
// converting such a value to int unclamped is undefined.
int ClampToInt(double v, int lo, int hi) { return v <= lo ? lo : (v >= hi ? hi : static_cast<int>(v)); }

// Texel index of a texture coordinate under point sampling with wrap addressing.
int WrapTexel(double coord, int size) {
  // Rounding down, not towards zero, keeps texels left of 0 distinct: at size 64, -0.01 becomes -1
  // and wraps to 63, while truncation would give 0.
  const long long t = static_cast<long long>(std::floor(coord * size));
  // The remainder keeps the sign of t, hence the correction below. size must not be 0;
  // SampledTexture returns no empty texture.
  const long long m = t % size;
  return int(m < 0 ? m + size : m);
}

// Whether the stage passes the texel colour through unchanged.
bool ColorIsTexel(const SoftDevice& d, D3DCOLOR diffuse) {
  // Modulating by white returns the texel unchanged, whichever argument holds it.
  return (d.colorOp == D3DTOP_SELECTARG1 && d.colorArg1 == D3DTA_TEXTURE) ||
         (diffuse == 0xFFFFFFFF && d.colorOp == D3DTOP_MODULATE &&
          ((d.colorArg1 == D3DTA_TEXTURE && d.colorArg2 == D3DTA_DIFFUSE) ||
           (d.colorArg1 == D3DTA_DIFFUSE && d.colorArg2 == D3DTA_TEXTURE)));
}

// How the stage's alpha comes out in the common cases: 1 the texel's alpha, 2 always opaque, 0 other.
int AlphaMode(const SoftDevice& d, D3DCOLOR diffuse) {
  // Result 0 is not an error: it only sends the quad down the general path, for example when alpha
  // is modulated.
  if (d.alphaOp == D3DTOP_SELECTARG1 && d.alphaArg1 == D3DTA_TEXTURE) return 1;
  if (d.alphaOp == D3DTOP_DISABLE && (diffuse >> 24) == 255) return 2;
  return 0;
}

// Source over target. The fast paths depend on it: with these factors alpha 0 leaves the target as
// it is and alpha 255 replaces it.
bool StandardBlend(const SoftDevice& d) {
  return d.bAlphaBlend && d.srcBlend == D3DBLEND_SRCALPHA && d.dstBlend == D3DBLEND_INVSRCALPHA;
}

}  // namespace

SoftDevice::SoftDevice(int width, int height, D3DFORMAT backFormat)
    : m_BackBuffer(std::make_unique<SoftSurface>(width, height, backFormat, true)) {}

// A lost device reports D3DERR_DEVICELOST until bCanReset is set, then D3DERR_DEVICENOTRESET, the
// caller's sign that Reset can succeed.
HRESULT SoftDevice::TestCooperativeLevel() const {
  if (!bLost) return D3D_OK;
  return bCanReset ? D3DERR_DEVICENOTRESET : D3DERR_DEVICELOST;
}

HRESULT SoftDevice::Reset() {
  if (bLost && !bCanReset) return D3DERR_DEVICELOST;
  // Size and format are read first, because they are known only from the buffer about to be
  // replaced. Its pixels are not carried over.
  const int w = m_BackBuffer->Width(), h = m_BackBuffer->Height();
  const D3DFORMAT f = m_BackBuffer->Format();
  // Must come before the assignment, which destroys the old back buffer and would leave this
  // pointer dangling.
  Forget(m_BackBuffer.get());
  m_BackBuffer = std::make_unique<SoftSurface>(w, h, f, true);
  bLost = bCanReset = false;
  return D3D_OK;
}

// Writes the colour converted to the target's format, without blending, to the part of rect inside
// the target, or to the whole target when rect is null.
HRESULT SoftDevice::Clear(const RECT* rect, D3DCOLOR color) {
  if (!m_lpTarget) return D3DERR_INVALIDCALL;
  SoftSurface& t = *m_lpTarget;
  RECT r{0, 0, t.Width(), t.Height()};
  if (rect) {
    r.left = std::max<LONG>(rect->left, 0);
    r.top = std::max<LONG>(rect->top, 0);
    r.right = std::min<LONG>(rect->right, t.Width());
    r.bottom = std::min<LONG>(rect->bottom, t.Height());
  }
  // A rectangle wholly outside ends up inverted: on a 640 wide target, 700 to 800 becomes 700 to
  // 640. Nothing is filled and the call still succeeds.
  if (r.right > r.left && r.bottom > r.top)
    t.FillRect(r.left, r.top, r.right - r.left, r.bottom - r.top, ARGBToPixel(t.Format(), color));
  return D3D_OK;
}

// The bound texture if the stage may read it, else null, which spares the draw the texel lookups.
// A disabled colour operation switches off the whole stage, alpha included, as in Shade.
SoftSurface* SoftDevice::SampledTexture() const {
  if (!m_lpTexture || m_lpTexture->Width() <= 0 || m_lpTexture->Height() <= 0 || colorOp == D3DTOP_DISABLE)
    return nullptr;
  // An argument counts even if the operation ignores it, such as the second one of
  // D3DTOP_SELECTARG1; that costs only needless lookups.
  const bool color = colorArg1 == D3DTA_TEXTURE || colorArg2 == D3DTA_TEXTURE || colorOp == D3DTOP_BLENDTEXTUREALPHA;
  const bool alpha = alphaOp != D3DTOP_DISABLE &&
                     (alphaArg1 == D3DTA_TEXTURE || alphaArg2 == D3DTA_TEXTURE || alphaOp == D3DTOP_BLENDTEXTUREALPHA);
  return color || alpha ? m_lpTexture : nullptr;
}

// Runs the single texture stage for one pixel, colour and alpha separately. A disabled part falls
// back to the diffuse value.
DWORD SoftDevice::Shade(DWORD texel, D3DCOLOR diffuse) const {
  auto arg = [&](DWORD which) -> DWORD {
    switch (which) {
      case D3DTA_TEXTURE: return texel;
      case D3DTA_TFACTOR: return textureFactor;
      default: return diffuse;  // diffuse, and the current colour of stage 0
    }
  };
  DWORD color = diffuse;
  if (colorOp != D3DTOP_DISABLE) {
    const DWORD c1 = arg(colorArg1), c2 = arg(colorArg2);
    // The operation decides whose alpha weighs the blend; operations that don't blend ignore the
    // value.
    const int blendAlpha = colorOp == D3DTOP_BLENDTEXTUREALPHA ? Chan(texel, 24)
                           : colorOp == D3DTOP_BLENDFACTORALPHA ? Chan(textureFactor, 24)
                                                                : Chan(diffuse, 24);
    color = Pack(0, Op(colorOp, Chan(c1, 16), Chan(c2, 16), blendAlpha),
                 Op(colorOp, Chan(c1, 8), Chan(c2, 8), blendAlpha), Op(colorOp, Chan(c1, 0), Chan(c2, 0), blendAlpha));
  }
  int alpha = Chan(diffuse, 24);
  if (colorOp != D3DTOP_DISABLE && alphaOp != D3DTOP_DISABLE) {
    const int blendAlpha = alphaOp == D3DTOP_BLENDTEXTUREALPHA ? Chan(texel, 24)
                           : alphaOp == D3DTOP_BLENDFACTORALPHA ? Chan(textureFactor, 24)
                                                                : Chan(diffuse, 24);
    alpha = Op(alphaOp, Chan(arg(alphaArg1), 24), Chan(arg(alphaArg2), 24), blendAlpha);
  }
  return (color & 0xFFFFFF) | DWORD(alpha) << 24;
}

// Writes one shaded ARGB pixel, blended if enabled. The callers clip x and y to the target
// beforehand.
void SoftDevice::WritePixel(int x, int y, DWORD src) {
  SoftSurface& t = *m_lpTarget;
  if (!bAlphaBlend) {
    t.SetPixel(x, y, ARGBToPixel(t.Format(), src));
    return;
  }
  const int sa = Chan(src, 24);
  const int sf = Factor(srcBlend, sa), df = Factor(dstBlend, sa);
  const DWORD dst = PixelToARGB(t.Format(), t.GetPixel(x, y));
  // Both products are summed before the single rounding: source 200 at alpha 128 over 100 gives
  // (25600 + 12700 + 127) / 255 = 150. The clamp matters when both factors are 255, where the sum
  // can reach 510.
  auto mix = [&](int shift) { return Clamp255((Chan(src, shift) * sf + Chan(dst, shift) * df + 127) / 255); };
  t.SetPixel(x, y, ARGBToPixel(t.Format(), Pack(mix(24), mix(16), mix(8), mix(0))));
}

HRESULT SoftDevice::DrawQuad(const TLVERTEX* v) {
  if (!m_lpTarget) return D3DERR_INVALIDCALL;
  // The vertices come in strip order: 0 and 1 share one vertical side, 2 and 3 the other. With one
  // diffuse colour and texture coordinates following the same pattern, u depends only on x and v
  // only on y.
  const bool rect = v[0].x == v[1].x && v[2].x == v[3].x && v[0].y == v[2].y && v[1].y == v[3].y &&
                    v[0].u == v[1].u && v[2].u == v[3].u && v[0].v == v[2].v && v[1].v == v[3].v &&
                    v[0].diffuse == v[1].diffuse && v[0].diffuse == v[2].diffuse && v[0].diffuse == v[3].diffuse;
  if (rect) {
    DrawRectQuad(v);
  } else {
    DrawTriangle(v[0], v[1], v[2]);
    // Both triangles share the edge from v[1] to v[2]. The top-left rule gives a pixel exactly on
    // it to one of them, so blending does not hit it twice.
    DrawTriangle(v[1], v[2], v[3]);
  }
  return D3D_OK;
}

// An axis-aligned quad: pixel centres (integer coordinates) inside [left, right) x [top, bottom)
// are drawn, each sampling the texel under its centre.
void SoftDevice::DrawRectQuad(const TLVERTEX* v) {
  SoftSurface& t = *m_lpTarget;
  const double xa = v[0].x, xb = v[2].x, ya = v[0].y, yb = v[1].y;
  // A quad without width or height would divide by zero in the texture steps below.
  if (xa == xb || ya == yb) return;
  // Rounding both ends up gives the half-open range: -0.5 to 9.5 covers pixels 0 to 9, and so does
  // 0 to 10. Sorting the ends admits mirrored quads.
  const int x0 = ClampToInt(std::ceil(std::min(xa, xb)), 0, t.Width());
  const int x1 = ClampToInt(std::ceil(std::max(xa, xb)), 0, t.Width());
  const int y0 = ClampToInt(std::ceil(std::min(ya, yb)), 0, t.Height());
  const int y1 = ClampToInt(std::ceil(std::max(ya, yb)), 0, t.Height());
  if (x0 >= x1 || y0 >= y1) return;
  const D3DCOLOR diffuse = v[0].diffuse;
  SoftSurface* tex = SampledTexture();

  std::vector<int> cols(static_cast<std::size_t>(x1 - x0)), rows(static_cast<std::size_t>(y1 - y0));
  if (tex) {
    // Uses the unsorted ends, so a quad given right to left shows its texture mirrored.
    for (int x = x0; x < x1; ++x)
      cols[x - x0] = WrapTexel(v[0].u + (x - xa) / (xb - xa) * (double(v[2].u) - v[0].u), tex->Width());
    for (int y = y0; y < y1; ++y)
      rows[y - y0] = WrapTexel(v[0].v + (y - ya) / (yb - ya) * (double(v[1].v) - v[0].v), tex->Height());
  }

  // The common cases of 32-bit pictures: the texel itself, with its alpha or opaque, blended
  // over the target; the same results as the general path below, without its per-pixel work.
  const int alphaMode = AlphaMode(*this, diffuse);
  const bool fast = tex && ColorIsTexel(*this, diffuse) && alphaMode != 0 && StandardBlend(*this);
  if (fast && (tex->Format() == D3DFMT_A8R8G8B8 || tex->Format() == D3DFMT_X8R8G8B8) &&
      (t.Format() == D3DFMT_A8R8G8B8 || t.Format() == D3DFMT_X8R8G8B8)) {
    // Keeps the unused top byte of an X8R8G8B8 target at 0xFF.
    const DWORD orMask = t.Format() == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0;
    const DWORD opaque = alphaMode == 2 || tex->Format() == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0;
    for (int y = y0; y < y1; ++y) {
      const DWORD* src = reinterpret_cast<const DWORD*>(tex->Row(rows[y - y0]));
      DWORD* dst = reinterpret_cast<DWORD*>(t.Row(y));
      for (int x = x0; x < x1; ++x) {
        const DWORD s = src[cols[x - x0]] | opaque;
        const int a = int(s >> 24);
        if (a == 0) continue;
        if (a == 255) {
          dst[x] = s | orMask;
          continue;
        }
        const DWORD d = dst[x];
        // The weights a and 255 - a add up to 255, so no clamp is needed; the rounding matches
        // WritePixel.
        auto mix = [&](int sh) { return DWORD((Chan(s, sh) * a + Chan(d, sh) * (255 - a) + 127) / 255) << sh; };
        dst[x] = (mix(24) | mix(16) | mix(8) | mix(0)) | orMask;
      }
    }
    return;
  }

  // 1-bit alpha pictures onto a 16-bit target: a texel is either skipped or converted whole.
  if (fast && tex->BytesPerPixel() == 2 && t.BytesPerPixel() == 2) {
    const D3DFORMAT from = tex->Format();
    const DWORD* lut = ConversionTable16(from, t.Format());
    // Only D3DFMT_A1R5G5B5 has its alpha in bit 15. For other formats the mask just makes the test
    // below pass.
    const WORD opaque = alphaMode == 2 || from != D3DFMT_A1R5G5B5 ? 0x8000 : 0;
    for (int y = y0; y < y1; ++y) {
      const WORD* src = reinterpret_cast<const WORD*>(tex->Row(rows[y - y0]));
      WORD* dst = reinterpret_cast<WORD*>(t.Row(y));
      for (int x = x0; x < x1; ++x) {
        const WORD s = src[cols[x - x0]];
        // The mask enters the table index only for D3DFMT_A1R5G5B5, where it marks the texel
        // opaque; in other formats bit 15 may belong to a colour and must stay as read.
        if ((s | opaque) & 0x8000) dst[x] = WORD(lut[from == D3DFMT_A1R5G5B5 ? (s | opaque) : s]);
      }
    }
    return;
  }

  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const DWORD texel = tex ? PixelToARGB(tex->Format(), tex->GetPixel(cols[x - x0], rows[y - y0])) : 0xFF000000u;
      WritePixel(x, y, Shade(texel, diffuse));
    }
  }
}

// Any other triangle: pixel centres inside by the top-left rule, attributes interpolated linearly.
void SoftDevice::DrawTriangle(const TLVERTEX& a, const TLVERTEX& b, const TLVERTEX& c) {
  SoftSurface& t = *m_lpTarget;
  // Twice the signed area; the sign tells the winding.
  const double area = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
  if (area == 0) return;
  const TLVERTEX* p[3] = {&a, &b, &c};
  // Swapping two vertices turns the winding round, so that inside means non-negative for all three
  // edges. The pointers carry colour and texture coordinates along.
  if (area < 0) std::swap(p[1], p[2]);
  const double sgnArea = std::fabs(area);
  const int x0 = ClampToInt(std::floor(std::min({a.x, b.x, c.x})), 0, t.Width());
  // The lower limit of -1 leaves the loop empty for a triangle left of the target: x0 is 0 and x1
  // is -1.
  const int x1 = ClampToInt(std::ceil(std::max({a.x, b.x, c.x})), -1, t.Width() - 1);
  const int y0 = ClampToInt(std::floor(std::min({a.y, b.y, c.y})), 0, t.Height());
  const int y1 = ClampToInt(std::ceil(std::max({a.y, b.y, c.y})), -1, t.Height() - 1);
  // Edge i runs from p[i] to p[i+1]; in this winding the inside is where e >= 0, and top edges
  // run rightwards, left edges upwards.
  auto edge = [&](int i, double x, double y) {
    const TLVERTEX& s = *p[i];
    const TLVERTEX& e = *p[(i + 1) % 3];
    return (double(e.x) - s.x) * (y - s.y) - (double(e.y) - s.y) * (x - s.x);
  };
  auto topLeft = [&](int i) {
    const TLVERTEX& s = *p[i];
    const TLVERTEX& e = *p[(i + 1) % 3];
    const double dx = double(e.x) - s.x, dy = double(e.y) - s.y;
    return (dy == 0 && dx > 0) || dy < 0;
  };
  SoftSurface* tex = SampledTexture();
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      double w[3];
      bool inside = true;
      for (int i = 0; i < 3 && inside; ++i) {
        w[i] = edge(i, x, y);
        // Stops at the first failing edge, so w is complete only for pixels inside.
        inside = w[i] > 0 || (w[i] == 0 && topLeft(i));
      }
      if (!inside) continue;
      // Weight of vertex k is the edge opposite it.
      const double l0 = w[1] / sgnArea, l1 = w[2] / sgnArea, l2 = w[0] / sgnArea;
      // The weights add up to 1. For (0,0), (4,0), (0,4) the area value is 16 and pixel (1,1) has
      // edges 4, 8, 4, so the weights are 0.5, 0.25, 0.25.
      auto lerp = [&](double q0, double q1, double q2) { return q0 * l0 + q1 * l1 + q2 * l2; };
      DWORD diffuse = 0;
      for (int sh = 0; sh < 32; sh += 8)
        diffuse |= DWORD(Clamp255(int(std::lround(lerp(Chan(p[0]->diffuse, sh), Chan(p[1]->diffuse, sh),
                                                        Chan(p[2]->diffuse, sh)))))) << sh;
      DWORD texel = 0xFF000000u;
      if (tex) {
        // Interpolated first and wrapped afterwards, so a texture can repeat across the triangle.
        const int tx = WrapTexel(lerp(p[0]->u, p[1]->u, p[2]->u), tex->Width());
        const int ty = WrapTexel(lerp(p[0]->v, p[1]->v, p[2]->v), tex->Height());
        texel = PixelToARGB(tex->Format(), tex->GetPixel(tx, ty));
      }
      WritePixel(x, y, Shade(texel, diffuse));
    }
  }
}

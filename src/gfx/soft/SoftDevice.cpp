// The software Direct3D device: render target, texture stage and blend state, clears and quads.
#include "gfx/soft/SoftDevice.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "gfx/soft/PixelBlend.h"
#include "gfx/soft/PixelFill.h"
#include "gfx/soft/PixelFormat.h"

namespace {

int Chan(DWORD argb, int shift) { return int((argb >> shift) & 0xFF); }
DWORD Pack(int a, int r, int g, int b) { return DWORD(a) << 24 | DWORD(r) << 16 | DWORD(g) << 8 | DWORD(b); }
int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
int Mul255(int a, int b) { return (a * b + 127) / 255; }

// One channel of a texture stage operation.
int Op(DWORD op, int a1, int a2, int blendAlpha) {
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
    case D3DTOP_BLENDFACTORALPHA: return Mul255(a1, blendAlpha) + Mul255(a2, 255 - blendAlpha);
    default: return a1;
  }
}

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

// floor of a texture coordinate as an integer, without a library call; a coordinate beyond any
// texture (or not a number) gives 0.
long long FloorToInt(double c) {
  if (!(c > -9.0e18 && c < 9.0e18)) return 0;
  const long long t = static_cast<long long>(c);
  return c < double(t) ? t - 1 : t;
}

// Texel index of a texture coordinate (times scale, 1 for a coordinate already in texels) under
// point sampling with wrap addressing.
int WrapTexel(double coord, int size, int scale) {
  const long long t = FloorToInt(coord * scale);
  if (t >= 0 && t < size) return int(t);
  const long long m = t % size;
  return int(m < 0 ? m + size : m);
}

// Whether the stage passes the texel colour through unchanged.
bool ColorIsTexel(const SoftDevice& d, D3DCOLOR diffuse) {
  return (d.colorOp == D3DTOP_SELECTARG1 && d.colorArg1 == D3DTA_TEXTURE) ||
         (diffuse == 0xFFFFFFFF && d.colorOp == D3DTOP_MODULATE &&
          ((d.colorArg1 == D3DTA_TEXTURE && d.colorArg2 == D3DTA_DIFFUSE) ||
           (d.colorArg1 == D3DTA_DIFFUSE && d.colorArg2 == D3DTA_TEXTURE)));
}

// How the stage's alpha comes out in the common cases: 1 the texel's alpha, 2 always opaque, 0 other.
int AlphaMode(const SoftDevice& d, D3DCOLOR diffuse) {
  if (d.alphaOp == D3DTOP_SELECTARG1 && d.alphaArg1 == D3DTA_TEXTURE) return 1;
  if (d.alphaOp == D3DTOP_DISABLE && (diffuse >> 24) == 255) return 2;
  return 0;
}

bool StandardBlend(const SoftDevice& d) {
  return d.bAlphaBlend && d.srcBlend == D3DBLEND_SRCALPHA && d.dstBlend == D3DBLEND_INVSRCALPHA;
}

// The texel of each pixel along one axis of a rectangle quad, kept for the next quad: the bands of
// an effect share their texture span and differ only by whole pixels in place. The texel of pixel
// p depends on p - a and b - a, both exact (floats and pixel indices well inside 2^24), so quads
// alike in those share one table.
class TexelAxis {
 public:
  // A stretch of pixels whose texels follow one another in the texture: pixels [at, at + count)
  // of the span read texels from that of `at` on.
  struct Run {
    int at, count;
  };

  const std::vector<int>& Get(int p0, int p1, double a, double b, float c0, float c1, int size) {
    const double from = p0 - a, span = b - a;
    const bool exact = std::fabs(a) < 16777216.0 && std::fabs(b) < 16777216.0;
    if (!exact || p1 - p0 != m_nCount || from != m_From || span != m_Span || c0 != m_c0 || c1 != m_c1 ||
        size != m_nSize) {
      m_nCount = p1 - p0, m_From = from, m_Span = span, m_c0 = c0, m_c1 = c1, m_nSize = exact ? size : -1;
      m_Texels.assign(static_cast<std::size_t>(p1 - p0), 0);
      if (size > 0)
        for (int p = p0; p < p1; ++p)
          m_Texels[p - p0] = WrapTexel(c0 + (p - a) / (b - a) * (double(c1) - c0), size, size);
      m_Runs.clear();
      for (int p = 0, at = 0; p < m_nCount; ++p)
        if (p + 1 == m_nCount || m_Texels[p + 1] != m_Texels[p] + 1) {
          m_Runs.push_back({at, p + 1 - at});
          at = p + 1;
        }
    }
    return m_Texels;
  }
  // The runs of the span Get gave last.
  const std::vector<Run>& Runs() const { return m_Runs; }

 private:
  int m_nCount = -1, m_nSize = -1;
  double m_From = 0, m_Span = 0;
  float m_c0 = 0, m_c1 = 0;
  std::vector<int> m_Texels;
  std::vector<Run> m_Runs;
};
thread_local TexelAxis t_Cols, t_Rows;

bool Is32(D3DFORMAT f) { return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8; }

// The stage's output for each value of a texel channel, for one diffuse colour: what Shade gives,
// looked up rather than computed per pixel. Not made when the colour blends by the texel's alpha.
struct StageTable {
  bool bOk = false;
  bool bColorIsTexel = false;  // r, g and b give back their index
  BYTE r[256], g[256], b[256], a[256];
  DWORD operator()(DWORD t) const {
    if (bColorIsTexel) return DWORD(a[t >> 24]) << 24 | (t & 0xFFFFFFu);
    return DWORD(a[t >> 24]) << 24 | DWORD(r[(t >> 16) & 0xFF]) << 16 | DWORD(g[(t >> 8) & 0xFF]) << 8 | b[t & 0xFF];
  }
};

StageTable MakeStageTable(const SoftDevice& d, D3DCOLOR diffuse) {
  StageTable st;
  if (d.colorOp == D3DTOP_BLENDTEXTUREALPHA) return st;
  auto arg = [&](DWORD which, int t, int shift) {
    return which == D3DTA_TEXTURE ? t : which == D3DTA_TFACTOR ? Chan(d.textureFactor, shift) : Chan(diffuse, shift);
  };
  const int colorBlend = d.colorOp == D3DTOP_BLENDFACTORALPHA ? Chan(d.textureFactor, 24) : Chan(diffuse, 24);
  BYTE* out[3] = {st.r, st.g, st.b};
  const int shifts[3] = {16, 8, 0};
  for (int c = 0; c < 3; ++c)
    for (int t = 0; t < 256; ++t)
      out[c][t] = BYTE(d.colorOp == D3DTOP_DISABLE
                           ? Chan(diffuse, shifts[c])
                           : Op(d.colorOp, arg(d.colorArg1, t, shifts[c]), arg(d.colorArg2, t, shifts[c]), colorBlend));
  for (int t = 0; t < 256; ++t) {
    int alpha = Chan(diffuse, 24);
    if (d.colorOp != D3DTOP_DISABLE && d.alphaOp != D3DTOP_DISABLE) {
      const int blend = d.alphaOp == D3DTOP_BLENDTEXTUREALPHA  ? t
                        : d.alphaOp == D3DTOP_BLENDFACTORALPHA ? Chan(d.textureFactor, 24)
                                                               : Chan(diffuse, 24);
      alpha = Op(d.alphaOp, arg(d.alphaArg1, t, 24), arg(d.alphaArg2, t, 24), blend);
    }
    st.a[t] = BYTE(alpha);
  }
  st.bColorIsTexel = true;
  for (int t = 0; t < 256; ++t) st.bColorIsTexel = st.bColorIsTexel && st.r[t] == t && st.g[t] == t && st.b[t] == t;
  st.bOk = true;
  return st;
}

// The table of the last stage and diffuse colour: the sprites of a frame and the bands of an
// effect mostly share both, and making a table costs as much as drawing a small sprite.
const StageTable& CachedStageTable(const SoftDevice& d, D3DCOLOR diffuse) {
  struct Key {
    DWORD colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2, factor, diffuse;
    bool operator==(const Key&) const = default;
  };
  thread_local bool t_bMade = false;
  thread_local Key t_Key{};
  thread_local StageTable t_Table;
  const Key key{d.colorOp, d.colorArg1, d.colorArg2, d.alphaOp, d.alphaArg1, d.alphaArg2, d.textureFactor, diffuse};
  if (!t_bMade || !(key == t_Key)) {
    t_Table = MakeStageTable(d, diffuse);
    t_Key = key;
    t_bMade = true;
  }
  return t_Table;
}

// WritePixel onto a 32-bit target, inline: the same blend of a shaded colour over the stored pixel.
struct Blend32 {
  bool bBlend, bStandard, bX8;
  DWORD srcBlend, dstBlend;
  Blend32(const SoftDevice& d, D3DFORMAT target)
      : bBlend(d.bAlphaBlend),
        bStandard(StandardBlend(d)),
        bX8(target == D3DFMT_X8R8G8B8),
        srcBlend(d.srcBlend),
        dstBlend(d.dstBlend) {}
  enum Kind { kCopy, kStandard, kOther };
  // Calls f with the kind of blend as a constant, so that the pixel loop inside is made for it.
  template <class F>
  void Dispatch(F&& f) const {
    if (!bBlend)
      f(std::integral_constant<int, kCopy>{});
    else if (bStandard)
      f(std::integral_constant<int, kStandard>{});
    else
      f(std::integral_constant<int, kOther>{});
  }
  template <int K>
  void Write(DWORD& dst, DWORD src) const {
    const DWORD opaque = bX8 ? 0xFF000000u : 0;
    if constexpr (K == kCopy) {
      dst = src | opaque;
    } else if constexpr (K == kStandard) {
      // Source alpha over its inverse: factors summing to 255 need no clamp. A clear source
      // gives back every channel of the pixel.
      const DWORD sa = src >> 24;
      if (sa == 0 || sa == 255) {
        dst = (sa ? src : dst) | opaque;
        return;
      }
      dst = BlendByAlpha(src, dst | opaque, sa) | opaque;
    } else {
      dst = Mix(dst | opaque, src) | opaque;
    }
  }
  DWORD Mix(DWORD d, DWORD src) const {
    const int sa = int(src >> 24), sf = Factor(srcBlend, sa), df = Factor(dstBlend, sa);
    auto mix = [&](int sh) { return DWORD(Clamp255((Chan(src, sh) * sf + Chan(d, sh) * df + 127) / 255)) << sh; };
    return mix(24) | mix(16) | mix(8) | mix(0);
  }
};

}  // namespace

SoftDevice::SoftDevice(int width, int height, D3DFORMAT backFormat)
    : m_BackBuffer(std::make_unique<SoftSurface>(width, height, backFormat, true)) {}

HRESULT SoftDevice::TestCooperativeLevel() const {
  if (!bLost) return D3D_OK;
  return bCanReset ? D3DERR_DEVICENOTRESET : D3DERR_DEVICELOST;
}

HRESULT SoftDevice::Reset() {
  if (bLost && !bCanReset) return D3DERR_DEVICELOST;
  const int w = m_BackBuffer->Width(), h = m_BackBuffer->Height();
  const D3DFORMAT f = m_BackBuffer->Format();
  Forget(m_BackBuffer.get());
  m_BackBuffer = std::make_unique<SoftSurface>(w, h, f, true);
  bLost = bCanReset = false;
  return D3D_OK;
}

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
  if (r.right > r.left && r.bottom > r.top)
    t.FillRect(r.left, r.top, r.right - r.left, r.bottom - r.top, ARGBToPixel(t.Format(), color));
  return D3D_OK;
}

namespace {
// Whether an operation of the stage reads the texture: a selection reads only the argument it
// selects, so a fill or a fade over a texture left bound samples nothing.
bool ReadsTexture(DWORD op, DWORD arg1, DWORD arg2) {
  if (op == D3DTOP_DISABLE) return false;
  if (op == D3DTOP_BLENDTEXTUREALPHA) return true;
  return (op != D3DTOP_SELECTARG2 && arg1 == D3DTA_TEXTURE) || (op != D3DTOP_SELECTARG1 && arg2 == D3DTA_TEXTURE);
}
}  // namespace

SoftSurface* SoftDevice::SampledTexture() const {
  if (!m_lpTexture || m_lpTexture->Width() <= 0 || m_lpTexture->Height() <= 0 || colorOp == D3DTOP_DISABLE)
    return nullptr;
  const bool used = ReadsTexture(colorOp, colorArg1, colorArg2) || ReadsTexture(alphaOp, alphaArg1, alphaArg2);
  return used ? m_lpTexture : nullptr;
}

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
    const int blendAlpha = colorOp == D3DTOP_BLENDTEXTUREALPHA  ? Chan(texel, 24)
                           : colorOp == D3DTOP_BLENDFACTORALPHA ? Chan(textureFactor, 24)
                                                                : Chan(diffuse, 24);
    color = Pack(0, Op(colorOp, Chan(c1, 16), Chan(c2, 16), blendAlpha),
                 Op(colorOp, Chan(c1, 8), Chan(c2, 8), blendAlpha), Op(colorOp, Chan(c1, 0), Chan(c2, 0), blendAlpha));
  }
  int alpha = Chan(diffuse, 24);
  if (colorOp != D3DTOP_DISABLE && alphaOp != D3DTOP_DISABLE) {
    const int blendAlpha = alphaOp == D3DTOP_BLENDTEXTUREALPHA  ? Chan(texel, 24)
                           : alphaOp == D3DTOP_BLENDFACTORALPHA ? Chan(textureFactor, 24)
                                                                : Chan(diffuse, 24);
    alpha = Op(alphaOp, Chan(arg(alphaArg1), 24), Chan(arg(alphaArg2), 24), blendAlpha);
  }
  return (color & 0xFFFFFF) | DWORD(alpha) << 24;
}

void SoftDevice::WritePixel(int x, int y, DWORD src) {
  SoftSurface& t = *m_lpTarget;
  if (!bAlphaBlend) {
    t.SetPixel(x, y, ARGBToPixel(t.Format(), src));
    return;
  }
  const int sa = Chan(src, 24);
  const int sf = Factor(srcBlend, sa), df = Factor(dstBlend, sa);
  const DWORD dst = PixelToARGB(t.Format(), t.GetPixel(x, y));
  auto mix = [&](int shift) { return Clamp255((Chan(src, shift) * sf + Chan(dst, shift) * df + 127) / 255); };
  t.SetPixel(x, y, ARGBToPixel(t.Format(), Pack(mix(24), mix(16), mix(8), mix(0))));
}

HRESULT SoftDevice::DrawQuad(const TLVERTEX* v) {
  if (!m_lpTarget) return D3DERR_INVALIDCALL;
  const bool rect = v[0].x == v[1].x && v[2].x == v[3].x && v[0].y == v[2].y && v[1].y == v[3].y && v[0].u == v[1].u &&
                    v[2].u == v[3].u && v[0].v == v[2].v && v[1].v == v[3].v && v[0].diffuse == v[1].diffuse &&
                    v[0].diffuse == v[2].diffuse && v[0].diffuse == v[3].diffuse;
  if (rect) {
    DrawRectQuad(v);
  } else {
    DrawTriangle(v[0], v[1], v[2]);
    DrawTriangle(v[1], v[2], v[3]);
  }
  return D3D_OK;
}

// An axis-aligned quad: pixel centres (integer coordinates) inside [left, right) x [top, bottom)
// are drawn, each sampling the texel under its centre.
void SoftDevice::DrawRectQuad(const TLVERTEX* v) {
  SoftSurface& t = *m_lpTarget;
  const double xa = v[0].x, xb = v[2].x, ya = v[0].y, yb = v[1].y;
  if (xa == xb || ya == yb) return;
  const int x0 = ClampToInt(std::ceil(std::min(xa, xb)), 0, t.Width());
  const int x1 = ClampToInt(std::ceil(std::max(xa, xb)), 0, t.Width());
  const int y0 = ClampToInt(std::ceil(std::min(ya, yb)), 0, t.Height());
  const int y1 = ClampToInt(std::ceil(std::max(ya, yb)), 0, t.Height());
  if (x0 >= x1 || y0 >= y1) return;
  const D3DCOLOR diffuse = v[0].diffuse;
  SoftSurface* tex = SampledTexture();

  const std::vector<int>& cols = t_Cols.Get(x0, x1, xa, xb, v[0].u, v[2].u, tex ? tex->Width() : 0);
  const std::vector<int>& rows = t_Rows.Get(y0, y1, ya, yb, v[0].v, v[1].v, tex ? tex->Height() : 0);

  // The common cases of 32-bit pictures: the texel itself, with its alpha or opaque, blended
  // over the target; the same results as the general path below, without its per-pixel work.
  const int alphaMode = AlphaMode(*this, diffuse);
  const bool fast = tex && ColorIsTexel(*this, diffuse) && alphaMode != 0 && StandardBlend(*this);
  if (fast && (tex->Format() == D3DFMT_A8R8G8B8 || tex->Format() == D3DFMT_X8R8G8B8) &&
      (t.Format() == D3DFMT_A8R8G8B8 || t.Format() == D3DFMT_X8R8G8B8)) {
    const DWORD orMask = t.Format() == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0;
    const DWORD opaque = alphaMode == 2 || tex->Format() == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0;
    // A picture drawn unscaled reads its columns in runs: one for tiles, cells and sprites, one
    // more at each seam of a wrapping background. A scaled one, whose runs are short, has the
    // texels of a row gathered first.
    constexpr std::size_t kShortestRuns = 16;
    const std::vector<TexelAxis::Run>& runs = t_Cols.Runs();
    const bool bRuns = runs.size() * kShortestRuns <= static_cast<std::size_t>(x1 - x0);
    thread_local std::vector<DWORD> t_Gathered;
    if (!bRuns) t_Gathered.resize(static_cast<std::size_t>(x1 - x0));
    auto put = [&](DWORD* dst, const DWORD* texels, int n) {
      if (opaque) {
        // Every texel covers its pixel: a copy.
        OrTexelRow(dst, texels, n, opaque | orMask);
      } else {
        PutTexelRow(dst, texels, n, 0, orMask);
      }
    };
    for (int y = y0; y < y1; ++y) {
      const DWORD* src = reinterpret_cast<const DWORD*>(tex->Row(rows[y - y0]));
      DWORD* dst = reinterpret_cast<DWORD*>(t.Row(y)) + x0;
      if (bRuns) {
        for (const TexelAxis::Run& run : runs) put(dst + run.at, src + cols[run.at], run.count);
        continue;
      }
      for (int x = x0; x < x1; ++x) t_Gathered[x - x0] = src[cols[x - x0]];
      put(dst, t_Gathered.data(), x1 - x0);
    }
    return;
  }

  // 1-bit alpha pictures onto a 16-bit target: a texel is either skipped or converted whole.
  if (fast && tex->BytesPerPixel() == 2 && t.BytesPerPixel() == 2) {
    const D3DFORMAT from = tex->Format();
    const DWORD* lut = ConversionTable16(from, t.Format());
    const WORD opaque = alphaMode == 2 || from != D3DFMT_A1R5G5B5 ? 0x8000 : 0;
    for (int y = y0; y < y1; ++y) {
      const WORD* src = reinterpret_cast<const WORD*>(tex->Row(rows[y - y0]));
      WORD* dst = reinterpret_cast<WORD*>(t.Row(y));
      for (int x = x0; x < x1; ++x) {
        const WORD s = src[cols[x - x0]];
        if ((s | opaque) & 0x8000) dst[x] = WORD(lut[from == D3DFMT_A1R5G5B5 ? (s | opaque) : s]);
      }
    }
    return;
  }

  // Any other stage onto a 32-bit target from a 32-bit texture (or none): the stage looked up.
  if (Is32(t.Format()) && (!tex || Is32(tex->Format()))) {
    const StageTable& st = CachedStageTable(*this, diffuse);
    if (st.bOk) {
      const Blend32 blend(*this, t.Format());
      const DWORD texOpaque = tex && tex->Format() == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0;
      const DWORD flat = st(0xFF000000u);
      // A solid colour (a fill, a fade at its end) is stored as it is, a row at a time.
      if (!tex && (!bAlphaBlend || (StandardBlend(*this) && flat >> 24 == 255))) {
        const DWORD value = flat | (t.Format() == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0);
        for (int y = y0; y < y1; ++y) FillPixelRow(t.Row(y) + static_cast<std::size_t>(x0) * 4, x1 - x0, 4, value);
        return;
      }
      // An unscaled picture that does not wrap reads its columns one after another.
      bool bColsInOrder = tex != nullptr;
      for (int x = x0 + 1; x < x1 && bColsInOrder; ++x) bColsInOrder = cols[x - x0] == cols[x - x0 - 1] + 1;
      blend.Dispatch([&](auto kind) {
        for (int y = y0; y < y1; ++y) {
          DWORD* dst = reinterpret_cast<DWORD*>(t.Row(y));
          if (!tex) {
            for (int x = x0; x < x1; ++x) blend.Write<kind>(dst[x], flat);
            continue;
          }
          const DWORD* src = reinterpret_cast<const DWORD*>(tex->Row(rows[y - y0]));
          if (bColsInOrder) {
            const int c0 = cols[0] - x0;
            for (int x = x0; x < x1; ++x) blend.Write<kind>(dst[x], st(src[c0 + x] | texOpaque));
          } else {
            for (int x = x0; x < x1; ++x) blend.Write<kind>(dst[x], st(src[cols[x - x0]] | texOpaque));
          }
        }
      });
      return;
    }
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
  const double area = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
  if (area == 0) return;
  const TLVERTEX* p[3] = {&a, &b, &c};
  if (area < 0) std::swap(p[1], p[2]);
  const double sgnArea = std::fabs(area);
  const int x0 = ClampToInt(std::floor(std::min({a.x, b.x, c.x})), 0, t.Width());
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
  auto inside = [&](int i, int x, int y) {
    const double e = edge(i, x, y);
    return e > 0 || (e == 0 && topLeft(i));
  };
  // Along a row each edge function is monotonic in x (products and differences round monotonically),
  // so the pixels inside an edge are one run: its end is found near the edge's crossing of the row
  // and checked with the same test, and the row's span is where the three runs meet.
  auto rowSpan = [&](int y, int& lo, int& hi) {
    lo = x0;
    hi = x1;
    for (int i = 0; i < 3 && lo <= hi; ++i) {
      const TLVERTEX& s = *p[i];
      const TLVERTEX& e = *p[(i + 1) % 3];
      const double dy = double(e.y) - s.y;
      if (dy == 0) {
        if (!inside(i, lo, y)) hi = lo - 1;
        continue;
      }
      const double cross = s.x + (double(e.x) - s.x) * (y - s.y) / dy;
      if (dy < 0) {  // inside from the crossing rightwards
        int k = ClampToInt(std::ceil(cross), lo, hi + 1);
        while (k > lo && inside(i, k - 1, y)) --k;
        while (k <= hi && !inside(i, k, y)) ++k;
        lo = k;
      } else {  // inside up to the crossing
        int k = ClampToInt(std::floor(cross), lo - 1, hi);
        while (k < hi && inside(i, k + 1, y)) ++k;
        while (k >= lo && !inside(i, k, y)) --k;
        hi = k;
      }
    }
  };
  SoftSurface* tex = SampledTexture();
  const bool bFlat = p[0]->diffuse == p[1]->diffuse && p[0]->diffuse == p[2]->diffuse;
  const bool bTable = bFlat && Is32(t.Format()) && (!tex || Is32(tex->Format()));
  const StageTable none{};
  const StageTable& st = bTable ? CachedStageTable(*this, p[0]->diffuse) : none;
  const Blend32 blend(*this, t.Format());
  const DWORD texOpaque = tex && tex->Format() == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0;
  // Texture coordinates are interpolated across the span by their steps along x.
  const double dl0 = -(double(p[2]->y) - p[1]->y) / sgnArea, dl1 = -(double(p[0]->y) - p[2]->y) / sgnArea,
               dl2 = -(double(p[1]->y) - p[0]->y) / sgnArea;
  const double du = p[0]->u * dl0 + p[1]->u * dl1 + p[2]->u * dl2, dv = p[0]->v * dl0 + p[1]->v * dl1 + p[2]->v * dl2;
  for (int y = y0; y <= y1; ++y) {
    int lo, hi;
    rowSpan(y, lo, hi);
    if (lo > hi) continue;
    // Weight of vertex k is the edge opposite it.
    const double l0 = edge(1, lo, y) / sgnArea, l1 = edge(2, lo, y) / sgnArea, l2 = edge(0, lo, y) / sgnArea;
    auto lerp = [&](double q0, double q1, double q2) { return q0 * l0 + q1 * l1 + q2 * l2; };
    double u = lerp(p[0]->u, p[1]->u, p[2]->u), v = lerp(p[0]->v, p[1]->v, p[2]->v);
    if (st.bOk) {
      DWORD* row = reinterpret_cast<DWORD*>(t.Row(y));
      const int tw = tex ? tex->Width() : 1, th = tex ? tex->Height() : 1;
      // In texels: the position's floor is the texel, wrapped when it falls outside.
      double tu = u * tw, tv = v * th;
      const double dtu = du * tw, dtv = dv * th;
      blend.Dispatch([&](auto kind) {
        for (int x = lo; x <= hi; ++x, tu += dtu, tv += dtv) {
          DWORD texel = 0xFF000000u;
          if (tex) {
            const int tx = tu >= 0 && tu < tw ? int(tu) : WrapTexel(tu, tw, 1);
            const int ty = tv >= 0 && tv < th ? int(tv) : WrapTexel(tv, th, 1);
            texel = reinterpret_cast<const DWORD*>(tex->Row(ty))[tx] | texOpaque;
          }
          blend.Write<kind>(row[x], st(texel));
        }
      });
      continue;
    }
    for (int x = lo; x <= hi; ++x, u += du, v += dv) {
      DWORD texel = 0xFF000000u;
      if (tex) {
        const int tx = WrapTexel(u, tex->Width(), tex->Width()), ty = WrapTexel(v, tex->Height(), tex->Height());
        texel = PixelToARGB(tex->Format(), tex->GetPixel(tx, ty));
      }
      DWORD diffuse = p[0]->diffuse;
      if (!bFlat) {
        const double m0 = edge(1, x, y) / sgnArea, m1 = edge(2, x, y) / sgnArea, m2 = edge(0, x, y) / sgnArea;
        diffuse = 0;
        for (int sh = 0; sh < 32; sh += 8)
          diffuse |= DWORD(Clamp255(int(std::lround(Chan(p[0]->diffuse, sh) * m0 + Chan(p[1]->diffuse, sh) * m1 +
                                                    Chan(p[2]->diffuse, sh) * m2))))
                     << sh;
      }
      WritePixel(x, y, Shade(texel, diffuse));
    }
  }
}

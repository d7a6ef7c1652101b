// Font creation, glyph caches, the cell and proportional layouts, icons and measuring.
#include "gfx/text/Font.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "gfx/Coord.h"
#include "gfx/device/Batch.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/device/Present.h"
#include "gfx/pictures/Palette.h"
#include "gfx/soft/PixelFormat.h"
#include "gfx/soft/SoftSurface.h"
#include "gfx/text/PreparedFontFaces.h"
#include "gfx/text/TextLayout.h"
#include "platform/SjisLiteral.h"
#include "platform/window/Message.h"
#include "shell/Globals.h"

// The 258 characters of the fixed list, in slot order: full-width digits and punctuation, Ａ to
// Ｚ, ａ to ｚ, the hiragana and katakana (the list has ト where ド would be), □■☆★％＆＜＞：.
const char* const FastFontFixedList =
    "０１２３４５６７８９ー～、。"_sj
    "．！？「」（）｛｝・…※→↑"_sj
    "↓←＋－＝○●×ＡＢＣＤＥＦ"_sj
    "ＧＨＩＪＫＬＭＮＯＰＱＲＳＴ"_sj
    "ＵＶＷＸＹＺａｂｃｄｅｆｇｈ"_sj
    "ｉｊｋｌｍｎｏｐｑｒｓｔｕｖ"_sj
    "ｗｘｙｚあいうえおかきくけこ"_sj
    "さしすせそたちつてとなにぬね"_sj
    "のはひふへほまみむめもやゆよ"_sj
    "らりるれろわをんがぎぐげござ"_sj
    "じずぜぞだぢづでどばびぶべぼ"_sj
    "ぱぴぷぺぽぁぃぅぇぉっゃゅょ"_sj
    "アイウエオカキクケコサシスセ"_sj
    "ソタチツテトナニヌネノハヒフ"_sj
    "ヘホマミムメモヤユヨラリルレ"_sj
    "ロワヲンガギグゲゴザジズゼゾ"_sj
    "ダヂヅデトバビブベボヴパピプ"_sj
    "ペポァィゥェォッャュョ□■☆"_sj
    "★％＆＜＞："_sj;

namespace {

const char* const kPGothic = "ＭＳ Ｐゴシック"_sj;
const char* const kFullSpace = "　"_sj;

// Characters drawn a quarter pitch further right in the proportional gothic face:
// （ ） ｛ ｝ and ( ) { }.
bool IsShiftedBracket(const char* p, int n) {
  if (n == 2)
    return std::memcmp(p, "（"_sj, 2) == 0 || std::memcmp(p, "）"_sj, 2) == 0 || std::memcmp(p, "｛"_sj, 2) == 0 ||
           std::memcmp(p, "｝"_sj, 2) == 0;
  return *p == '(' || *p == ')' || *p == '{' || *p == '}';
}

// The pixels a drawing call lands on, with the target resolved as the device would.
SoftSurface* TargetPixels(DDSURFACEDATA* lpSD) {
  // A null result means there is nothing to paint on, and PaintGlyph then skips the glyph. That
  // covers a null descriptor, one without a surface, and a surface that is lost.
  if (!lpSD) return nullptr;
  SoftSurface* s = nullptr;
  if (lpDTCon) {
    DDResolveAlias(lpSD);
    // While a flush is running the back buffer is not redirected again; the descriptor is used as
    // it was resolved.
    if (!lpDTCon->bFlushing) DDRedirectBackBuffer(lpSD);
    s = lpSD->lpDT ? lpSD->lpDT->lpSurface : nullptr;
  } else {
    s = lpSD->lpDDS ? lpSD->lpDDS->lpSurface : nullptr;
  }
  return s && !s->IsLost() ? s : nullptr;
}

bool HasPixels(const DDSURFACEDATA* lpSD) {
  return lpSD && ((lpSD->lpDT && lpSD->lpDT->lpTexture) || (lpSD->lpDDS && lpSD->lpDDS->lpSurface));
}

// The close is only posted, so the caller carries on after it and must still back out with a
// usable state, as WorkSurface does by returning null and Create by deleting the caches.
void PostClose() { plat::PostMessage(g_hWnd.load(), WM_CLOSE, 0, 0); }

}  // namespace

std::string FontFaceName(const char* szFace) {
  const std::string face = szFace ? szFace : "";
  return face.substr(0, 31);
}

Font::~Font() { Release(); }

DDSURFACEDATA* Font::WorkSurface() {
  if (HasPixels(&Work)) return &Work;
  // The back buffer's size is preferred; a zero or negative size falls back to the screen's.
  const int w = BackBuffer.nWidth > 0 ? BackBuffer.nWidth : DDScreen.nWidth;
  const int h = BackBuffer.nHeight > 0 ? BackBuffer.nHeight : DDScreen.nHeight;
  if (!DDCreateSurface(&Work, w, h, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0)) {
    ReportPrintfEcho("DDCreateSurface Font::Work");
    PostClose();
    return nullptr;
  }
  return &Work;
}

void Font::Create(const char* szFace, int nWidth, int nHeight, int nCharPitch, int nLineHeight, int nColor,
                  DDSURFACEDATA* lpWindowSD, int nFrameWidth, int nFrameColor, DDSURFACEDATA* lpIconSD,
                  int nCacheMode) {
  // Only the pointer is kept, and DrawCellChar compares the name on later draws, so the caller's
  // string must outlive its use by the font.
  m_lpszFace = szFace;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nCharPitch = nCharPitch;
  m_nLineHeight = nLineHeight;
  m_nColor = nColor;
  m_lpWindowSD = lpWindowSD;
  m_nFrameWidth = nFrameWidth;
  m_nFrameColor = nFrameColor;
  m_lpIconSD = lpIconSD;
  m_bIcons = lpIconSD != nullptr;
  m_nCacheMode = nCacheMode;

  // A colour outside the palette reads entry 0 instead of memory past the table.
  const PALETTEENTRY& e = BasePal[nColor >= 0 && nColor < 256 ? nColor : 0];
  int* fontCount = nullptr;
  if (lpDTCon) {
    // With lpDTCon set the colour is packed as opaque ARGB, the order in which PaintGlyph takes
    // its channels apart.
    m_dwColor = 0xFF000000u | DWORD(e.peRed) << 16 | DWORD(e.peGreen) << 8 | e.peBlue;
    fontCount = &lpDTCon->nFontCount;
  } else {
    DWORD r = e.peRed, g = e.peGreen, b = e.peBlue;
    // Palette components are scaled up from the display's own range to 0..255: 16 against a
    // maximum of 31 gives 16 * 255 / 31 = 131. The checks on the maxima keep the divisions from
    // dividing by zero.
    if (nBpp == 16 && DDPixelFormat.nRMax && DDPixelFormat.nGMax && DDPixelFormat.nBMax) {
      r = r * 255 / DDPixelFormat.nRMax;
      g = g * 255 / DDPixelFormat.nGMax;
      b = b * 255 / DDPixelFormat.nBMax;
    }
    // Here red is in the lowest byte: red 255, green 128, blue 0 gives 0x000080FF. PaintGlyph does
    // not use this value without lpDTCon; it goes by the palette number instead.
    m_dwColor = b << 16 | g << 8 | r;
    if (lpDDCon) fontCount = &lpDDCon->nFontCount;
  }
  const std::string face = FontFaceName(szFace);
  // A face prepared beforehand is taken if there is one, and only otherwise is the file opened
  // here. A failure is reported but does not stop Create: the font is still listed, and its glyphs
  // render as nothing.
  if (!TakePreparedFontFace(face.c_str(), nHeight, m_Face) && !m_Face.Open(face.c_str(), nHeight))
    ReportPrintf("Font : %s", face.c_str());

  m_nNumber = fontCount ? (*fontCount)++ : 0;
  // Made again (a restart of the back end), a font stays in the list once.
  if (!m_bListed) FontList.push_back(this);
  m_bListed = true;

  // Old sheets go before any early return below, because their cells were cut and drawn for the
  // previous pitch, line height and face. Without sheets DrawString falls back to drawing glyph by
  // glyph.
  DeleteCaches();
  if (nCacheMode == 0) return;
  // Both values divide the sheet size below, so zero must leave here. A font with pitch 0 still
  // works, in the proportional layout.
  if (nCharPitch == 0 || nLineHeight == 0) {
    DebugLogPrintf("%s", "※フォントクラスで文字間が未設定！"_sj);
    return;
  }
  int cols, rows;
  if (lpDTCon) {
    // Pitch 24 would fit 42 times into 1024 and is held to 32 columns; pitch 48 gives 21. The
    // limits keep the sheet within 1024 pixels each way.
    cols = std::min(1024 / nCharPitch, 32);
    rows = std::min(1024 / nLineHeight, 32);
  } else {
    cols = std::min(BackBuffer.nWidth / nCharPitch, 32);
    rows = std::min(BackBuffer.nHeight / nLineHeight, 30);
  }
  m_lpFastFont_Half = new FastFont(0, nCharPitch, nLineHeight, 16, 16);
  if (!m_lpFastFont_Half->IsCreated()) {
    ReportPrintfEcho("m_lpFastFont_Half Err");
    PostClose();
    DeleteCaches();
    return;
  }
  // A pitch wider than the screen leaves no room for a full-width cache: draw those directly.
  if (cols > 0 && rows > 0) {
    m_lpFastFont_FullAdd = new FastFont(1, nCharPitch, nLineHeight, cols, rows);
    if (!m_lpFastFont_FullAdd->IsCreated()) {
      ReportPrintfEcho("m_lpFastFont_FullAdd Err");
      PostClose();
      DeleteCaches();
      return;
    }
  }
  // Both sheets are filled now, so the ordinary characters are ready before the first text; other
  // full-width ones are added by DrawString as they turn up.
  BuildHalfCache();
  BuildFullCache(false);
}

void Font::DeleteCaches() {
  delete m_lpFastFont_Half;
  delete m_lpFastFont_FullAdd;
  m_lpFastFont_Half = m_lpFastFont_FullAdd = nullptr;
}

void Font::Release() {
  m_Face.Close();
  DeleteCaches();
  DDReleaseSurface(&Work);
  // Released, the font leaves FontList: a restore has nothing to rebuild for it, and a font
  // object that goes away must not stay listed (the list may be gone first at exit).
  if (m_bListed) FontList.remove(this);
  m_bListed = false;
}

bool Font::IconsShown() const { return m_bIcons && HasPixels(m_lpIconSD); }

// Draws the single-byte sheet afresh. It serves both the first build and a restore, because the
// cell of a code is fixed and nothing has to be remembered about it.
void Font::BuildHalfCache() {
  FastFont* c = m_lpFastFont_Half;
  DDFillSurface(&c->m_Sheet, 0);
  // Each code from 16 up drawn alone in its own cell: laid out as one text, a lead byte would
  // pair with the next code and shift the rest of its row.
  for (int code = 16; code < 256; ++code) {
    const char ch[2] = {static_cast<char>(code), 0};
    // The space keeps its cleared cell; DrawString does not blit it either.
    if (code == ' ') continue;
    // Code 0x41 is 65, so it goes to column 1, row 4.
    DrawCellChar(&c->m_Sheet, code % 16 * m_nCharPitch, code / 16 * m_nLineHeight, ch, 1);
  }
}

// Books the characters first and then draws them all from the slot list. A first build starts from
// the fixed list; a rebuild keeps what the cache had gathered while running.
void Font::BuildFullCache(bool bRebuild) {
  FastFont* c = m_lpFastFont_FullAdd;
  if (!c) return;
  std::string chars;
  if (bRebuild) {
    // The bytes are copied out before Clear destroys the list. Added again in the same order, each
    // character gets its old slot back.
    for (const FASTFONTGLYPH& g : c->m_lstGlyph) chars.append(g.szChar, 2);
    c->Clear();
  } else {
    chars = FastFontFixedList;
  }
  // Characters are two bytes each, so i steps by 2 and the bound keeps a lone last byte from being
  // read as a pair. A sheet with fewer slots than characters takes the first ones and drops the
  // rest.
  for (std::size_t i = 0; i + 1 < chars.size(); i += 2)
    if (!c->Add(chars.c_str() + i)) break;
  DDFillSurface(&c->m_Sheet, 0);
  for (const FASTFONTGLYPH& g : c->m_lstGlyph) DrawCellChar(&c->m_Sheet, g.nX, g.nY, g.szChar, 2);
}

// Brings the sheets back after their pixels are lost. With lpDTCon only sheets flagged as lost are
// redrawn, and the flag is cleared after the drawing; otherwise both are redrawn whether lost or
// not.
void Font::RestoreCaches() {
  FastFont* caches[2] = {m_lpFastFont_Half, m_lpFastFont_FullAdd};
  if (lpDTCon) {
    for (FastFont* c : caches) {
      if (!c || !c->m_Sheet.bLost) continue;
      if (c == m_lpFastFont_Half)
        BuildHalfCache();
      else
        BuildFullCache(true);
      c->m_Sheet.bLost = 0;
    }
    return;
  }
  // Work is restored but not redrawn, since Draw clears the area it needs before each use.
  if (Work.lpDDS && Work.lpDDS->lpSurface && Work.lpDDS->lpSurface->IsLost()) Work.lpDDS->lpSurface->Restore();
  for (FastFont* c : caches) {
    if (!c || !c->IsCreated()) continue;
    SoftSurface* s = c->m_Sheet.lpDDS->lpSurface;
    if (s->IsLost()) s->Restore();
    if (c == m_lpFastFont_Half)
      BuildHalfCache();
    else
      BuildFullCache(true);
  }
}

// The zero-pitch test is the same one DrawString uses to choose its layout, so the box is measured
// for the layout that will be drawn.
void Font::Measure(int out[2], const char* szText) {
  if (m_nCharPitch)
    GetTextSize(out, szText);
  else
    GetTextExtent(out, szText);
}

void Font::GetTextSize(int out[2], const char* szText) {
  const CellExtent e = MeasureCells(szText ? szText : "");
  // Five columns and two lines at pitch 12 and line height 24 give 60 by 48.
  out[0] = e.nColumns * m_nCharPitch;
  out[1] = e.nLines * m_nLineHeight;
}

// The widest line sets the width, while the height counts every line, so empty lines take up room
// too.
void Font::GetTextExtent(int out[2], const char* szText) {
  const auto lines = SplitLines(szText ? szText : "");
  int width = 0;
  for (std::string_view line : lines)
    width = std::max(width, m_Face.Extent(line.data(), static_cast<int>(line.size())));
  out[0] = width;
  out[1] = static_cast<int>(lines.size()) * m_nLineHeight;
}

// Draws directly on the target when it can, otherwise by way of Work. Returns 0 for a null target
// or text, or when Work cannot be made.
int Font::Draw(DDSURFACEDATA* lpDst, int x, int y, const char* szText, int bNoIcons) {
  if (!lpDst || !szText) return 0;
  const bool icons = !bNoIcons;
  if (lpDTCon) {
    // The memory type is tested through a local pointer, so lpDst is passed on below as the caller
    // gave it.
    DDSURFACEDATA* dst = lpDst;
    DDResolveAlias(dst);
    DDRedirectBackBuffer(dst);
    if (dst->lpDT && dst->lpDT->MemType == DTMEMORYTYPE_SYSTEM) {
      // A system-memory texture cannot be drawn on: the text goes through Work.
      DDSURFACEDATA* work = WorkSurface();
      if (!work) return 0;
      int size[2];
      Measure(size, szText);
      DDFillRect(work, 0, 0, size[0], size[1], 0);
      // Two targets go in: glyphs rendered now land on Work at its corner, while cells from the
      // sheets are blitted straight to lpDst at x, y. The blit of Work afterwards adds the
      // rendered ones.
      DrawString(work, 0, 0, lpDst, x, y, szText, icons);
      if (icons) DrawIcons(work, 0, 0, szText);
      DDBlt(lpDst, x, y, size[0], size[1], work, 0, 0, 1);
    } else {
      DrawString(lpDst, x, y, lpDst, x, y, szText, icons);
      if (icons) DrawIcons(lpDst, x, y, szText);
    }
    return 1;
  }
  DDSURFACEDATA* work = WorkSurface();
  if (!work) return 0;
  int size[2];
  Measure(size, szText);
  // Work is shared by all texts of this font, so the text's box is cleared first or an earlier
  // text would show through.
  DDFillRect(work, 0, 0, size[0], size[1], 0);
  DrawString(work, 0, 0, lpDst, x, y, szText, icons);
  DDBlt(lpDst, x, y, size[0], size[1], work, 0, 0, 1);
  if (icons) DrawIcons(lpDst, x, y, szText);
  return 1;
}

// Lays the text out once but keeps two origins: x, y on lpTarget for glyphs rendered now, and cx,
// cy on lpCacheDst for cells from the sheets. Draw passes the same surface and origin for both
// when it draws directly.
void Font::DrawString(DDSURFACEDATA* lpTarget, int x, int y, DDSURFACEDATA* lpCacheDst, int cx, int cy,
                      const char* szText, bool bIcons) {
  DDBeginBatch(1);
  if (m_nCharPitch == 0) {
    int line = 0;
    for (std::string_view text : SplitLines(szText)) {
      int column = 0;
      for (std::size_t i = 0; i < text.size();) {
        // The bound check comes first, so a lead byte at the end of a line counts as a single byte
        // and nothing past the line is read.
        const int n = (i + 1 < text.size() && IsMbsLeadPair(text.data() + i)) ? 2 : 1;
        GlyphMask mask;
        if (m_Face.Render(text.data() + i, n, lpDTCon != nullptr, mask)) {
          PaintGlyph(lpTarget, CoordSum(x, column), CoordSum(y, static_cast<long long>(line) * m_nLineHeight), mask);
          column += mask.nWidth;
        }
        // The index moves on even when Render fails, which it does with no font open; otherwise
        // the loop would not end.
        i += static_cast<std::size_t>(n);
      }
      ++line;
    }
    // This path returns early and has to close the batch opened at the top itself.
    DDEndBatch();
    return;
  }
  const bool cached = m_nCacheMode != 0 && m_lpFastFont_Half && lpCacheDst;
  // Letters a to z are left blank only when DrawIcons will really fill their cells; with no usable
  // icon picture they are drawn as text.
  const bool iconLetters = bIcons && IconsShown();
  WalkCells(szText, [&](const CellChar& c) {
    const long long col = static_cast<long long>(c.nColumn) * m_nCharPitch;
    const long long line = static_cast<long long>(c.nLine) * m_nLineHeight;
    const int tx = CoordSum(x, col), ty = CoordSum(y, line), ctx = CoordSum(cx, col), cty = CoordSum(cy, line);
    if (c.nBytes == 2) {
      // A return in here ends this character only, and the walk goes on to the next cell.
      if (std::memcmp(c.p, kFullSpace, 2) == 0) return;
      FastFont* full = m_lpFastFont_FullAdd;
      if (!cached || !full) {
        DrawCellChar(lpTarget, tx, ty, c.p, 2);
      } else if (!full->DrawFull(lpCacheDst, ctx, cty, c.p, 1)) {
        // A miss books a slot, draws the character into that cell and then blits it; the second
        // DrawFull succeeds because Add has just entered the key. Once the sheet is full, an
        // unknown character is rendered onto lpTarget on every draw.
        if (full->Add(c.p)) {
          const FASTFONTGLYPH& g = full->m_lstGlyph.back();
          DrawCellChar(&full->m_Sheet, g.nX, g.nY, c.p, 2);
          full->DrawFull(lpCacheDst, ctx, cty, c.p, 1);
        } else {
          DrawGlyph(lpTarget, tx, ty, c.p, 2);
        }
      }
      return;
    }
    const unsigned char ch = static_cast<unsigned char>(*c.p);
    if (ch == ' ' || (iconLetters && ch >= 'a' && ch <= 'z')) return;
    if (cached)
      m_lpFastFont_Half->DrawHalf(lpCacheDst, ctx, cty, ch, 1);
    else
      DrawCellChar(lpTarget, tx, ty, c.p, 1);
  });
  DDEndBatch();
}

// Used both to fill the sheets and to draw uncached text, so the bracket offset, 6 pixels at pitch
// 24, comes out the same either way.
void Font::DrawCellChar(DDSURFACEDATA* lpTarget, int x, int y, const char* p, int nBytes) {
  const bool shifted =
      !m_bCenter && m_lpszFace && std::strcmp(m_lpszFace, kPGothic) == 0 && IsShiftedBracket(p, nBytes);
  DrawGlyph(lpTarget, CoordSum(x, shifted ? m_nCharPitch / 4 : 0), y, p, nBytes);
}

void Font::DrawGlyph(DDSURFACEDATA* lpTarget, int x, int y, const char* p, int nBytes) {
  GlyphMask mask;
  if (!m_Face.Render(p, nBytes, lpDTCon != nullptr, mask)) return;
  if (m_bCenter) {
    // Centring at pitch 24 with a mask 10 wide moves x by 12 - 5 = 7.
    x = CoordSum(x, m_nCharPitch >> 1, -(mask.nWidth >> 1));
    y = CoordSum(y, m_nLineHeight >> 1, -(mask.nHeight >> 1));
  } else if (nBytes == 1) {
    // Single-byte characters are nudged inside the cell: at pitch 24 and line height 32, 3 pixels
    // right and 2 - 1 = 1 down. Two-byte ones start at the cell's corner.
    x = CoordSum(x, m_nCharPitch >> 3);
    y = CoordSum(y, m_nLineHeight >> 4, -1);
  }
  PaintGlyph(lpTarget, x, y, mask);
}

void Font::PaintGlyph(DDSURFACEDATA* lpTarget, int x, int y, const GlyphMask& mask) {
  SoftSurface* s = TargetPixels(lpTarget);
  if (!s) return;
  // Only the mask's rows and columns that land on the surface, found in 64 bits.
  const long long lx = x, ly = y;
  // At x = -5 the first five mask columns are skipped; at x = 636 on a surface 640 wide only
  // columns 0 to 3 remain. A glyph wholly outside leaves an empty range, so the loops do not run.
  const int x0 = static_cast<int>(std::min<long long>(std::max(0LL, -lx), mask.nWidth));
  const int y0 = static_cast<int>(std::min<long long>(std::max(0LL, -ly), mask.nHeight));
  const int x1 = static_cast<int>(std::min<long long>(mask.nWidth, s->Width() - lx));
  const int y1 = static_cast<int>(std::min<long long>(mask.nHeight, s->Height() - ly));
  if (!lpDTCon) {
    // GDI text on a keyed surface: solid pixels of the palette colour.
    const DWORD value = PalNumToRGB(static_cast<DWORD>(m_nColor));
    for (int j = y0; j < y1; ++j)
      for (int i = x0; i < x1; ++i)
        if (mask.At(i, j) >= 128) s->SetPixel(x + i, y + j, value);
    return;
  }
  // The font's sprite blends its colour by the glyph's coverage, as alpha blending does.
  const D3DFORMAT fmt = s->Format();
  for (int j = y0; j < y1; ++j)
    for (int i = x0; i < x1; ++i) {
      const DWORD a = mask.At(i, j);
      if (!a) continue;
      const DWORD dst = PixelToARGB(fmt, s->GetPixel(x + i, y + j));
      // Adding 127 rounds the division: colour 200 over 100 at coverage 128 gives (25600 + 12700 +
      // 127) / 255 = 150. Coverage 255 gives the source value exactly.
      auto mix = [&](int shift, DWORD src) {
        return ((src * a + ((dst >> shift) & 0xFF) * (255 - a) + 127) / 255) << shift;
      };
      const DWORD out =
          mix(24, a) | mix(16, m_dwColor >> 16 & 0xFF) | mix(8, m_dwColor >> 8 & 0xFF) | mix(0, m_dwColor & 0xFF);
      s->SetPixel(x + i, y + j, ARGBToPixel(fmt, out));
    }
}

// Puts an icon in each cell holding a letter a to z. It walks the text with the same WalkCells as
// DrawString, so the icons land in the cells left blank there.
void Font::DrawIcons(DDSURFACEDATA* lpDst, int x, int y, const char* szText) {
  // The proportional layout has no cells to place icons in.
  if (!IconsShown() || m_nCharPitch == 0) return;
  DDBeginBatch(0);
  WalkCells(szText, [&](const CellChar& c) {
    const unsigned char ch = static_cast<unsigned char>(*c.p);
    if (c.nBytes != 1 || ch < 'a' || ch > 'z') return;
    // The icons lie in one row in letter order: at pitch 24, 'c' is taken from x = 48.
    DDBlt(lpDst, CoordSum(x, static_cast<long long>(c.nColumn) * m_nCharPitch),
          CoordSum(y, static_cast<long long>(c.nLine) * m_nLineHeight), m_nCharPitch, m_nLineHeight, m_lpIconSD,
          (ch - 'a') * m_nCharPitch, 0, 1);
  });
  DDEndBatch();
}

// Pictures of the sample game drawn from code in the sample palette and written as BMP files.
#include "SampleCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gfx/pictures/BitmapWrite.h"
#include "gfx/text/FontFace.h"
#include "platform/Path.h"
#include "platform/Sjis.h"

// Entry 0 is the transparent colour. The later loops start where the one before ends, so all 256
// entries are set and none is written twice.
std::vector<DWORD> SamplePalette() {
  std::vector<DWORD> pal(256, 0);
  // Packs red into bits 16 to 23, green into 8 to 15 and blue into 0 to 7. Nothing is clamped, so
  // a component above 255 would spill into its neighbour.
  auto rgb = [](int r, int g, int b) { return static_cast<DWORD>(r << 16 | g << 8 | b); };
  pal[0] = rgb(255, 0, 255);
  for (int i = 1; i < 16; ++i) pal[i] = rgb(i * 17, i * 17, i * 17);
  const int hues[12][3] = {{255, 0, 0},   {255, 128, 0}, {255, 255, 0}, {128, 255, 0}, {0, 255, 0},   {0, 255, 128},
                           {0, 255, 255}, {0, 128, 255}, {0, 0, 255},   {128, 0, 255}, {255, 0, 192}, {160, 96, 48}};
  for (int h = 0; h < 12; ++h)
    for (int k = 0; k < 16; ++k) {
      // Counting from 1 keeps the darkest shade off black and lets the last reach the full hue:
      // orange at k = 7 gives s = 8 and (127, 64, 0), at k = 15 (255, 128, 0).
      const int s = k + 1;  // dark to bright
      pal[Ramp(h) + k] = rgb(hues[h][0] * s / 16, hues[h][1] * s / 16, hues[h][2] * s / 16);
    }
  // Red climbs from 160 to 253 while green falls from 200 to 169, so both stay within a byte.
  for (int i = 208; i < 240; ++i) pal[i] = rgb(160 + (i - 208) * 3, 200 - (i - 208), 220);
  pal[240] = rgb(248, 248, 248);
  pal[241] = rgb(255, 255, 255);
  for (int i = 242; i < 256; ++i) pal[i] = rgb(0, 0, 40 + (i - 242) * 8);
  return pal;
}

// The picture is held twice, as palette indices and as opaque 32-bit colours, whatever the depth.
Canvas::Canvas(int w, int h, bool bTrueColour) : trueColour(bTrueColour) {
  img.nWidth = w;
  img.nHeight = h;
  img.nBitCount = bTrueColour ? 24 : 8;
  img.vecPalette = SamplePalette();
  img.vecIndex.assign(static_cast<std::size_t>(w) * h, 0);
  // Reads the palette, so it must come after vecPalette is set; a new canvas is transparent all
  // over.
  img.vecPixel.assign(static_cast<std::size_t>(w) * h, 0xFF000000u | img.vecPalette[0]);
}

// The other drawing methods all end here, so this one bounds check clips them and both buffers
// stay in step.
void Canvas::Put(int x, int y, int index) {
  if (x < 0 || y < 0 || x >= img.nWidth || y >= img.nHeight) return;
  const std::size_t i = static_cast<std::size_t>(y) * img.nWidth + x;
  img.vecIndex[i] = static_cast<BYTE>(index);
  // The mask wraps the index just as the cast to BYTE does: 256 becomes 0 in both buffers.
  img.vecPixel[i] = 0xFF000000u | img.vecPalette[index & 255];
}

// A width or height of zero or less draws nothing.
void Canvas::Fill(int x, int y, int w, int h, int index) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Put(i, j, index);
}

// The one-dot border lies inside the w by h rectangle.
void Canvas::Frame(int x, int y, int w, int h, int index) {
  Fill(x, y, w, 1, index);
  Fill(x, y + h - 1, w, 1, index);
  Fill(x, y, 1, h, index);
  Fill(x + w - 1, y, 1, h, index);
}

// Covers 2r + 1 dots across; radius 0 is a single dot and a negative radius draws nothing.
void Canvas::Disc(int cx, int cy, int r, int index) {
  for (int j = -r; j <= r; ++j)
    for (int i = -r; i <= r; ++i)
      if (i * i + j * j <= r * r) Put(cx + i, cy + j, index);
}

void Canvas::Line(double x0, double y0, double x1, double y1, int index) {
  // The added 1 keeps the divisor above zero when both ends coincide, and each step under one dot
  // so the line has no gaps: a longer side of 26 takes 27 steps.
  const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
  for (int t = 0; t <= steps; ++t)
    Put(static_cast<int>(std::lround(x0 + (x1 - x0) * t / steps)),
        static_cast<int>(std::lround(y0 + (y1 - y0) * t / steps)), index);
}

void Canvas::Text(FontFace& face, int x, int y, int cw, const std::string& text, int index) {
  for (std::size_t k = 0; k < text.size();) {
    // A lead byte that ends the string has no partner and is taken as a single byte, so nothing is
    // read beyond the text.
    const int bytes = plat::IsSjisLead(static_cast<unsigned char>(text[k])) && k + 1 < text.size() ? 2 : 1;
    GlyphMask m;
    // A glyph that fails to render ends the text; those before it stay drawn and the caller isn't
    // told.
    if (!face.Render(&text[k], bytes, false, m)) return;
    const int ox = x + (bytes * cw - m.nWidth) / 2;
    for (int j = 0; j < m.nHeight; ++j)
      for (int i = 0; i < m.nWidth; ++i)
        if (m.At(i, j)) Put(ox + i, y + j, index);
    x += bytes * cw;
    k += static_cast<std::size_t>(bytes);
  }
}

namespace {

struct BlockGlyph {
  char c;
  // Each row needs five characters, as Letters reads columns 0 to 4 without checking the length.
  const char* rows[7];
};

// The characters the sample's captions and numbers use.
constexpr BlockGlyph kBlockGlyphs[] = {
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
};

}  // namespace

void Canvas::Letters(int x, int y, int sx, int sy, int pitch, const std::string& text, int index) {
  // The shadows first, so that no letter's shadow falls over its neighbour.
  for (const int pass : {0, 1})
    for (std::size_t k = 0; k < text.size(); ++k)
      for (const BlockGlyph& g : kBlockGlyphs) {
        if (g.c != text[k]) continue;
        // The position comes from k, so a character without a glyph still takes up its pitch.
        const int left = x + static_cast<int>(k) * pitch;
        for (int j = 0; j < 7; ++j)
          for (int i = 0; i < 5; ++i)
            if (g.rows[j][i] == '#') Fill(left + i * sx + 1 - pass, y + j * sy + 1 - pass, sx, sy, pass ? index : 1);
      }
}

bool Canvas::Save(const char* dataPath) const {
  std::vector<BYTE> bytes;
  // The picture is encoded in memory first, so a failed encoding never reaches the file.
  if (!WriteBmp(img, img.nBitCount, false, bytes) || !plat::WriteFileAtomic(dataPath, bytes.data(), bytes.size())) {
    std::fprintf(stderr, "make-sample: cannot write %s\n", plat::SjisToUtf8(dataPath).c_str());
    return false;
  }
  return true;
}

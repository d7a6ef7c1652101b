// Sample step: the fixed pictures every game needs, drawn from code and written as BMP files.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>

#include "SampleCanvas.h"
#include "SampleCreature.h"
#include "SampleStep.h"
#include "gfx/text/FontFace.h"

namespace {

// 32-dot cells, each a framed square of ramp colours: the map blocks.
Canvas Blocks() {
  Canvas c(320, 320, false);
  for (int n = 0; n < 100; ++n) {
    const int x = n % 10 * 32, y = n / 10 * 32, ramp = 16 + (n % 12) * 16;
    c.Fill(x, y, 32, 32, ramp + 8);
    c.Frame(x, y, 32, 32, ramp + 15);
    c.Frame(x + 1, y + 1, 30, 30, ramp + 3);
  }
  return c;
}

// Cells of size cell with a disc of a ramp colour each.
Canvas Discs(int w, int h, int cell) {
  Canvas c(w, h, false);
  for (int y = 0; y < h; y += cell)
    for (int x = 0; x < w; x += cell)
      c.Disc(x + cell / 2, y + cell / 2, cell / 3, 16 + ((x + y) / cell % 12) * 16 + 12);
  return c;
}

// Shades first to first + count - 1 from top to bottom.
Canvas Shades(int w, int h, int first, int count, bool bTrueColour) {
  Canvas c(w, h, bTrueColour);
  for (int y = 0; y < h; ++y) c.Fill(0, y, w, 1, first + y * (count - 1) / std::max(1, h - 1));
  return c;
}

// The same, framed.
Canvas Panel(int w, int h, int first, int count, bool bTrueColour) {
  Canvas c = Shades(w, h, first, count, bTrueColour);
  c.Frame(0, 0, w, h, 240);
  return c;
}

// A cursor in the size by size cell at (x, y): a yellow triangle pointing right with a dark
// orange rim, the rest of the cell left transparent.
void Arrow(Canvas& c, int x, int y, int size) {
  const int left = size / 6, right = size - size / 8, half = size / 2 - size / 8;
  auto inside = [&](int i, int j) {
    const int dy = 2 * j + 1 - size;  // twice the distance from the middle row
    return i >= left && i <= right && std::abs(dy) * (right - left) <= 2 * half * (right - i);
  };
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i)
      if (inside(i, j)) {
        const bool rim = !inside(i - 1, j) || !inside(i + 1, j) || !inside(i, j - 1) || !inside(i, j + 1);
        c.Put(x + i, y + j, rim ? Ramp(1) + 9 : Ramp(2) + 15 - j * 4 / size);
      }
}

// Text centred in the cell w by 32 at (x, y): letters as wide as fit with the shadow, up to
// 4 dots a font dot, and as far apart as their scale where there is room.
void Caption(Canvas& c, int x, int y, int w, const std::string& text, int index) {
  const int n = static_cast<int>(text.size());
  int sx = 4;
  while (sx > 1 && n * 5 * sx + (n - 1) + 1 > w) --sx;
  const int gap = n > 1 ? std::min(sx, (w - 1 - n * 5 * sx) / (n - 1)) : 0;
  const int width = n * 5 * sx + (n - 1) * gap + 1;
  c.Letters(x + (w - width) / 2, y + 1, sx, 4, 5 * sx + gap, text, index);
}

// The word picture: the captions of play, each in its cell and in a colour of its own, and two
// strips of digits 32 by 32, the stage number's from (0, 128) and the time limit's from (0, 160).
Canvas Word() {
  Canvas c(320, 192, false);
  const struct {
    int x, y, w;
    const char* text;
    int index;
  } kCaptions[] = {
      {0, 0, 128, "STAGE", Ramp(2) + 15},      {160, 0, 80, "START", Ramp(4) + 15},
      {0, 32, 128, "REPLAY", Ramp(6) + 15},    {0, 64, 128, "CLEAR", Ramp(1) + 15},
      {0, 96, 144, "GAME OVER", Ramp(0) + 15},
  };
  for (const auto& caption : kCaptions) Caption(c, caption.x, caption.y, caption.w, caption.text, caption.index);
  for (int d = 0; d < 10; ++d) {
    const std::string digit(1, static_cast<char>('0' + d));
    Caption(c, 32 * d, 128, 32, digit, Ramp(7) + 15);
    Caption(c, 32 * d, 160, 32, digit, 241);
  }
  return c;
}

// A five-pointed star in the size by size cell at (x, y).
void Star(Canvas& c, int x, int y, int size, int index) {
  const double mid = (size - 1) / 2.0, outer = size / 2.0, inner = outer * 0.45;
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      const double dx = i - mid, dy = j - mid, angle = std::atan2(dy, dx) + std::numbers::pi / 2;
      const double point = 0.5 + 0.5 * std::cos(5 * angle);
      if (std::hypot(dx, dy) <= inner + (outer - inner) * point * point) c.Put(x + i, y + j, index);
    }
}

// The hero's round face looking left, size by size at (x, y).
void Face(Canvas& c, int x, int y, int size) {
  c.Disc(x + size / 2, y + size / 2, size / 2 - 1, Ramp(1) + 12);
  c.Put(x + size / 3, y + size / 3, 241);
  c.Put(x + size / 3 - 1, y + size / 3, 1);
}

// The hero walking on the world map, 32 by 32 at (x, y): looking toward (dx, dy), the feet apart
// in the second step.
void Walker(Canvas& c, int x, int y, int dx, int dy, int step) {
  c.Disc(x + 16, y + 15, 10, Ramp(1) + 12);
  if (dy >= 0)  // walking up it shows its back
    for (const int side : {-1, 1})
      if (dx == 0 || side == dx) c.Fill(x + 16 + side * 4 + dx * 2, y + 12 + dy * 2, 2, 3, 1);
  const int apart = step ? 5 : 2;
  c.Fill(x + 16 - apart - 3, y + 26, 4, 3, Ramp(11) + 6);
  c.Fill(x + 16 + apart - 1, y + 26, 4, 3, Ramp(11) + 6);
}

// A gauge's pictures at column x: the status bar's frame, bar and low bar 50 by 16 from row 128,
// then the characters' thin gauge 50 by 2 from row 208: frame, bar, low bar, damage and healing.
void Gauge(Canvas& c, int x, int bar, int low) {
  c.Fill(x, 128, 50, 16, 2);  // the empty part shows dark
  c.Frame(x, 128, 50, 16, 240);
  c.Fill(x, 144, 50, 16, bar);
  c.Fill(x, 145, 50, 3, bar + 3);  // a shine along the top
  c.Fill(x, 160, 50, 16, low);
  c.Fill(x, 161, 50, 3, low + 3);
  const int thin[] = {2, bar, low, Ramp(0) + 15, Ramp(3) + 15};
  for (int k = 0; k < 5; ++k) c.Fill(x, 208 + 2 * k, 50, 2, thin[k]);
}

// The world map's chips, five to a row: 0 forest (dark green with trees), 1 road (light sand),
// 2 mountain (a brown peak, the map's background showing around it).
Canvas MapChips() {
  Canvas c(160, 32, false);
  c.Fill(0, 0, 32, 32, Ramp(4) + 4);
  for (const int x : {9, 23}) c.Disc(x, x == 9 ? 11 : 21, 6, Ramp(4) + 9);
  c.Fill(32, 0, 32, 32, Ramp(1) + 13);
  c.Frame(32, 0, 32, 32, Ramp(1) + 10);
  for (int y = 4; y <= 30; ++y) {
    const int half = (y - 4) * 14 / 26;
    c.Fill(80 - half, y, 2 * half + 1, 1, Ramp(11) + 7);
  }
  c.Line(66, 30, 80, 4, 241);
  c.Line(80, 4, 94, 30, 241);
  return c;
}

// The world map's node pictures: one row per stage, open in column 0 (a red flag ring), cleared
// in column 32 (a gold disc with a star).
Canvas MapNodes() {
  Canvas c(64, 96, false);
  for (int row = 0; row < 3; ++row) {
    const int y = 32 * row;
    c.Disc(16, y + 16, 12, Ramp(0) + 12);
    c.Disc(16, y + 16, 7, Ramp(0) + 4);
    c.Disc(48, y + 16, 12, Ramp(2) + 14);
    Star(c, 40, y + 8, 16, 241);
  }
  return c;
}

// The accessory picture: the menu and list cursors, the marks of a chosen slot and a cleared
// stage, the status bar's icons (total score, stage score, HP, SP, lives) in row 32, the life
// icon and the ranking's place mark in row 48, the world map's walking hero (down, up, left, right, two steps
// each) and the HP and SP gauges.
Canvas Accessory() {
  Canvas c(256, 256, false);
  Arrow(c, 0, 0, 32);
  Arrow(c, 64, 0, 16);
  Star(c, 80, 0, 16, Ramp(4) + 14);
  Star(c, 96, 0, 32, Ramp(2) + 15);
  Star(c, 0, 32, 16, Ramp(2) + 15);
  c.Disc(23, 39, 6, Ramp(1) + 13);  // a coin
  c.Disc(23, 39, 4, Ramp(2) + 14);
  for (const int side : {-1, 1}) c.Disc(40 + side * 3, 38, 3, Ramp(0) + 13);  // a heart
  for (int j = 0; j < 6; ++j) c.Fill(34 + j, 39 + j, 12 - 2 * j, 1, Ramp(0) + 13);
  c.Disc(55, 40, 6, Ramp(8) + 13);  // a magic orb
  c.Disc(53, 38, 2, 241);
  Face(c, 64, 32, 16);
  Face(c, 0, 48, 16);
  Star(c, 16, 48, 16, Ramp(0) + 14);
  const struct { int x, y, dx, dy; } kWalks[] = {{0, 64, 0, 1}, {64, 64, 0, -1}, {64, 96, -1, 0}, {0, 96, 1, 0}};
  for (const auto& walk : kWalks)
    for (const int step : {0, 1}) Walker(c, walk.x + 32 * step, walk.y, walk.dx, walk.dy, step);
  Gauge(c, 0, Ramp(4) + 10, Ramp(0) + 10);
  Gauge(c, 64, Ramp(8) + 10, Ramp(9) + 10);
  return c;
}

bool WritePictures(const std::filesystem::path&) {
  FontFace small, large;
  const bool fonts = small.Open("", 16) && large.Open("", 32);
  // The palette picture: the transparent colour at the top-left (rows 0 to 7 hold only it) and
  // the 16 by 16 colour block, entry i at column i mod 16 of row 8 + i / 16, which the deeper
  // modes read from the pixels instead of the colour table.
  Canvas palette(16, 24, false);
  for (int i = 0; i < 256; ++i) palette.Put(i % 16, 8 + i / 16, i);

  Canvas debug(128, 128, false);   // 16 by 8 cells of 8 by 16: the debug text's character sheet
  Canvas symbols(512, 32, false);  // the font's 26 icons in the first row, 16 by 16 each
  for (int k = 0; k < 26; ++k) {
    symbols.Disc(16 * k + 8, 8, 6, 16 + (k % 12) * 16 + 12);
    symbols.Frame(16 * k + 2, 2, 12, 12, 241);
  }
  if (fonts) {
    for (int row = 2; row < 8; ++row) {
      std::string line;
      for (int col = 0; col < 16; ++col) line += static_cast<char>(row * 16 + col);
      debug.Text(small, 0, row * 16, 8, line, 241);
    }
  }

  Canvas loading = Panel(640, 480, 16 + 11 * 16, 16, true);
  if (fonts) loading.Text(large, 240, 224, 24, "LOADING", 241);

  struct Item {
    const char* path;
    Canvas canvas;
  } items[] = {
      {"bmp\\plt\\Palette.bmp", palette},
      {"bmp\\Debug.bmp", debug},
      {"bmp\\Block.bmp", Blocks()},
      // True colour, as the first two character sheets often are: the hero's and the enemies'.
      {"bmp\\Character1.bmp", CreatureSheet({{1, 10, 12, false}}, true)},
      {"bmp\\Character2.bmp", CreatureSheet(EnemyLooks(), true)},
      {"bmp\\Shot.bmp", Discs(128, 128, 16)},
      {"bmp\\Item.bmp", Discs(320, 96, 32)},
      {"bmp\\Item_Mini.bmp", Discs(160, 48, 16)},
      {"bmp\\Mark.bmp", Discs(320, 480, 32)},
      {"bmp\\Loading.bmp", loading},
      // Window boxes take its top-left part as their ground and draw their frame around it.
      {"bmp\\Window.bmp", Shades(640, 480, 242, 14, false)},
      {"bmp\\StatusWindow.bmp", Panel(640, 20, 16 + 9 * 16, 16, false)},
      {"bmp\\Accessory.bmp", Accessory()},
      {"bmp\\Symbol.bmp", symbols},
      {"bmp\\Word.bmp", Word()},
      {"bmp\\WorldMapChip.bmp", MapChips()},
      {"bmp\\WorldEvent.bmp", MapNodes()},
  };
  for (const Item& item : items)
    if (!item.canvas.Save(item.path)) return false;
  return true;
}

const SampleStepRegistrar kPictures{60, "pictures", &WritePictures};

}  // namespace

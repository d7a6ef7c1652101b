// Pictures of the sample game drawn from code in the sample palette and written as BMP files.
#pragma once

#include <string>
#include <vector>

#include "gfx/pictures/BitmapFile.h"

class FontFace;

// Palette of the sample: 0 the transparent magenta, 1-15 greys, 16-207 twelve ramps of 16,
// 208-239 pastels, 240 the frame white, 241 the text white, 242-255 dark blues.
std::vector<DWORD> SamplePalette();

// First entry of ramp h (0 to 11: red, orange, yellow, lime, green, spring, cyan, azure, blue,
// violet, magenta, brown); + 15 is its brightest.
constexpr int Ramp(int h) { return 16 + h * 16; }

// The sea around the world map's island: the ground of the map's background picture and the
// colour the map screen is filled with beyond the map's edges.
constexpr int kSampleSea = Ramp(7) + 8;

// An 8-bit picture in the sample palette, or a 24-bit one when bTrueColour.
struct Canvas {
  Canvas(int w, int h, bool bTrueColour);
  void Put(int x, int y, int index);
  void Fill(int x, int y, int w, int h, int index);
  void Frame(int x, int y, int w, int h, int index);
  void Disc(int cx, int cy, int r, int index);
  // Dots from (x0, y0) to (x1, y1), each rounded to the nearest.
  void Line(double x0, double y0, double x1, double y1, int index);
  // Shift-JIS text from (x, y): a single-byte character takes a cell cw wide, a double-byte
  // one two cells; each glyph is centred in its cells.
  void Text(FontFace& face, int x, int y, int cw, const std::string& text, int index);
  // Blocky capitals, digits and spaces from (x, y), one every pitch dots: 5 by 7 font dots
  // each, scaled to sx by sy, with a shadow of index 1 one dot down and right. Other
  // characters are left blank.
  void Letters(int x, int y, int sx, int sy, int pitch, const std::string& text, int index);
  // Writes the picture to a path of the data; false, and why on stderr, when it cannot.
  bool Save(const char* dataPath) const;

  BitmapImage img;
  bool trueColour;
};

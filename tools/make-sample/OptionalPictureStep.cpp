// Sample step: the pictures a game may leave out, written so that start-up finds every one:
// the other character sheets, the world map's background and the eight background pictures
// in the game folder.
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "SampleCanvas.h"
#include "SampleCreature.h"
#include "SampleStep.h"
#include "platform/SjisLiteral.h"

namespace {

// The world map's background: the sea with rows of waves, no dot transparent. Its ground is the
// colour beyond the map's edges, so the sea goes on past them.
Canvas WorldBack() {
  Canvas c(640, 480, false);
  c.Fill(0, 0, 640, 480, kSampleSea);
  for (int y = 16; y < 480; y += 32)
    for (int x = (y / 32 % 2) * 32; x < 640; x += 64) c.Fill(x + 8, y, 16, 1, Ramp(6) + 15);
  return c;
}

// Background k (0 to 7): a sky shading down toward the horizon and a range of hills, each
// picture with its own colours and hill line.
Canvas Background(int k) {
  static const int kSky[8] = {7, 8, 6, 1, 9, 7, 10, 8};
  static const int kHill[8] = {4, 3, 11, 5, 4, 11, 3, 5};
  Canvas c(640, 480, false);
  for (int y = 0; y < 480; ++y) c.Fill(0, y, 640, 1, Ramp(kSky[k]) + 15 - y * 10 / 480);
  for (int x = 0; x < 640; ++x) {
    const double wave = std::sin((x * (k + 2) / 640.0 + k * 0.3) * 2 * std::numbers::pi);
    const int top = 480 - (120 + 20 * (k % 4)) - static_cast<int>(40 * wave);
    for (int y = top; y < 480; ++y) c.Put(x, y, Ramp(kHill[k]) + 12 - (y - top) * 8 / (480 - top));
  }
  return c;
}

bool WriteOptionalPictures(const std::filesystem::path&) {
  if (!WorldBack().Save("bmp\\WorldBack.bmp")) return false;
  // Round, tall or wide creatures of a colour of their own.
  static const int kSheetHue[6] = {1, 2, 5, 6, 9, 10};
  static const int kRadii[3][2] = {{10, 12}, {7, 13}, {12, 9}};
  for (int k = 0; k < 6; ++k) {
    const std::string file = "bmp\\Character" + std::to_string(k + 3) + ".bmp";
    if (!CreatureSheet({{kSheetHue[k], kRadii[k % 3][0], kRadii[k % 3][1], false}}, false).Save(file.c_str())) return false;
  }
  // In the game folder itself, under their Shift-JIS names from the data.
  for (int k = 0; k < 8; ++k) {
    const std::string file = "背景その"_sj + std::to_string(k + 1) + ".bmp";
    if (!Background(k).Save(file.c_str())) return false;
  }
  return true;
}

const SampleStepRegistrar kOptionalPictures{230, "optional pictures", &WriteOptionalPictures};

}  // namespace

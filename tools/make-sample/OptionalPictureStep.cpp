// Sample step: the pictures a game may leave out that the sample shows: the other character
// sheets and the world map's background. The eight background pictures start-up would load from
// the game folder are left out: every stage entry names its own layers in their slots before
// anything draws them, so they could never show.
#include <filesystem>
#include <string>

#include "SampleCanvas.h"
#include "SampleCreature.h"
#include "SampleStep.h"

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

bool WriteOptionalPictures(const std::filesystem::path&) {
  if (!WorldBack().Save("bmp\\WorldBack.bmp")) return false;
  // Round, tall or wide creatures of a colour of their own.
  static const int kSheetHue[6] = {1, 2, 5, 6, 9, 10};
  static const int kRadii[3][2] = {{10, 12}, {7, 13}, {12, 9}};
  for (int k = 0; k < 6; ++k) {
    const std::string file = "bmp\\Character" + std::to_string(k + 3) + ".bmp";
    if (!CreatureSheet({{kSheetHue[k], kRadii[k % 3][0], kRadii[k % 3][1], false}}, false).Save(file.c_str()))
      return false;
  }
  return true;
}

const SampleStepRegistrar kOptionalPictures{230, "optional pictures", &WriteOptionalPictures};

}  // namespace

// Sample step: the pictures of the stages' background layers, drawn over the sky colour with the
// transparent colour around them. Each is a screen wide and high and tiles seamlessly sideways.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "SampleCanvas.h"
#include "SampleStages.h"
#include "SampleStep.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

// Height of a ridge at x: waves of whole periods across the picture, so its ends meet.
int Ridge(int x, int base, double amplitude, int waves, double phase) {
  const double a = 2 * std::numbers::pi * x / kWidth;
  return base - static_cast<int>(amplitude * (std::sin(waves * a + phase) + 0.4 * std::sin(3 * waves * a + 2 * phase)));
}

// Two ranges of hills, a far bluish one above a near green one, over the lower part of the screen
// where the ground hides their feet.
Canvas Hills() {
  Canvas c(kWidth, kHeight, false);
  for (int x = 0; x < kWidth; ++x) {
    const int far = Ridge(x, 270, 40, 2, 0.7), near = Ridge(x, 330, 30, 3, 0.0);
    for (int y = far; y < near; ++y) c.Put(x, y, Ramp(5) + 7 - (y - far) * 3 / (kHeight - far));
    for (int y = near; y < kHeight; ++y) c.Put(x, y, Ramp(4) + 11 - (y - near) * 6 / (kHeight - near));
    c.Put(x, far, Ramp(5) + 10);  // a lit ridge line
    c.Put(x, near, Ramp(4) + 14);
  }
  return c;
}

// Four clouds of white puffs with grey undersides, kept below the top rows and well above the
// hills.
Canvas Clouds() {
  Canvas c(kWidth, kHeight, false);
  const struct { int x, y, size; } kClouds[] = {{70, 90, 26}, {240, 160, 18}, {410, 72, 30}, {570, 140, 20}};
  for (const auto& cloud : kClouds)
    for (const int pass : {0, 1})  // the undersides first, the white puffs over them
      for (int puff = -2; puff <= 2; ++puff) {
        const int r = cloud.size - std::abs(puff) * cloud.size / 4;
        c.Disc(cloud.x + puff * cloud.size, cloud.y + (pass ? 0 : 4), r, pass ? 241 : 12);
      }
  return c;
}

// A rainbow over the hills: seven bands of the palette's colours on one arc.
Canvas Rainbow() {
  Canvas c(kWidth, kHeight, false);
  constexpr int kCentreX = 320, kCentreY = 420, kInner = 200, kBand = 8;
  const int bands[] = {Ramp(0) + 12, Ramp(1) + 12, Ramp(2) + 12, Ramp(4) + 12,
                       Ramp(6) + 12, Ramp(7) + 10, Ramp(8) + 12};
  for (int y = 0; y < kCentreY; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int band = (static_cast<int>(std::hypot(x - kCentreX, y - kCentreY)) - kInner) / kBand;
      if (band >= 0 && band < 7) c.Put(x, y, bands[6 - band]);
    }
  return c;
}

bool WriteBackLayerPictures(const std::filesystem::path&) {
  return Hills().Save(kHillsPicture) && Clouds().Save(kCloudsPicture) && Rainbow().Save(kRainbowPicture);
}

const SampleStepRegistrar kBackLayers{240, "background layer pictures", &WriteBackLayerPictures};

}  // namespace

// Sample step: the title scene's pictures, which carry texts of the system data: the title
// picture with the game's title over a night landscape, and the menu-entry picture with one
// band per title-menu caption.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>

#include "SampleCanvas.h"
#include "SampleStep.h"
#include "data/paths/ProjectPaths.h"
#include "data/system/SystemData.h"
#include "gfx/text/FontFace.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
// The title scene puts its menu window and its save-slot list here: no stars or detail, so
// that the area around the windows stays quiet.
constexpr int kCalmLeft = 150, kCalmRight = 490, kCalmTop = 150;
constexpr int kHorizon = 372;

// The dark-blue night sky, lighter toward the horizon.
void Sky(Canvas& c) {
  for (int y = 0; y < kHorizon + 40; ++y) c.Fill(0, y, kWidth, 1, 242 + y * 14 / (kHorizon + 40));
}

// Stars at fixed pseudo-random places outside the quiet area: dots of the whites and pastels,
// every seventh a small sparkle.
void Stars(Canvas& c) {
  std::uint32_t seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  for (int k = 0; k < 260; ++k) {
    const int x = next(kWidth), y = next(kHorizon - 20), colour = k % 3 ? 240 : 208 + next(32);
    if (y >= kCalmTop && x >= kCalmLeft && x < kCalmRight) continue;
    c.Put(x, y, colour);
    if (k % 7 == 0) {
      c.Fill(x - 2, y, 5, 1, Ramp(2) + 13);
      c.Fill(x, y - 2, 1, 5, Ramp(2) + 13);
      c.Put(x, y, 241);
    }
  }
}

// A crescent moon at the top right.
void Moon(Canvas& c) {
  const int cx = 584, cy = 60, r = 28;
  for (int j = -r; j <= r; ++j)
    for (int i = -r; i <= r; ++i) {
      const int si = i + 13, sj = j - 7;  // the shadow disc that cuts the crescent
      if (i * i + j * j <= r * r && si * si + sj * sj > r * r)
        c.Put(cx + i, cy + j, Ramp(2) + 14 - (j + r) * 3 / (2 * r));
    }
}

// Far hills of dark violet, then the near ground in greens with pines at both sides.
void Ground(Canvas& c) {
  for (int x = 0; x < kWidth; ++x) {
    const double wave =
        std::sin(x * 3 * std::numbers::pi / kWidth) + 0.4 * std::sin(x * 11 * std::numbers::pi / kWidth);
    const int top = kHorizon - static_cast<int>(24 * wave);
    c.Fill(x, top, 1, kHeight - top, Ramp(9) + 2);
  }
  const int ground = kHorizon + 30;
  for (int y = ground; y < kHeight; ++y) c.Fill(0, y, kWidth, 1, Ramp(4) + 5 - (y - ground) * 4 / (kHeight - ground));
  for (int x : {34, 78, 112, 532, 574, 612}) {
    const int h = 40 + x % 24, base = ground + 6;
    for (int j = 0; j < h; ++j) c.Fill(x - j * 12 / h, base - h + j, 2 * (j * 12 / h) + 1, 1, Ramp(4) + 2);
    c.Fill(x - 1, base, 3, 6, Ramp(11) + 4);
  }
}

// The game's title, large and centred near the top: gold letters shaded downward, a dark
// outline and a drop shadow; below it a small caption.
void TitleText(Canvas& c, const std::string& title) {
  if (title.empty()) return;
  // A single-byte character takes one cell, a double-byte one two: shrink the cells to fit.
  const int cw = std::min(40, 600 / static_cast<int>(title.size()));
  FontFace font;
  if (!font.Open("", 2 * cw)) return;
  Canvas mask(kWidth, kHeight, false);
  const int left = (kWidth - cw * static_cast<int>(title.size())) / 2, top = 40;
  mask.Text(font, left, top, cw, title, 1);
  const int h = 2 * cw;
  auto on = [&mask](int x, int y) {
    return x >= 0 && y >= 0 && x < kWidth && y < kHeight && mask.img.vecIndex[static_cast<std::size_t>(y) * kWidth + x];
  };
  // Within r dots of the letters: the letters are drawn one dot bolder, the outline three more.
  auto near = [&on](int x, int y, int r) {
    for (int j = -r; j <= r; ++j)
      for (int i = -r; i <= r; ++i)
        if (i * i + j * j <= r * r + 1 && on(x + i, y + j)) return true;
    return false;
  };
  for (int y = top - 5; y < top + h + 8; ++y)
    for (int x = left - 5; x < kWidth - left + 8; ++x) {
      if (near(x, y, 1))
        c.Put(x, y, Ramp(2) + 15 - std::clamp(y - top, 0, h) * 4 / h);
      else if (near(x, y, 4))
        c.Put(x, y, Ramp(9) + 3);
      else if (near(x - 6, y - 6, 1))
        c.Put(x, y, 1);
    }
  FontFace small;
  const std::string caption = "- SAMPLE GAME -";
  if (small.Open("", 20))
    c.Text(small, (kWidth - 11 * static_cast<int>(caption.size())) / 2, top + h + 10, 11, caption, 222);
}

Canvas TitlePicture(const cSystemData& system) {
  Canvas c(kWidth, kHeight, false);
  Sky(c);
  Stars(c);
  Moon(c);
  Ground(c);
  TitleText(c, system.m_strTitle);
  return c;
}

// One band 32 dots high per title-menu entry, in entry order, with its caption.
Canvas GameMode(const cSystemData& system) {
  const int count = static_cast<int>(system.m_vecTitleMenu.size());
  Canvas c(224, 32 * count, false);
  FontFace font;
  const bool bFont = font.Open("", 24);
  for (int k = 0; k < count; ++k) {
    c.Fill(0, 32 * k, 224, 32, Ramp(8) + 5);
    c.Frame(1, 32 * k + 1, 222, 30, 240);
    if (bFont) c.Text(font, 16, 32 * k + 4, 12, system.m_vecTitleMenu[static_cast<std::size_t>(k)].m_strCaption, 241);
  }
  return c;
}

bool WriteTitlePictures(const std::filesystem::path&) {
  cSystemData system;
  if (!system.LoadFromFile(g_PathTable[PATH_SYSTEM])) {
    std::fprintf(stderr, "make-sample: %s does not read back\n", g_PathTable[PATH_SYSTEM]);
    return false;
  }
  return TitlePicture(system).Save("bmp\\Title.bmp") && GameMode(system).Save("bmp\\GameMode.bmp");
}

const SampleStepRegistrar kTitlePictures{240, "title pictures", &WriteTitlePictures};

}  // namespace

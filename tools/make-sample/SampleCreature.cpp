// The sample's characters as pictures.
#include "SampleCreature.h"

#include <cmath>
#include <cstdlib>

void PaintCreature(Canvas& c, int x, int y, int scale, int p, const CreatureLook& look) {
  const bool flying = p == 5 || p == 6 || p == 13 || p == 14, acting = p >= 7 && p <= 9, hurt = p == 10;
  auto at = [&](double v) { return static_cast<int>(std::lround(v * scale)); };  // sheet dots to cell dots
  const int body = Ramp(look.hue) + (hurt ? 15 : 10), belly = hurt ? 240 : Ramp(look.hue) + 14;
  const int bob = p < 2 ? p : 0;  // standing, it breathes
  const int cx = x + at(16), cy = y + at(17 + bob);
  const int rx = at(look.rx), ry = at(look.ry);
  if (flying)  // a wing on each side, from the body's shoulder out to a tip that beats
    for (const int side : {-1, 1}) {
      const int tipX = cx + side * (rx + at(4)), tipY = cy + at(p % 2 ? -9 : 1);
      for (int t = -at(3); t <= at(3); ++t) c.Line(cx + side * rx / 2, cy + t, tipX, tipY, Ramp(look.hue) + 6);
    }
  for (int j = -ry; j <= ry; ++j)
    for (int i = -rx; i <= rx; ++i)
      if (i * i * ry * ry + j * j * rx * rx <= rx * rx * ry * ry)
        c.Put(cx + i, cy + j, j > ry / 3 && std::abs(i) < rx * 2 / 3 ? belly : body - (j + ry) * 4 / (2 * ry + 1));
  if (look.horns)
    for (const int side : {-1, 1})
      for (int t = -at(1.5); t <= at(1.5); ++t)
        c.Line(cx + side * at(5) + t, cy - ry + at(3), cx + side * at(8), cy - ry - at(4), Ramp(11) + 14);
  const int eyeX = cx - rx / 2, eyeY = cy - ry / 3;  // the eye on the left
  c.Disc(eyeX, eyeY, std::max(1, at(2)), 241);
  c.Disc(eyeX - at(1), eyeY, std::max(0, at(0.8)), 1);
  if (acting) c.Fill(cx - rx + at(1), cy + at(1), at(6), at(3), Ramp(0) + 8);  // the mouth open
  if (!flying) {
    const int step = p >= 2 && p <= 4 ? p - 2 : 1;  // walking, the feet swap
    c.Fill(cx - at(6) + at(2) * step - at(2), y + at(29), at(5), at(3), 3);
    c.Fill(cx + at(4) - at(2) * step + at(2), y + at(29), at(5), at(3), 3);
  }
}

Canvas CreatureSheet(const std::vector<CreatureLook>& looks, bool bTrueColour) {
  Canvas c(16 * 32, 8 * 32, bTrueColour);
  for (int n = 0; n < 8; ++n)
    for (int p = 0; p < 16; ++p)
      PaintCreature(c, p * 32, n * 32, 1, p,
                    looks[std::min<std::size_t>(static_cast<std::size_t>(n), looks.size() - 1)]);
  return c;
}

std::vector<CreatureLook> EnemyLooks() {
  return {
      {6, 10, 12, false},  // spare
      {4, 10, 12, false},  // walker
      {7, 11, 10, false},  // flyer
      {11, 12, 12, true},  // tough walker
      {0, 10, 12, true},   // chaser
      {3, 8, 13, false},   // hopper
      {9, 12, 10, false},  // shooter
      {6, 9, 13, false},   // ghost
  };
}

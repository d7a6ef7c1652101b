// Dialog-unit arithmetic and the grouping of radio buttons.
#include "platform/DialogLayout.h"

#include <cmath>
#include <cstddef>

namespace plat {

namespace {

int Scaled(int units, double perUnit) { return static_cast<int>(std::floor(units * perUnit + 0.5)); }

// Shared edges count as inside.
bool Inside(const DlgItem& inner, const DlgItem& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
         inner.y + inner.cy <= outer.y + outer.cy;
}

// The index of the smallest group box that holds the item, or -1.
int EnclosingBox(const std::vector<DlgItem>& items, const DlgItem& item) {
  int best = -1;
  long long bestArea = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DlgItem& box = items[i];
    if (box.kind != DlgItemKind::GroupBox || !Inside(item, box)) continue;
    // Widened before multiplying so that a large box cannot overflow int. On equal areas the
    // earlier box stays.
    const long long area = static_cast<long long>(box.cx) * box.cy;
    if (best < 0 || area < bestArea) {
      best = static_cast<int>(i);
      bestArea = area;
    }
  }
  return best;
}

}  // namespace

int DialogPixelsX(int units) { return Scaled(units, kDialogUnitX); }
int DialogPixelsY(int units) { return Scaled(units, kDialogUnitY); }

// Position and size are rounded separately, so x + w can differ by a pixel from the rounded right
// edge.
PixelRect ItemPixels(const DlgItem& item) {
  return {DialogPixelsX(item.x), DialogPixelsY(item.y), DialogPixelsX(item.cx), DialogPixelsY(item.cy)};
}

// A point is 1/72 inch: 9 points give 12 pixels, 10 give 13.
int FontPixels(int points) { return Scaled(points, 96.0 / 72.0); }

std::vector<int> RadioGroups(const DlgTemplate& dialogTemplate) {
  const std::vector<DlgItem>& items = dialogTemplate.items;
  std::vector<int> groups(items.size(), -1);
  int previousBox = -1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind != DlgItemKind::RadioButton) continue;
    const int box = EnclosingBox(items, items[i]);
    // Any other item between two radio buttons ends the group, since its entry stays -1: radio,
    // radio, button, radio gives 0, 0, -1, 3. A change of enclosing box ends it too.
    const bool continues = i > 0 && groups[i - 1] >= 0 && box == previousBox;
    groups[i] = continues ? groups[i - 1] : static_cast<int>(i);
    previousBox = box;
  }
  return groups;
}

}  // namespace plat

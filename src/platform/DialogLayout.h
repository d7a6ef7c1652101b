// Where a dialog template's items go on screen: dialog units to pixels, font size, radio groups.
#pragma once

#include <vector>

#include "platform/Dialog.h"

namespace plat {

// A length or position in dialog units as pixels, rounded half up as the dialog manager does.
int DialogPixelsX(int units);
int DialogPixelsY(int units);

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};
PixelRect ItemPixels(const DlgItem& item);

// The height in pixels of a font of `points` on the dialogs' 96-dot-per-inch screen.
int FontPixels(int points);

// For each item of the template, the index of the first radio button of its group, or -1 for an
// item that is not a radio button. A group is a run of radio buttons next to each other in the
// template that lie in the same group box (or in none).
std::vector<int> RadioGroups(const DlgTemplate& dialogTemplate);

}  // namespace plat

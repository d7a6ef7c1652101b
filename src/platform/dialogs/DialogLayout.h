// Where a dialog template's items go on screen: dialog units to pixels, room for their texts,
// font size, radio groups.
#pragma once

#include <vector>

#include "platform/dialogs/Dialog.h"

namespace plat {

// A length or position in dialog units as pixels, rounded half up as the dialog manager does.
int DialogPixelsX(int units);
int DialogPixelsY(int units);

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};
PixelRect ItemPixels(const DlgItem& item);

// A dialog as shown: its size and its items' places in pixels, in template order.
struct DialogPixels {
  int w = 0, h = 0;
  std::vector<PixelRect> items;
  bool operator==(const DialogPixels&) const = default;
};

// The template in pixels with room for what each item shows: `needWidths` holds, per item, the
// width it needs in the dialog's font, its text unbroken (0 or missing: its cell will do). An item
// that needs more than its cell widens to it and the items right of it on its rows move right as
// much; a group box around it widens as far as what it holds now reaches further right, moving
// what lies right of it on its rows; the dialog widens as far as its items reach further right.
DialogPixels LayOutDialog(const DlgTemplate& dialogTemplate, const std::vector<int>& needWidths);

// The height in pixels of a font of `points` on the dialogs' 96-dot-per-inch screen.
int FontPixels(int points);

// For each item of the template, the index of the first radio button of its group, or -1 for an
// item that is not a radio button. A group is a run of radio buttons next to each other in the
// template that lie in the same group box (or in none).
std::vector<int> RadioGroups(const DlgTemplate& dialogTemplate);

}  // namespace plat

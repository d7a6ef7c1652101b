// Where a window and its picture go on the screens: pure rectangle rules, no window needed.
#pragma once

#include <vector>

namespace plat {

// A rectangle of the display: a window's place, a screen's usable area, where a picture goes.
struct DisplayRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const DisplayRect&) const = default;
};

// Where a picture of picW x picH goes in an output of outW x outH: scaled as large as fits with
// its proportions kept and centred, the bars on the two other sides. Empty for empty sizes.
DisplayRect LetterboxRect(int outW, int outH, int picW, int picH);

// A window's place kept where the user can take it, from any values (a damaged or foreign
// placement file): first brought within what the screens hold (its size between leastW x leastH and
// the largest screen's, the screen's when that is smaller still; its corner no further from the
// screens than its own size), then unchanged while a strip of its top edge (kGrabWidth x
// kGrabHeight, or the whole window when smaller) lies on one of the screens' usable areas, else
// moved onto the first screen, as far inside it as its size allows. Unchanged without screens.
constexpr int kGrabWidth = 64, kGrabHeight = 32;
DisplayRect KeepOnScreen(const DisplayRect& window, const std::vector<DisplayRect>& screens, int leastW = 1,
                         int leastH = 1);

// The window moved as far inside the screen as its size allows (to the screen's corner when larger).
DisplayRect MoveInside(const DisplayRect& window, const DisplayRect& screen);

// The window made no larger than the screen, though never smaller than leastW x leastH (unless the
// screen is), then moved inside it as MoveInside moves it.
DisplayRect FitInside(const DisplayRect& window, const DisplayRect& screen, int leastW, int leastH);

}  // namespace plat

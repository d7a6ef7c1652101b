// The rectangle rules of the window's place and of its picture's letterbox.
#include "platform/window/ScreenFit.h"

#include <algorithm>

namespace plat {

namespace {

// A size brought between the least and the most, the most winning where the least is larger.
int ClampSize(int size, int least, int most) { return std::clamp(size, std::min(std::max(least, 1), most), most); }

// A window's place from any values brought within what the screens hold: its size between the
// least and the largest screen's, its corner no further from the screens than its own size; beyond
// that every place is as far off the screens. Unchanged without screens.
DisplayRect ClampToScreens(const DisplayRect& window, const std::vector<DisplayRect>& screens, int leastW, int leastH) {
  if (screens.empty()) return window;
  // The span of all screens, in 64 bits: the sums of a screen's corner and size stay exact.
  long long left = screens.front().x, top = screens.front().y, right = left, bottom = top;
  int widest = 1, tallest = 1;
  for (const DisplayRect& s : screens) {
    left = std::min<long long>(left, s.x);
    top = std::min<long long>(top, s.y);
    right = std::max(right, static_cast<long long>(s.x) + s.w);
    bottom = std::max(bottom, static_cast<long long>(s.y) + s.h);
    widest = std::max(widest, s.w);
    tallest = std::max(tallest, s.h);
  }
  // Sizes first: every later sum of a corner and a size is then one of numbers the screens hold.
  DisplayRect r;
  r.w = ClampSize(window.w, leastW, widest);
  r.h = ClampSize(window.h, leastH, tallest);
  r.x = static_cast<int>(std::clamp<long long>(window.x, left - r.w, right));
  r.y = static_cast<int>(std::clamp<long long>(window.y, top - r.h, bottom));
  return r;
}

}  // namespace

DisplayRect LetterboxRect(int outW, int outH, int picW, int picH) {
  if (outW <= 0 || outH <= 0 || picW <= 0 || picH <= 0) return {};
  // Compare outW / picW with outH / picH without division; 64 bits keep the products exact.
  const long long byWidth = static_cast<long long>(outW) * picH, byHeight = static_cast<long long>(outH) * picW;
  DisplayRect r;
  if (byWidth <= byHeight) {
    r.w = outW;
    r.h = static_cast<int>(byWidth / picW);
  } else {
    r.w = static_cast<int>(byHeight / picH);
    r.h = outH;
  }
  r.x = (outW - r.w) / 2;
  r.y = (outH - r.h) / 2;
  return r;
}

DisplayRect KeepOnScreen(const DisplayRect& placed, const std::vector<DisplayRect>& screens, int leastW, int leastH) {
  if (screens.empty()) return placed;
  const DisplayRect window = ClampToScreens(placed, screens, leastW, leastH);
  // A window is kept where the user can still take it by its top: a strip of its top edge lies on
  // a screen.
  const int stripW = std::min(window.w, kGrabWidth), stripH = std::min(window.h, kGrabHeight);
  for (const DisplayRect& s : screens) {
    const int left = std::max(window.x, s.x), right = std::min(window.x + window.w, s.x + s.w);
    const int top = std::max(window.y, s.y), bottom = std::min(window.y + stripH, s.y + s.h);
    if (right - left >= stripW && bottom - top >= stripH) return window;
  }
  return MoveInside(window, screens.front());
}

DisplayRect MoveInside(const DisplayRect& window, const DisplayRect& screen) {
  DisplayRect moved = window;
  moved.x = std::clamp(window.x, screen.x, std::max(screen.x, screen.x + screen.w - window.w));
  moved.y = std::clamp(window.y, screen.y, std::max(screen.y, screen.y + screen.h - window.h));
  return moved;
}

DisplayRect FitInside(const DisplayRect& window, const DisplayRect& screen, int leastW, int leastH) {
  DisplayRect fitted = window;
  fitted.w = ClampSize(window.w, leastW, std::max(screen.w, 1));
  fitted.h = ClampSize(window.h, leastH, std::max(screen.h, 1));
  return MoveInside(fitted, screen);
}

}  // namespace plat

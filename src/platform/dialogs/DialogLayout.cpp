// Dialog-unit arithmetic, room for the items' texts and the grouping of radio buttons.
#include "platform/dialogs/DialogLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace plat {

namespace {

int Scaled(int units, double perUnit) { return static_cast<int>(std::floor(units * perUnit + 0.5)); }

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
    const long long area = static_cast<long long>(box.cx) * box.cy;
    if (best < 0 || area < bestArea) {
      best = static_cast<int>(i);
      bestArea = area;
    }
  }
  return best;
}

bool SharesRows(const PixelRect& a, const PixelRect& b) { return a.y < b.y + b.h && b.y < a.y + a.h; }

bool Encloses(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

int Reach(const std::vector<PixelRect>& rects) {
  int right = 0;
  for (const PixelRect& r : rects) right = std::max(right, r.x + r.w);
  return right;
}

// How far right the items inside `box` (as placed in `inside`) reach in `rects`.
int ReachInside(const std::vector<PixelRect>& rects, const std::vector<PixelRect>& inside, std::size_t box) {
  int right = 0;
  for (std::size_t j = 0; j < rects.size(); ++j)
    if (j != box && Encloses(inside[box], inside[j])) right = std::max(right, rects[j].x + rects[j].w);
  return right;
}

// Widens item k by `grow` and moves the items right of it on rows it shares, each at most once
// in one widening (`moved`): an item right of both a text and its box moves as far as the text
// grew, which also clears the box.
void Widen(std::vector<PixelRect>& rects, std::size_t k, int grow, std::vector<bool>& moved) {
  const PixelRect r = rects[k];
  for (std::size_t j = 0; j < rects.size(); ++j) {
    if (j == k || moved[j] || rects[j].x < r.x + r.w || !SharesRows(rects[j], r)) continue;
    rects[j].x += grow;
    moved[j] = true;
  }
  rects[k].w += grow;
}

}  // namespace

int DialogPixelsX(int units) { return Scaled(units, kDialogUnitX); }
int DialogPixelsY(int units) { return Scaled(units, kDialogUnitY); }

PixelRect ItemPixels(const DlgItem& item) {
  return {DialogPixelsX(item.x), DialogPixelsY(item.y), DialogPixelsX(item.cx), DialogPixelsY(item.cy)};
}

DialogPixels LayOutDialog(const DlgTemplate& dialogTemplate, const std::vector<int>& needWidths) {
  const std::vector<DlgItem>& items = dialogTemplate.items;
  DialogPixels shown{DialogPixelsX(dialogTemplate.cx), DialogPixelsY(dialogTemplate.cy), {}};
  for (const DlgItem& item : items) shown.items.push_back(ItemPixels(item));
  const int reachBefore = Reach(shown.items);
  for (std::size_t i = 0; i < items.size() && i < needWidths.size(); ++i) {
    const int grow = needWidths[i] - shown.items[i].w;
    if (grow <= 0) continue;
    const std::vector<PixelRect> before = shown.items;
    std::vector<bool> moved(items.size(), false);
    Widen(shown.items, i, grow, moved);
    // The group boxes around it, innermost first, keep their margin right of what they hold.
    std::vector<std::size_t> boxes;
    for (std::size_t j = 0; j < items.size(); ++j)
      if (items[j].kind == DlgItemKind::GroupBox && j != i && Encloses(before[j], before[i])) boxes.push_back(j);
    std::sort(boxes.begin(), boxes.end(), [&before](std::size_t a, std::size_t b) {
      return static_cast<long long>(before[a].w) * before[a].h < static_cast<long long>(before[b].w) * before[b].h;
    });
    for (std::size_t box : boxes) {
      const int boxGrow = ReachInside(shown.items, before, box) - ReachInside(before, before, box);
      if (boxGrow > 0) Widen(shown.items, box, boxGrow, moved);
    }
  }
  shown.w += std::max(0, Reach(shown.items) - reachBefore);
  return shown;
}

int FontPixels(int points) { return Scaled(points, 96.0 / 72.0); }

std::vector<int> RadioGroups(const DlgTemplate& dialogTemplate) {
  const std::vector<DlgItem>& items = dialogTemplate.items;
  std::vector<int> groups(items.size(), -1);
  int previousBox = -1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind != DlgItemKind::RadioButton) continue;
    const int box = EnclosingBox(items, items[i]);
    const bool continues = i > 0 && groups[i - 1] >= 0 && box == previousBox;
    groups[i] = continues ? groups[i - 1] : static_cast<int>(i);
    previousBox = box;
  }
  return groups;
}

}  // namespace plat

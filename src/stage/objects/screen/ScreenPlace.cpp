// Screen places of the commands' coordinates and their fixing.
#include "stage/objects/screen/ScreenPlace.h"

namespace {
constexpr int kCell = 32;
}  // namespace

int ScreenTopLeft(const PlaceAxis& a) { return a.unit == 0 ? a.pos * kCell + a.off : a.pos + a.off; }

int ScreenAtCentre(const PlaceAxis& a) {
  // The half cell centres the object in its cell: pos 2, size 20 and off 0 give 64 - 10 + 16 = 70,
  // around the cell's middle at 80.
  return a.unit == 0 ? a.pos * kCell - a.size / 2 + a.off + kCell / 2 : a.pos + a.off - a.size / 2;
}

int StageTopLeft(const PlaceAxis& a) {
  // The margin counts in cells for both units; only pos changes its scale.
  return a.unit == 0 ? static_cast<int>(((a.pos + a.margin) * kCell + a.off) - a.scroll)
                     : static_cast<int>((a.margin * kCell + a.off + a.pos) - a.scroll);
}

int StageAtCentre(const PlaceAxis& a) {
  return a.unit == 0 ? static_cast<int>(((a.pos + a.margin) * kCell - a.size / 2 + a.off + kCell / 2) - a.scroll)
                     : static_cast<int>((a.margin * kCell - a.size / 2 + a.off + a.pos) - a.scroll);
}

// The members of stored are references, so the first frame's writes land in the caller's own
// fields despite the const.
void FixPlace(PlaceFix fix, const StoredPlace& stored, double scrollX, double scrollY, int& x, int& y) {
  if (fix == PLACEFIX_STAGE) {
    if (!stored.bStored) {
      stored.nX = static_cast<int>(scrollX + 0.5 + x);
      stored.nY = static_cast<int>(scrollY + 0.5 + y);
      stored.bStored = 1;
    } else {
      // Stored at scroll 100 with x 50, the place is 150; at scroll 110 it shows at 150 - 109.5,
      // cut to 40.
      x = static_cast<int>(stored.nX - (scrollX - 0.5));
      y = static_cast<int>(stored.nY - (scrollY - 0.5));
    }
  } else if (fix == PLACEFIX_SCREEN) {
    if (!stored.bStored) {
      stored.nX = x;
      stored.nY = y;
      stored.bStored = 1;
    }
    x = stored.nX;
    y = stored.nY;
  }
}

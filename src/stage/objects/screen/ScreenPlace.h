// Where a picture or a message placed by a command's coordinates lies on the screen, and the fixing that keeps it at a stage place or at its first screen place.
#pragma once

// One axis of a place: the command's coordinate, the pixel offset, the object's size along the
// axis, the unit (0 cells of 32 pixels, any other value pixels), the camera axis's border cells
// and its view position.
struct PlaceAxis {
  int pos, off, size, unit, margin;
  double scroll;
};

// Screen coordinates with the coordinate as the top-left corner or as the centre.
int ScreenTopLeft(const PlaceAxis& a);
int ScreenAtCentre(const PlaceAxis& a);
// Stage coordinates, likewise, seen through the camera.
int StageTopLeft(const PlaceAxis& a);
int StageAtCentre(const PlaceAxis& a);

// How a place is kept from one frame to the next.
enum PlaceFix : int {
  PLACEFIX_NONE = 0,    // computed anew every frame
  PLACEFIX_STAGE = 1,   // stays at the stage place of its first frame as the camera moves
  PLACEFIX_SCREEN = 2,  // stays at the screen place of its first frame
};

// The place a fixing keeps, stored on the first frame (bStored), applied to (x, y) on later ones.
struct StoredPlace {
  int& bStored;
  int& nX;
  int& nY;
};
void FixPlace(PlaceFix fix, const StoredPlace& stored, double scrollX, double scrollY, int& x, int& y);

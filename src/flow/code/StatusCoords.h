// A character's X and Y coordinates as statuses read and set them: relative to another character, on the stage, or on the screen.
#pragma once

class cCharaBase;

// Coordinates are limited to this range either side of 0 when set.
inline constexpr int kStatusCoordLimit = 16384;

// out := the subject's cell centre X by CoordMode: minus the other's (relative), on the stage
// (absolute), or on the screen. 0 when the subject, or for a relative coordinate the other, is
// missing; an unknown mode leaves out as it is and gives 1.
int GetCoordX(int& out, const cCharaBase* subject, int mode, const cCharaBase* other);
// The same for Y; with a bottom anchor (IsBottomAnchor) the absolute and screen coordinates are
// taken 15 pixels above the screen rectangle's bottom instead of at the cell centre.
int GetCoordY(int& out, const cCharaBase* subject, int mode, int anchor, const cCharaBase* other);

// Places the character so that GetCoordX of the mode gives the value (limited to the range),
// through a forced warp: a relative value moves it by that much; a place in a block or out of the
// active area is refused and the character stays; an unknown mode places nothing.
void SetCoordX(int value, cCharaBase& chara, int mode);
void SetCoordY(int value, cCharaBase& chara, int mode, int anchor);

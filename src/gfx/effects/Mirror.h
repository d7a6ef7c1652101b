// Mirror cells: picture sheets whose cells are shown flipped in place.
#pragma once

#include "gfx/device/Surface.h"

// Where column (or row) i of a picture is shown when cells of size n are flipped in place.
inline int MirrorCellIndex(int i, int n) { return n * (i / n + 1) - i % n - 1; }

// Direct3D: writes the cell-mirrored copy of lpSrcSD into lpSD (whole horizontal cells only;
// a vertical cell size leaves it unflipped). True at once under DirectDraw.
bool CreateMirror(DDSURFACEDATA* lpSD, DDSURFACEDATA* lpSrcSD, int nMirrorW, int nMirrorH);

// Direct3D: turns a source rectangle of a shared mirror surface into the flipped rectangle of
// its owner's texture. Nothing for other surfaces or under DirectDraw.
void D3DMapMirrorCell(const DDSURFACEDATA* lpSrcSD, int& sx, int& sy, int& sw, int& sh);

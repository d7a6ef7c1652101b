// Frames, framed window boxes and numbers drawn from digit strips.
#pragma once

#include "gfx/device/Surface.h"

// A frame of nThick pixels inside the rectangle, in palette colour dwPalNum.
void DDDrawFrame(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nThick, DWORD dwPalNum);
// The top-left nWidth by nHeight of lpBackSD, colour-keyed, with a frame around it on the outside.
void DDDrawFrameBox(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpBackSD, int nThick,
                    DWORD dwPalNum);
// nValue in decimal from a strip whose digit d is the cell at (sx + d * nCellWidth, sy),
// right-aligned (or centred) in a field of nMinDigits cells without leading zeros.
void DDDrawNumber(DDSURFACEDATA* lpDstSD, int x, int y, int nCellWidth, int nCellHeight, DDSURFACEDATA* lpDigitSD,
                  int sx, int sy, int nFlags, int nValue, int nMinDigits, int bCentre);

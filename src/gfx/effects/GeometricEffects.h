// Pictures drawn displaced, cut up, turned or magnified: burst, split, wave, depth rotation, disc,
// rotation and lens. The first five are made of blits; the rotation and the lens compute pixels.
#pragma once

#include "gfx/device/Surface.h"

// The four quadrants of the picture, each moved nOffset away from the centre. 1 after the batch.
int DDBltQuadSplit(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int sx,
                   int sy, int nOffset, int nFlags);
// Bands nBand wide (columns) or high (rows), odd bands moved by -nOffset and even ones by +nOffset
// across them. The blit's result for nBand 0, else 1 after the batch.
int DDBltStripe(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nBand, int nOffset,
                DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags, int bColumns);
// Bands displaced along a sine of nWaves periods across the picture, starting at phase nPhase (degrees).
void DDBltWave(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nWaves, double dAmplitude, int nPhase,
               int nBand, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags, int bColumns);
// The front or back picture squeezed as a card turning about its vertical (nMode 0) or horizontal
// (nMode 1) axis at step nCounter. The blit's result; 0 when nothing is drawn.
int DDBltRotateDepth(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpFrontSD,
                     int sxFront, int syFront, DDSURFACEDATA* lpBackSD, int sxBack, int syBack, int nSrcWidth,
                     int nSrcHeight, int nFlags, int nCounter, int nMode);
// The part of the picture centred at (cx, cy) inside a circle of nRadius, drawn centred at (x, y)
// in bands of nBand rows. 0 when the radius or the band is not positive, else 1 after the batch.
int DDBltCircle(DDSURFACEDATA* lpDstSD, int x, int y, int nHalfWidth, int nHalfHeight, int nRadius, int nBand,
                DDSURFACEDATA* lpSrcSD, int cx, int cy, int nFlags);
// The nWidth x nHeight picture turned by nAngle degrees about its pivot (px, py), which lands on
// (x, y). True after the Direct3D quad, false after the pixel form.
bool DDBltRotate(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int px, int py, int nAngle,
                 DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags);
// The picture around (cx, cy) magnified through a lens of nRadius and depth nDepth, drawn centred
// at (x, y). False when the lens is refused.
bool DDBltLens(DDSURFACEDATA* lpDstSD, int x, int y, int nRadius, int nDepth, DDSURFACEDATA* lpSrcSD, int cx, int cy,
               int nFlags, int bClear, const int* lpBlend);

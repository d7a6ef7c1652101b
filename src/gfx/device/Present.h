// Virtual back buffer, end of frame for both back ends, and the hand-over of frames to the window.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/DDTypes.h"
#include "gfx/device/Surface.h"

void DDSetVirtualBackBuffer(int bOn);
int DDRedirectBackBuffer(DDSURFACEDATA*& lpSD);
void DDFlushVirtualBackBuffer(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc);

// Direct3D: the back buffer cleared to black, all of its memory written. Nothing under DirectDraw.
void DDClearBackBuffer();

// Direct3D end of frame: 1, or 0 when the device is lost. Returns 1 at once under DirectDraw.
int DDPresent(int nFps);
// Direct3D end of a frame that shows nothing new: paced as DDPresent paces, the window keeps
// the frame it has. Nothing under DirectDraw, whose frames are paced at their start.
void DDKeepFrame(int nFps);

// DirectDraw end of frame, for the scene manager's present step. In a window the back buffer is
// copied to the primary surface (the client area); in full screen bFlip 1 flips the chain and
// bFlip 0 copies the back buffer to the primary. The primary is then shown. Returns the back end's result
// (DDERR_SURFACELOST when the display memory was lost); DD_OK at once under Direct3D.
HRESULT DDPresentPrimary(int bFlip);

// Number of back buffers of the full-screen flip chain (1 or 2).
void DDSetFlipChain(int nBackBuffers);
// Gives the lost primary surface its display memory back, with the spare back buffer of a
// three-surface flip chain attached to it (pixels undefined until drawn).
void DDRestorePrimary();

// A surface's pixels as 0x00RRGGBB rows of width pixels (8 bits through the display palette).
void DDConvertToRGB(const DDSURFACEDATA* lpSD, std::vector<std::uint32_t>& out);

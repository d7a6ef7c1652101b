// Loss of the display device and the restore of the device and of every picture on both back ends.
#pragma once

// Direct3D (the game thread, at the top of its frame once the device may be reset): resets the lost device and makes every
// texture again, pictures from their files, empty ones cleared and flagged bLost for their
// owners to redraw; fonts rebuild their caches. 1 restored, 0 the device cannot be reset yet.
// DirectDraw: 1 at once.
int DDRestoreSurface();
// DirectDraw (in the frame, before anything is drawn): when the primary surface is lost, restores
// it, the back buffer and the lost surfaces of the table given to DDInit (pictures reloaded from
// their files, empty video surfaces flagged bLost), the 8-bit palette and the font caches.
// Direct3D: true at once.
bool DDRestore();

// The display is never taken from a program on this system; tests take it to run the restore
// paths for real. Every surface in video memory loses its pixels and a Direct3D device is lost.
// bCanReset 0: the display is still taken, the device cannot be reset yet; 1: it has been given
// back (called again after 0, only this changes).
void DDLoseDevice(int bCanReset);

// Which thread owns the graphics state (surfaces, back buffer, batches, present): the thread that runs frames, handed to a drawing thread for its life; a debug check that nobody else draws.
#pragma once

#include "platform/Types.h"

// Claims the graphics state for the calling thread while it lives and gives it back to the
// previous owner after. The thread running frames claims it for each frame, a drawing thread
// (a wait's or the ranking page's) for its whole run while the frame's thread waits for it;
// the start and the end of that thread hand it over. Outside every claim nobody is checked (a
// test draws between frames).
class cGraphicsClaim {
 public:
  cGraphicsClaim();
  ~cGraphicsClaim();
  cGraphicsClaim(const cGraphicsClaim&) = delete;
  cGraphicsClaim& operator=(const cGraphicsClaim&) = delete;

 private:
  DWORD m_dwPrevious;
};

// The thread id that owns the graphics state now; 0 outside every claim.
DWORD GraphicsOwner();

// In debug and sanitizer builds, a draw or present by a thread other than the owner is logged
// and ends the program: two threads drawing at once corrupt surfaces silently. Nothing in
// release builds.
#if !defined(NDEBUG) || defined(PLAYER_DEBUG_CHECKS)
#define PLAYER_CHECK_GRAPHICS_OWNER 1
void CheckGraphicsOwner(const char* what);
#else
inline void CheckGraphicsOwner(const char*) {}
#endif

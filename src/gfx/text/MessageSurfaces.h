// The message-window surfaces Off_Msg: one per shown text message, with the rows kept beside them, and the owner of one of them.
#pragma once

#include <list>

#include "gfx/device/Surface.h"

// In the order the messages made them; a message that gets a new size keeps its place.
extern std::list<DDSURFACEDATA> Off_Msg;
extern std::list<DDSURFACEINFO> Off_MsgInfo;

// Releases every message surface and empties both lists (shutdown).
void ReleaseMessageSurfaceList();

// One surface of Off_Msg held by one owner: released when the owner goes, handed on by a move.
// Whoever takes a message out of its list thus also takes its surface out of Off_Msg, and no
// two messages can draw into one surface.
class MessageSurfaceRef {
 public:
  MessageSurfaceRef() = default;
  MessageSurfaceRef(MessageSurfaceRef&& o) noexcept;
  MessageSurfaceRef& operator=(MessageSurfaceRef&& o) noexcept;
  ~MessageSurfaceRef() { ReleaseSurface(); }

  // Makes a w x h surface with the colour key at index of Off_Msg (appended at or past its end)
  // in memory type memType (0 video, 1 system); false, holding none, when it cannot be made.
  bool MakeSurfaceAt(int index, int w, int h, int memType);
  // Takes the surface out of Off_Msg; nothing when none is held.
  void ReleaseSurface();
  // The surface's place in Off_Msg; -1 when none is held.
  int SurfaceIndex() const;

  DDSURFACEDATA* m_lpSurface = nullptr;
  DDSURFACEINFO* m_lpSurfaceInfo = nullptr;
};

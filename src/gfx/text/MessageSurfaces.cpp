// The message-window surfaces and their owners.
#include "gfx/text/MessageSurfaces.h"

#include <iterator>
#include <utility>

std::list<DDSURFACEDATA> Off_Msg;
std::list<DDSURFACEINFO> Off_MsgInfo;

void ReleaseMessageSurfaceList() {
  DDReleaseSurfaceList(Off_Msg);
  Off_Msg.clear();
  Off_MsgInfo.clear();
}

MessageSurfaceRef::MessageSurfaceRef(MessageSurfaceRef&& o) noexcept
    : m_lpSurface(std::exchange(o.m_lpSurface, nullptr)), m_lpSurfaceInfo(std::exchange(o.m_lpSurfaceInfo, nullptr)) {}

MessageSurfaceRef& MessageSurfaceRef::operator=(MessageSurfaceRef&& o) noexcept {
  if (this != &o) {
    ReleaseSurface();
    m_lpSurface = std::exchange(o.m_lpSurface, nullptr);
    m_lpSurfaceInfo = std::exchange(o.m_lpSurfaceInfo, nullptr);
  }
  return *this;
}

bool MessageSurfaceRef::MakeSurfaceAt(int index, int w, int h, int memType) {
  ReleaseSurface();
  const int size = static_cast<int>(Off_Msg.size());
  const int at = index < 0 ? 0 : (index > size ? size : index);
  const bool made = DDInsertSurfaceList(Off_Msg, Off_MsgInfo, at, w, h, 1, memType, DTMEMORYTYPE_VIDEO_RT, nullptr);
  m_lpSurface = &*std::next(Off_Msg.begin(), at);
  m_lpSurfaceInfo = &*std::next(Off_MsgInfo.begin(), at);
  // A failed surface stays in the list as an empty record: it must not stand in the way of the
  // others' places, nor be drawn into.
  if (!made) ReleaseSurface();
  return made;
}

void MessageSurfaceRef::ReleaseSurface() {
  if (!m_lpSurface) return;
  DDEraseSurfaceList(Off_Msg, Off_MsgInfo, m_lpSurface);
  m_lpSurface = nullptr;
  m_lpSurfaceInfo = nullptr;
}

int MessageSurfaceRef::SurfaceIndex() const {
  int index = 0;
  for (const DDSURFACEDATA& sd : Off_Msg) {
    if (&sd == m_lpSurface) return index;
    ++index;
  }
  return -1;
}

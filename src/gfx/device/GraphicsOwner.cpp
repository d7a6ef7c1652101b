// The graphics state's owning thread and its debug check.
#include "gfx/device/GraphicsOwner.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/Thread.h"

namespace {
// Written by the claiming threads at their hand-overs, read by every drawing call.
std::atomic<DWORD> g_dwOwner{0};
}  // namespace

cGraphicsClaim::cGraphicsClaim() : m_dwPrevious(g_dwOwner.exchange(plat::GetCurrentThreadId())) {}

cGraphicsClaim::~cGraphicsClaim() { g_dwOwner = m_dwPrevious; }

DWORD GraphicsOwner() { return g_dwOwner; }

#ifdef PLAYER_CHECK_GRAPHICS_OWNER
void CheckGraphicsOwner(const char* what) {
  const DWORD owner = g_dwOwner, self = plat::GetCurrentThreadId();
  if (owner == 0 || owner == self) return;
  std::fprintf(stderr, "%s on thread %u while thread %u owns the graphics state\n", what, static_cast<unsigned>(self),
               static_cast<unsigned>(owner));
  std::abort();
}
#endif

// The X error handler the display installs: every error it does not take reaches the handler it
// found, once, however often the display system is prepared.
#include <gtest/gtest.h>

// After the test library: its names include one the X library defines as a macro (None).
#include <X11/Xlib.h>

#include "platform/window/DisplayX11.h"

namespace {

// Stand-ins for the X library's own handler (at the bottom) and the video driver's, which the
// driver puts above the one it finds as it starts and which passes every error on to it.
int g_bottomCalls = 0;
int g_driverDepth = 0;
XErrorHandler g_belowDriver = nullptr;

int Bottom(::Display*, XErrorEvent*) {
  ++g_bottomCalls;
  return 0;
}

int Driver(::Display* display, XErrorEvent* error) {
  // Bounded, so that a loop between two handlers fails the test instead of the stack.
  if (++g_driverDepth > 3) return 0;
  return g_belowDriver ? g_belowDriver(display, error) : 0;
}

TEST(X11Errors, AnErrorNotAboutTheWindowReachesTheLibrarysHandlerOnceAfterTheDriverStarted) {
  XSetErrorHandler(Bottom);
  plat::HandleX11Errors();
  g_belowDriver = XSetErrorHandler(Driver);
  // The display system prepared again once the driver runs, as opening the window does.
  plat::HandleX11Errors();
  const XErrorHandler top = XSetErrorHandler(nullptr);
  XErrorEvent error{};
  error.type = 0;
  error.resourceid = 0x1234;
  error.error_code = BadWindow;
  top(nullptr, &error);
  EXPECT_EQ(g_driverDepth, 1) << "the handlers passed the error back and forth";
  EXPECT_EQ(g_bottomCalls, 1);
}

}  // namespace

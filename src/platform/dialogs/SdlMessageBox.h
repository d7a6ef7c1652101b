// The message box window of the video library, shown in the box's own process.
#pragma once

#include <string>

#include "platform/Types.h"

namespace plat {

// Shows the box, owned by the X11 window whose id `owner` is (0: none): true with the button's
// number, or -1 when the box was closed without one; false with why when no display could be
// reached or the driver has no screen (the tests' headless one).
// A box lost once the display was reached ends the process without an answer.
bool ShowSdlMessageBox(const std::string& textUtf8, const std::string& captionUtf8, UINT type, unsigned long owner,
                       int& button, std::string& why);

}  // namespace plat

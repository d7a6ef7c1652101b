// The display's shared state, defined once for its pieces.
#include "platform/window/DisplayState.h"

namespace plat {

DisplayState g_display;
std::string g_displayError;

std::mutex g_stateMutex;
bool g_windowOpen = false;
HWND g_target = nullptr;
Placement g_placement;
NormalPlacement g_normal;
WindowRequests g_requests;

}  // namespace plat

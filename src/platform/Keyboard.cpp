// Keyboard state by virtual-key code: the main thread's live state and the snapshots the polls take.
#include "platform/Keyboard.h"

#include <SDL.h>

#include <mutex>
#include <utility>

#include "platform/Joystick.h"
#include "platform/Present.h"
#include "platform/VirtualKey.h"

namespace plat {
namespace {

// Windows also reports the side of a modifier under codes of their own.
int SideKey(std::size_t scancode) {
  switch (scancode) {
    case SDL_SCANCODE_LSHIFT: return 0xA0;
    case SDL_SCANCODE_RSHIFT: return 0xA1;
    case SDL_SCANCODE_LCTRL: return 0xA2;
    case SDL_SCANCODE_RCTRL: return 0xA3;
    case SDL_SCANCODE_LALT: return 0xA4;
    case SDL_SCANCODE_RALT: return 0xA5;
    default: return 0;
  }
}

// Written by the main thread's event handler, read whole under the mutex.
struct LiveKeys {
  std::mutex mutex;
  std::array<bool, SDL_NUM_SCANCODES> scancodes{};
  bool left = false, right = false, middle = false;
};
LiveKeys& Live() {
  static LiveKeys live;
  return live;
}

KeyboardState BuildState(const LiveKeys& live) {
  KeyboardState state;
  for (std::size_t sc = 0; sc < live.scancodes.size(); ++sc) {
    if (!live.scancodes[sc]) continue;
    const int vk = VirtualKeyFromScancode(static_cast<int>(sc));
    if (vk > 0 && vk < 256) state.down[static_cast<std::size_t>(vk)] = true;
    if (const int side = SideKey(sc)) state.down[static_cast<std::size_t>(side)] = true;
  }
  state.down[VK_LBUTTON] = live.left;
  state.down[VK_RBUTTON] = live.right;
  state.down[VK_MBUTTON] = live.middle;
  return state;
}

bool g_bListening = false;
int g_nListener = 0;

}  // namespace

KeyboardState ReadKeyboard() {
  LiveKeys& live = Live();
  std::lock_guard lock(live.mutex);
  return BuildState(live);
}

std::int16_t GetAsyncKeyState(int vk) {
  return ReadKeyboard().IsDown(vk) ? static_cast<std::int16_t>(-0x8000) : 0;
}

void HandleKeyboardEvent(const SDL_Event& event) {
  LiveKeys& live = Live();
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int sc = event.key.keysym.scancode;
      if (sc < 0 || sc >= SDL_NUM_SCANCODES) return;
      std::lock_guard lock(live.mutex);
      live.scancodes[static_cast<std::size_t>(sc)] = event.type == SDL_KEYDOWN;
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      std::lock_guard lock(live.mutex);
      if (event.button.button == SDL_BUTTON_LEFT) live.left = down;
      if (event.button.button == SDL_BUTTON_RIGHT) live.right = down;
      if (event.button.button == SDL_BUTTON_MIDDLE) live.middle = down;
      return;
    }
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has the focus never reach us: without
      // this a key held when the focus left would stay held for good.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAllKeys();
      return;
    default:
      return;
  }
}

void ReleaseAllKeys() {
  LiveKeys& live = Live();
  std::lock_guard lock(live.mutex);
  live.scancodes.fill(false);
  live.left = live.right = live.middle = false;
}

bool InitInputDevices() {
  if (!g_bListening) {
    g_nListener = AddEventListener([](const SDL_Event& event) {
      HandleKeyboardEvent(event);
      HandleJoystickEvent(event);
    });
    g_bListening = true;
  }
  return InitJoysticks();
}

void ReleaseInputDevices() {
  if (g_bListening) RemoveEventListener(g_nListener);
  g_bListening = false;
  ReleaseJoysticks();
  ReleaseAllKeys();
}

}  // namespace plat

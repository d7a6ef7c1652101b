// Keyboard state by virtual-key code: the main thread's live state and the frames the game thread takes.
#include "platform/input/Keyboard.h"

#include <SDL.h>

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/input/Joystick.h"
#include "platform/input/VirtualKey.h"
#include "platform/window/DisplayEvents.h"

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

// Written by the main thread's event handler, read whole under the mutex. `pressed` remembers
// every key that went down since the last frame was taken.
struct LiveKeys {
  std::mutex mutex;
  std::array<bool, SDL_NUM_SCANCODES> held{};
  std::array<bool, SDL_NUM_SCANCODES> pressed{};
  std::array<bool, 3> mouseHeld{};  // left, right, middle
  std::array<bool, 3> mousePressed{};
};
LiveKeys& Live() {
  static LiveKeys live;
  return live;
}

constexpr int kMouseKeys[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};

int MouseIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// The keys held, and with withPressed also those pressed since the last take.
KeyboardState BuildState(const LiveKeys& live, bool withPressed) {
  KeyboardState state;
  for (std::size_t sc = 0; sc < live.held.size(); ++sc) {
    if (!live.held[sc] && !(withPressed && live.pressed[sc])) continue;
    const int vk = VirtualKeyFromScancode(static_cast<int>(sc));
    if (vk > 0 && vk < 256) state.down[static_cast<std::size_t>(vk)] = true;
    if (const int side = SideKey(sc)) state.down[static_cast<std::size_t>(side)] = true;
  }
  for (std::size_t b = 0; b < live.mouseHeld.size(); ++b)
    if (live.mouseHeld[b] || (withPressed && live.mousePressed[b]))
      state.down[static_cast<std::size_t>(kMouseKeys[b])] = true;
  return state;
}

// Counts ReleaseAllKeys calls: a frame taken before the last one no longer answers.
std::atomic<unsigned> g_nReleases{0};

// The frame this thread took last.
struct TakenFrame {
  KeyboardState keys;
  unsigned releases = 0;
  bool taken = false;
};
thread_local TakenFrame t_frame;

bool g_bListening = false;
int g_nListener = 0;

}  // namespace

KeyboardState ReadKeyboard() {
  LiveKeys& live = Live();
  std::lock_guard lock(live.mutex);
  return BuildState(live, false);
}

const KeyboardState& TakeKeyboardFrame() {
  LiveKeys& live = Live();
  std::lock_guard lock(live.mutex);
  t_frame.keys = BuildState(live, true);
  t_frame.releases = g_nReleases.load();
  t_frame.taken = true;
  live.pressed.fill(false);
  live.mousePressed.fill(false);
  return t_frame.keys;
}

std::int16_t GetAsyncKeyState(int vk) {
  const bool frame = t_frame.taken && t_frame.releases == g_nReleases.load();
  const bool down = frame ? t_frame.keys.IsDown(vk) : ReadKeyboard().IsDown(vk);
  return down ? static_cast<std::int16_t>(-0x8000) : 0;
}

void HandleKeyboardEvent(const SDL_Event& event) {
  LiveKeys& live = Live();
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int sc = event.key.keysym.scancode;
      if (sc < 0 || sc >= SDL_NUM_SCANCODES) return;
      const bool down = event.type == SDL_KEYDOWN;
      std::lock_guard lock(live.mutex);
      // A repeat of a key released meanwhile (its release went to a modal window or another
      // window) is that old press held on: the key would stay held with nobody holding it.
      if (down && event.key.repeat && !live.held[static_cast<std::size_t>(sc)]) return;
      live.held[static_cast<std::size_t>(sc)] = down;
      if (down) live.pressed[static_cast<std::size_t>(sc)] = true;
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int b = MouseIndex(event.button.button);
      if (b < 0) return;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      std::lock_guard lock(live.mutex);
      live.mouseHeld[static_cast<std::size_t>(b)] = down;
      if (down) live.mousePressed[static_cast<std::size_t>(b)] = true;
      return;
    }
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has the focus never reach us: without
      // this a key held when the focus left would stay held for good. The focus coming back
      // starts afresh too: a key still down then was pressed elsewhere, not in this window.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        ReleaseAllKeys();
      return;
    default: return;
  }
}

void ReleaseAllKeys() {
  LiveKeys& live = Live();
  std::lock_guard lock(live.mutex);
  live.held.fill(false);
  live.pressed.fill(false);
  live.mouseHeld.fill(false);
  live.mousePressed.fill(false);
  ++g_nReleases;
}

void InitInputDevices() {
  if (g_bListening) return;
  g_nListener = AddEventListener([](const SDL_Event& event) {
    HandleKeyboardEvent(event);
    HandleJoystickEvent(event);
  });
  g_bListening = true;
}

void ReleaseInputDevices() {
  if (g_bListening) RemoveEventListener(g_nListener);
  g_bListening = false;
  ReleaseJoysticks();
  ReleaseAllKeys();
}

}  // namespace plat

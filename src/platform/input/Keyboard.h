// Keyboard state by Windows virtual-key code, gathered from SDL events, and the input devices' start-up.
#pragma once

#include <array>
#include <cstdint>

union SDL_Event;

namespace plat {

// Virtual-key codes the game code names directly.
enum : int {
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_MBUTTON = 0x04,
  VK_BACK = 0x08,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_F1 = 0x70,
  VK_F2 = 0x71,
  VK_F3 = 0x72,
};

// The whole keyboard (and mouse buttons) at one moment, by virtual-key code (platform/input/VirtualKey.h);
// a held Shift, Ctrl or Alt also holds its side's own code (VK_LSHIFT ... VK_RMENU).
struct KeyboardState {
  std::array<bool, 256> down{};
  // False for codes outside 0 to 255, which name no key.
  bool IsDown(int vk) const { return vk >= 0 && vk < 256 && down[static_cast<std::size_t>(vk)]; }
};

// A consistent copy of the keys held as the main thread last saw them.
KeyboardState ReadKeyboard();

// The frame's keyboard, taken once per frame by the thread that runs frames (the input poll):
// the keys held now plus every key pressed since the last take, so a tap that went down and up
// between two frames still reads as held for one frame. Until its next take, GetAsyncKeyState
// on this thread answers from this copy, so everything a frame reads agrees.
const KeyboardState& TakeKeyboardFrame();

// Like the Windows call: the high bit (negative value) while the key is held. Any thread: the
// frame's copy on a thread that takes frames, the live state elsewhere.
std::int16_t GetAsyncKeyState(int vk);

// Main thread: takes key and mouse-button events into the state.
void HandleKeyboardEvent(const SDL_Event& event);

// Every key released (the window's focus lost or gained, a modal window over, shutdown), also in
// the frames already taken. A key held meanwhile counts again only once it is pressed anew: the
// system's repeats of it do not hold it.
void ReleaseAllKeys();

// Lives as long as a modal window of the player (a dialog, a file dialog, a message box): that
// window takes the keyboard, so a key let go over it never reaches the game, and every key is
// released when it ends.
class ModalKeyboard {
 public:
  ModalKeyboard() = default;
  ~ModalKeyboard() { ReleaseAllKeys(); }
  ModalKeyboard(const ModalKeyboard&) = delete;
  ModalKeyboard& operator=(const ModalKeyboard&) = delete;
};

// Main thread, once at start-up after the window exists: listens to the window's keyboard and
// joystick events. The joysticks open apart (InitJoysticks): the keyboard works without them.
void InitInputDevices();
// Main thread, at shutdown: stops listening and closes the joysticks.
void ReleaseInputDevices();

}  // namespace plat

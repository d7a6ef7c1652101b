// Keyboard state by virtual-key code: the scancode table, the main thread's live state and its snapshots.
#include "platform/Keyboard.h"

#include <SDL.h>

#include <mutex>
#include <utility>

#include "platform/Joystick.h"
#include "platform/Present.h"

namespace plat {
namespace {

struct ScancodeKey {
  SDL_Scancode scancode;
  std::uint8_t vk;
};

// Key positions to virtual-key codes (as a US or Japanese keyboard reports them on Windows).
constexpr ScancodeKey kNamedKeys[] = {
    {SDL_SCANCODE_RETURN, 0x0D},       {SDL_SCANCODE_ESCAPE, 0x1B},     {SDL_SCANCODE_BACKSPACE, 0x08},
    {SDL_SCANCODE_TAB, 0x09},          {SDL_SCANCODE_SPACE, 0x20},      {SDL_SCANCODE_MINUS, 0xBD},
    {SDL_SCANCODE_EQUALS, 0xBB},       {SDL_SCANCODE_LEFTBRACKET, 0xDB}, {SDL_SCANCODE_RIGHTBRACKET, 0xDD},
    {SDL_SCANCODE_BACKSLASH, 0xDC},    {SDL_SCANCODE_NONUSHASH, 0xDC},  {SDL_SCANCODE_SEMICOLON, 0xBA},
    {SDL_SCANCODE_APOSTROPHE, 0xDE},   {SDL_SCANCODE_GRAVE, 0xC0},      {SDL_SCANCODE_COMMA, 0xBC},
    {SDL_SCANCODE_PERIOD, 0xBE},       {SDL_SCANCODE_SLASH, 0xBF},      {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C},  {SDL_SCANCODE_SCROLLLOCK, 0x91}, {SDL_SCANCODE_PAUSE, 0x13},
    {SDL_SCANCODE_INSERT, 0x2D},       {SDL_SCANCODE_HOME, 0x24},       {SDL_SCANCODE_PAGEUP, 0x21},
    {SDL_SCANCODE_DELETE, 0x2E},       {SDL_SCANCODE_END, 0x23},        {SDL_SCANCODE_PAGEDOWN, 0x22},
    {SDL_SCANCODE_RIGHT, 0x27},        {SDL_SCANCODE_LEFT, 0x25},       {SDL_SCANCODE_DOWN, 0x28},
    {SDL_SCANCODE_UP, 0x26},           {SDL_SCANCODE_NUMLOCKCLEAR, 0x90}, {SDL_SCANCODE_KP_DIVIDE, 0x6F},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A},  {SDL_SCANCODE_KP_MINUS, 0x6D},   {SDL_SCANCODE_KP_PLUS, 0x6B},
    {SDL_SCANCODE_KP_ENTER, 0x0D},     {SDL_SCANCODE_KP_0, 0x60},       {SDL_SCANCODE_KP_PERIOD, 0x6E},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2}, {SDL_SCANCODE_APPLICATION, 0x5D}, {SDL_SCANCODE_LCTRL, 0xA2},
    {SDL_SCANCODE_LSHIFT, 0xA0},       {SDL_SCANCODE_LALT, 0xA4},       {SDL_SCANCODE_LGUI, 0x5B},
    {SDL_SCANCODE_RCTRL, 0xA3},        {SDL_SCANCODE_RSHIFT, 0xA1},     {SDL_SCANCODE_RALT, 0xA5},
    {SDL_SCANCODE_RGUI, 0x5C},         {SDL_SCANCODE_INTERNATIONAL1, 0xE2}, {SDL_SCANCODE_INTERNATIONAL3, 0xDC},
    {SDL_SCANCODE_INTERNATIONAL4, 0x1C}, {SDL_SCANCODE_INTERNATIONAL5, 0x1D},
};

constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> MakeTable() {
  std::array<std::uint8_t, SDL_NUM_SCANCODES> table{};
  for (int i = 0; i < 26; ++i) table[SDL_SCANCODE_A + i] = static_cast<std::uint8_t>('A' + i);
  for (int i = 0; i < 9; ++i) table[SDL_SCANCODE_1 + i] = static_cast<std::uint8_t>('1' + i);
  table[SDL_SCANCODE_0] = '0';
  for (int i = 0; i < 12; ++i) table[SDL_SCANCODE_F1 + i] = static_cast<std::uint8_t>(0x70 + i);
  for (int i = 0; i < 12; ++i) table[SDL_SCANCODE_F13 + i] = static_cast<std::uint8_t>(0x7C + i);
  for (int i = 0; i < 9; ++i) table[SDL_SCANCODE_KP_1 + i] = static_cast<std::uint8_t>(0x61 + i);
  for (const ScancodeKey& key : kNamedKeys) table[key.scancode] = key.vk;
  return table;
}
constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> kScancodeToVk = MakeTable();

// The side-neutral code Windows also reports as held while either side's key is down.
int EitherSideKey(int vk) {
  switch (vk) {
    case 0xA0: case 0xA1: return VK_SHIFT;
    case 0xA2: case 0xA3: return VK_CONTROL;
    case 0xA4: case 0xA5: return VK_MENU;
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
    const int vk = kScancodeToVk[sc];
    if (vk == 0) continue;
    state.down[static_cast<std::size_t>(vk)] = true;
    if (const int either = EitherSideKey(vk)) state.down[static_cast<std::size_t>(either)] = true;
  }
  state.down[VK_LBUTTON] = live.left;
  state.down[VK_RBUTTON] = live.right;
  state.down[VK_MBUTTON] = live.middle;
  return state;
}

bool g_bListening = false;
int g_nListener = 0;

}  // namespace

int ScancodeToVirtualKey(int scancode) {
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return kScancodeToVk[static_cast<std::size_t>(scancode)];
}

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

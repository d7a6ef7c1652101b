// Joysticks 0 to 7 fed from SDL's joystick events on the main thread, read whole under a lock.
#include "platform/input/Joystick.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <mutex>

namespace plat {
namespace {

// Keeps a snapshot of each open joystick so that other threads can read it without calling SDL.
// InitJoysticks must come first, as events are ignored until it has succeeded. From then on an
// arrival fills a slot, each input event re-reads the whole device into that slot, and a removal
// empties it. JoyGetPosEx copies a snapshot out under the mutex that guards these writes. A slot
// is taken exactly while its device is not null, and its index is the joystick's number.
struct JoySlot {
  SDL_Joystick* device = nullptr;  // main thread only
  SDL_JoystickID instance = -1;
  JoyInfo info;
};

struct Joysticks {
  std::mutex mutex;  // guards the infos and which slots are taken
  std::array<JoySlot, kJoystickSlots> slots;
  bool open = false;
};
Joysticks& State() {
  static Joysticks joysticks;
  return joysticks;
}

// SDL's range of -32768 to 32767 is shifted up to 0 to 65535, so a resting 0 becomes 32768, the
// value a missing axis also gets.
DWORD AxisValue(SDL_Joystick* device, int axis) {
  if (axis >= SDL_JoystickNumAxes(device)) return 32768;
  return static_cast<DWORD>(SDL_JoystickGetAxis(device, axis) + 32768);
}

// An impossible mix such as up with down falls to the default and reads as centred.
DWORD PovValue(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return JOY_POVCENTERED;
  }
}

JoyInfo ReadDevice(SDL_Joystick* device) {
  JoyInfo info;
  DWORD* axes[] = {&info.dwXpos, &info.dwYpos, &info.dwZpos, &info.dwRpos, &info.dwUpos, &info.dwVpos};
  for (int a = 0; a < 6; ++a) *axes[a] = AxisValue(device, a);
  // dwButtons has 32 bits, and a shift by 32 or more would be undefined.
  const int buttons = std::min(SDL_JoystickNumButtons(device), 32);
  for (int b = 0; b < buttons; ++b) {
    if (SDL_JoystickGetButton(device, b)) {
      // With buttons 0 and 2 down, dwButtons is 5 and dwButtonNumber is 2.
      info.dwButtons |= DWORD{1} << b;
      ++info.dwButtonNumber;
    }
  }
  if (SDL_JoystickNumHats(device) > 0) info.dwPOV = PovValue(SDL_JoystickGetHat(device, 0));
  return info;
}

// Takes no lock: slots are changed only on the main thread, which is also the one that searches
// them.
JoySlot* FindSlot(Joysticks& js, SDL_JoystickID instance) {
  for (JoySlot& slot : js.slots)
    if (slot.device && slot.instance == instance) return &slot;
  return nullptr;
}

void Refresh(Joysticks& js, JoySlot& slot) {
  // The device is read before the lock is taken, so readers wait only for the copy.
  const JoyInfo info = ReadDevice(slot.device);
  std::lock_guard lock(js.mutex);
  slot.info = info;
}

void Added(Joysticks& js, int deviceIndex) {
  SDL_Joystick* device = SDL_JoystickOpen(deviceIndex);
  if (!device) return;
  const SDL_JoystickID instance = SDL_JoystickInstanceID(device);
  JoySlot* slot = FindSlot(js, instance);
  if (slot) {  // already ours: drop the second reference
    SDL_JoystickClose(device);
    return;
  }
  // The lowest free slot is taken and the others never move: when joystick 0 leaves, joystick 1
  // keeps its number and the next arrival becomes 0.
  for (JoySlot& s : js.slots) {
    if (!s.device) {
      slot = &s;
      break;
    }
  }
  if (!slot) {  // the key configuration can name only eight joysticks
    SDL_JoystickClose(device);
    return;
  }
  {
    std::lock_guard lock(js.mutex);
    slot->device = device;
    slot->instance = instance;
  }
  // Stores the state at arrival, since a control already held may send no event; until this runs,
  // readers see the centred defaults.
  Refresh(js, *slot);
}

void Removed(Joysticks& js, SDL_JoystickID instance) {
  JoySlot* slot = FindSlot(js, instance);
  if (!slot) return;
  SDL_Joystick* device = slot->device;
  {
    // The slot is emptied before the device is closed, so no slot ever holds a closed device.
    std::lock_guard lock(js.mutex);
    *slot = JoySlot{};
  }
  SDL_JoystickClose(device);
}

}  // namespace

UINT JoyGetPosEx(UINT id, JoyInfo& info) {
  if (id >= static_cast<UINT>(kJoystickSlots)) return JOYERR_PARMS;
  Joysticks& js = State();
  std::lock_guard lock(js.mutex);
  const JoySlot& slot = js.slots[id];
  if (!slot.device) return JOYERR_UNPLUGGED;
  info = slot.info;
  return JOYERR_NOERROR;
}

bool InitJoysticks() {
  Joysticks& js = State();
  if (js.open) return true;
  // The game reads its joysticks whatever window has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
  SDL_JoystickEventState(SDL_ENABLE);
  js.open = true;
  return true;
}

void ReleaseJoysticks() {
  Joysticks& js = State();
  if (!js.open) return;
  // Devices are closed while the subsystem is still up, because quitting it first would leave the
  // slots with dead pointers.
  for (JoySlot& slot : js.slots)
    if (slot.device) Removed(js, slot.instance);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  js.open = false;
}

void HandleJoystickEvent(const SDL_Event& event) {
  Joysticks& js = State();
  if (!js.open) return;
  JoySlot* slot = nullptr;
  switch (event.type) {
    // For an arrival SDL puts a device index in `which`; in the other events it is the instance id
    // that FindSlot looks for.
    case SDL_JOYDEVICEADDED: Added(js, event.jdevice.which); return;
    case SDL_JOYDEVICEREMOVED: Removed(js, event.jdevice.which); return;
    case SDL_JOYAXISMOTION: slot = FindSlot(js, event.jaxis.which); break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: slot = FindSlot(js, event.jbutton.which); break;
    case SDL_JOYHATMOTION: slot = FindSlot(js, event.jhat.which); break;
    default: return;
  }
  if (slot) Refresh(js, *slot);
}

}  // namespace plat

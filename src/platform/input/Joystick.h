// Joysticks as the game code reads them: position and buttons of joysticks 0 to 7, kept up to date from SDL.
#pragma once

#include "platform/Types.h"

union SDL_Event;

namespace plat {

constexpr int kJoystickSlots = 8;

// Axes run from 0 to 65535 with the centre at 32768 (an axis the device lacks reads as the
// centre); bit i of dwButtons is button i + 1; dwPOV is the first hat in hundredths of a degree
// clockwise from up, JOY_POVCENTERED when centred or absent.
struct JoyInfo {
  DWORD dwXpos = 32768, dwYpos = 32768, dwZpos = 32768, dwRpos = 32768, dwUpos = 32768, dwVpos = 32768;
  DWORD dwButtons = 0;
  DWORD dwButtonNumber = 0;  // how many buttons are down
  DWORD dwPOV = 0xFFFF;
};

enum : UINT { JOYERR_NOERROR = 0, JOYERR_PARMS = 165, JOYERR_UNPLUGGED = 167 };
enum : DWORD { JOY_POVCENTERED = 0xFFFF };

// The state of joystick id as last reported; JOYERR_PARMS for an id outside 0 to 7,
// JOYERR_UNPLUGGED when no joystick has that number. Any thread.
UINT JoyGetPosEx(UINT id, JoyInfo& info);

// Main thread: opens the joystick subsystem (devices arrive as events and take the lowest free
// number). False when it cannot be opened.
bool InitJoysticks();
void ReleaseJoysticks();

// Main thread: device arrival and removal, axis, button and hat events.
void HandleJoystickEvent(const SDL_Event& event);

}  // namespace plat

// Test helpers that drive the keyboard and SDL virtual joysticks through the platform layer.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Joystick.h"
#include "platform/input/Keyboard.h"
#include "shell/Input.h"
#include "shell/KeyConfig.h"

namespace inputtest {

// A key event as the window's pump hands it to the platform layer.
inline void Key(SDL_Scancode scancode, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  plat::HandleKeyboardEvent(event);
}

// Runs SDL's joystick update and delivers the queued events to the platform layer.
inline void Pump() {
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    plat::HandleKeyboardEvent(event);
    plat::HandleJoystickEvent(event);
  }
}

// A joystick that SDL reports like a real one (2 axes, 12 buttons, 1 hat).
class VirtualStick {
 public:
  VirtualStick() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 12, 1);
    EXPECT_GE(index, 0) << SDL_GetError();
    device_ = SDL_JoystickOpen(index);
    EXPECT_NE(device_, nullptr) << SDL_GetError();
    Pump();
  }
  ~VirtualStick() { Unplug(); }
  VirtualStick(const VirtualStick&) = delete;
  VirtualStick& operator=(const VirtualStick&) = delete;

  // Positions in the 0 to 65535 range the game sees.
  void Axes(int x, int y) {
    SDL_JoystickSetVirtualAxis(device_, 0, static_cast<Sint16>(x - 32768));
    SDL_JoystickSetVirtualAxis(device_, 1, static_cast<Sint16>(y - 32768));
    Pump();
  }
  void Button(int button, bool down) {
    SDL_JoystickSetVirtualButton(device_, button, down ? SDL_PRESSED : SDL_RELEASED);
    Pump();
  }
  void Hat(Uint8 value) {
    SDL_JoystickSetVirtualHat(device_, 0, value);
    Pump();
  }
  void Unplug() {
    if (!device_) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(device_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    SDL_JoystickClose(device_);
    device_ = nullptr;
    Pump();
  }

 private:
  SDL_Joystick* device_ = nullptr;
};

// Fresh input state: all keys up, no joystick, the default key configuration, a new player record.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::InitJoysticks()) << SDL_GetError();
    Pump();
    plat::ReleaseAllKeys();
    DefaultKeyConfig(g_KeyConfig);
  }
  void TearDown() override {
    plat::ReleaseJoysticks();
    plat::ReleaseAllKeys();
    DefaultKeyConfig(g_KeyConfig);
  }

  cInput& Player() { return m_Player; }

  // The frame step's poll of player 1.
  int Poll() { return g_KeyConfig.nMode != 0 ? Player().PollInputConfig(1, 60) : Player().PollInputFixed(0, 3, 60); }

 private:
  cInput m_Player;
};

}  // namespace inputtest

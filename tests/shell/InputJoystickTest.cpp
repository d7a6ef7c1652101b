// Joysticks in both polls: axis thresholds, buttons, the retry after a failed read and hot-plugging.
#include <memory>

#include "InputDevices.h"

namespace inputtest {
namespace {

// Turns virtual stick positions and buttons into direction and button words through both polls,
// then reads the platform layer's joystick numbers and ranges directly. The stick helper pumps
// events after a change, so the next poll or JoyGetPosEx call already sees it. Read failures are
// remembered per joystick in m_Joy and counted down in polls, which makes the number of polls
// between steps part of what is tested.
TEST_F(InputTest, FixedPollAxisThresholds) {
  // The stick has to be plugged in before the first poll, because a failed read would leave it
  // ignored for the next 120 frames.
  VirtualStick stick;
  struct Case {
    int x, y, direction, number;
  };
  // Both thresholds are inclusive and lie 10000 from the ends of the range. The number is 5, less
  // 1 for left or plus 1 for right, less 3 for up or plus 3 for down: right and up give 5 + 1 - 3
  // = 3.
  const Case cases[] = {
      {32768, 32768, 0, 5},
      {10000, 32768, INPUT_LEFT, 4},
      {10001, 32768, 0, 5},
      {55534, 32768, 0, 5},
      {55535, 32768, INPUT_RIGHT, 6},
      {65535, 0, INPUT_RIGHT | INPUT_UP, 3},
      {0, 65535, INPUT_LEFT | INPUT_DOWN, 7},
      {32768, 10000, INPUT_UP, 2},
      {32768, 55535, INPUT_DOWN, 8},
  };
  for (const Case& c : cases) {
    stick.Axes(c.x, c.y);
    ASSERT_EQ(Poll(), 1);
    EXPECT_EQ(Player().m_wDirection, c.direction) << c.x << "," << c.y;
    EXPECT_EQ(Player().m_nDirection, c.number) << c.x << "," << c.y;
  }
}

TEST_F(InputTest, JoystickTakesPrecedenceOverKeyboardPerGroup) {
  VirtualStick stick;
  Key(SDL_SCANCODE_RIGHT, true);
  Key(SDL_SCANCODE_Z, true);
  stick.Axes(0, 32768);
  stick.Button(1, true);
  stick.Button(9, true);  // beyond the eight buttons of the fixed mapping
  Poll();
  EXPECT_EQ(Player().m_wDirection, INPUT_LEFT) << "the stick's direction hides the arrows";
  EXPECT_EQ(Player().m_wButton, 2) << "the stick's buttons hide the letters";
  // Button 9 is still down here, yet the letters show through again: a button outside the fixed
  // mapping doesn't count as the stick's buttons being in use.
  stick.Axes(32768, 32768);
  stick.Button(1, false);
  Poll();
  EXPECT_EQ(Player().m_wDirection, INPUT_RIGHT);
  EXPECT_EQ(Player().m_wButton, 1);
}

TEST_F(InputTest, FailedJoystickReadIsRetriedEvery120Frames) {
  cInput& input = Player();
  // No stick on the first poll: the read fails and is not tried again for 120 frames.
  ASSERT_EQ(input.PollInputFixed(0, 1, 60), 1);
  EXPECT_EQ(input.m_Joy[0].bOk, 0);
  EXPECT_EQ(input.m_Joy[0].nRetry, 120);
  VirtualStick stick;
  stick.Axes(0, 32768);
  int firstSeen = -1;
  // The failed poll above set the wait to 120, so the 120th poll after it reads again. The bound
  // of 130 ends the loop if the stick is never seen, leaving firstSeen at -1.
  for (int f = 1; f <= 130 && firstSeen < 0; ++f) {
    input.PollInputFixed(0, 1, 60);
    if (input.m_wDirection == INPUT_LEFT) firstSeen = f;
  }
  EXPECT_EQ(firstSeen, 120);
  EXPECT_EQ(input.m_Joy[0].bOk, 1);

  // Unplugged: the stick reads as released at once, and a new one is picked up 120 frames later.
  stick.Unplug();
  input.PollInputFixed(0, 1, 60);
  EXPECT_EQ(input.m_wDirection, 0);
  // The new stick takes the freed number 0 while the wait begun by the poll above is running, so
  // it isn't noticed before that wait ends.
  VirtualStick second;
  second.Axes(65535, 32768);
  int secondSeen = -1;
  for (int f = 1; f <= 130 && secondSeen < 0; ++f) {
    input.PollInputFixed(0, 1, 60);
    if (input.m_wDirection == INPUT_RIGHT) secondSeen = f;
  }
  EXPECT_EQ(secondSeen, 120);
}

TEST_F(InputTest, MissingSecondJoystickDoesNotHoldUpTheFirst) {
  VirtualStick stick;
  stick.Axes(0, 32768);
  g_KeyConfig.nMode = 1;
  // Two joysticks are counted but only number 0 is plugged in. Five frames cover both the failed
  // read of number 1 and the polls that wait for its retry.
  g_KeyConfig.nJoyCount = 2;
  g_KeyConfig.Entry[0] = {0, JOYAXIS_LEFT};
  g_KeyConfig.Entry[1] = {1, JOYAXIS_RIGHT};
  for (int f = 0; f < 5; ++f) {
    ASSERT_EQ(Poll(), 1);
    EXPECT_EQ(Player().m_wDirection, INPUT_LEFT) << "frame " << f;
  }
}

TEST_F(InputTest, ConfiguredJoystickEntryMatchesAxisOrButtonBits) {
  // Mode 1, left = joystick 0 code 256: left when X <= 10000 or when button 9 is down.
  VirtualStick stick;
  g_KeyConfig.nMode = 1;
  g_KeyConfig.Entry[0] = {0, JOYAXIS_LEFT};
  // One matching bit is enough: index 0 gives bit 1 and index 1 gives bit 2, while index 7 gives
  // 128 and matches nothing.
  g_KeyConfig.Entry[4] = {0, 0x0003};  // button 1: joystick button 1 or 2
  struct Case {
    int x;
    int button;  // joystick button index held, -1 none
    int direction, buttons;
  };
  const Case cases[] = {
      {32768, -1, 0, 0}, {10000, -1, INPUT_LEFT, 0}, {10001, -1, 0, 0}, {32768, 8, INPUT_LEFT, 0},
      {32768, 1, 0, 1},  {32768, 0, 0, 1},           {32768, 7, 0, 0},
  };
  for (const Case& c : cases) {
    stick.Axes(c.x, 32768);
    if (c.button >= 0) stick.Button(c.button, true);
    Poll();
    EXPECT_EQ(Player().m_wDirection, c.direction) << c.x << " button " << c.button;
    EXPECT_EQ(Player().m_wButton, c.buttons) << c.x << " button " << c.button;
    if (c.button >= 0) stick.Button(c.button, false);
  }
}

TEST_F(InputTest, JoystickReportsRangesButtonsAndHat) {
  VirtualStick stick;
  stick.Axes(0, 65535);
  stick.Button(0, true);
  stick.Button(11, true);
  stick.Hat(SDL_HAT_RIGHTDOWN);
  plat::JoyInfo info;
  ASSERT_EQ(plat::JoyGetPosEx(0, info), plat::JOYERR_NOERROR);
  EXPECT_EQ(info.dwXpos, 0u);
  EXPECT_EQ(info.dwYpos, 65535u);
  EXPECT_EQ(info.dwZpos, 32768u) << "an axis the stick lacks reads as the centre";
  // Bit 0 for button index 0 plus bit 11 for index 11 is 1 + 2048 = 0x801. The hat below is in
  // hundredths of a degree clockwise from up, so right-down is 135 degrees.
  EXPECT_EQ(info.dwButtons, 0x801u);
  EXPECT_EQ(info.dwButtonNumber, 2u);
  EXPECT_EQ(info.dwPOV, 13500u);
  stick.Hat(SDL_HAT_CENTERED);
  ASSERT_EQ(plat::JoyGetPosEx(0, info), plat::JOYERR_NOERROR);
  EXPECT_EQ(info.dwPOV, plat::JOY_POVCENTERED);
  EXPECT_EQ(plat::JoyGetPosEx(1, info), plat::JOYERR_UNPLUGGED);
  EXPECT_EQ(plat::JoyGetPosEx(8, info), plat::JOYERR_PARMS);
}

TEST_F(InputTest, PluggedSticksTakeTheLowestFreeNumber) {
  auto first = std::make_unique<VirtualStick>();
  VirtualStick second;
  second.Axes(0, 0);
  plat::JoyInfo info;
  ASSERT_EQ(plat::JoyGetPosEx(1, info), plat::JOYERR_NOERROR);
  EXPECT_EQ(info.dwXpos, 0u);
  // Destroying the first stick detaches it and pumps the removal, so number 0 is free before the
  // third stick arrives. The axis extremes tell the sticks apart: 0 is the second, 65535 the
  // third.
  first.reset();
  EXPECT_EQ(plat::JoyGetPosEx(0, info), plat::JOYERR_UNPLUGGED);
  EXPECT_EQ(plat::JoyGetPosEx(1, info), plat::JOYERR_NOERROR) << "the other stick keeps its number";
  VirtualStick third;
  third.Axes(65535, 65535);
  ASSERT_EQ(plat::JoyGetPosEx(0, info), plat::JOYERR_NOERROR);
  EXPECT_EQ(info.dwXpos, 65535u);
}

}  // namespace
}  // namespace inputtest

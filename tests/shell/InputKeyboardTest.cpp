// The scancode table and the keyboard state the main thread hands to the polls.
#include "InputDevices.h"

namespace inputtest {
namespace {

TEST(InputKeyboard, ScancodesMapToTheCodesKeyConfigStores) {
  struct Case {
    SDL_Scancode scancode;
    int vk;
  };
  const Case cases[] = {
      {SDL_SCANCODE_A, 'A'},       {SDL_SCANCODE_Z, 'Z'},       {SDL_SCANCODE_0, '0'},
      {SDL_SCANCODE_9, '9'},       {SDL_SCANCODE_LEFT, 37},     {SDL_SCANCODE_UP, 38},
      {SDL_SCANCODE_RIGHT, 39},    {SDL_SCANCODE_DOWN, 40},     {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_RETURN, 13},   {SDL_SCANCODE_KP_ENTER, 13}, {SDL_SCANCODE_ESCAPE, 27},
      {SDL_SCANCODE_F1, 0x70},     {SDL_SCANCODE_F12, 0x7B},    {SDL_SCANCODE_KP_0, 0x60},
      {SDL_SCANCODE_KP_9, 0x69},   {SDL_SCANCODE_LSHIFT, 0xA0}, {SDL_SCANCODE_RCTRL, 0xA3},
      {SDL_SCANCODE_COMMA, 0xBC},  {SDL_SCANCODE_INTERNATIONAL3, 0xDC},
      {SDL_SCANCODE_UNKNOWN, 0},   {SDL_SCANCODE_MUTE, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::ScancodeToVirtualKey(c.scancode), c.vk) << c.scancode;
  EXPECT_EQ(plat::ScancodeToVirtualKey(-1), 0);
  EXPECT_EQ(plat::ScancodeToVirtualKey(SDL_NUM_SCANCODES), 0);
}

TEST_F(InputTest, KeyStateFollowsEventsAndEitherSideModifiers) {
  Key(SDL_SCANCODE_RSHIFT, true);
  Key(SDL_SCANCODE_Q, true);
  Key(SDL_SCANCODE_Q, true);  // key repeat changes nothing
  plat::KeyboardState keys = plat::ReadKeyboard();
  EXPECT_TRUE(keys.IsDown(0xA1));
  EXPECT_TRUE(keys.IsDown(plat::VK_SHIFT));
  EXPECT_FALSE(keys.IsDown(0xA0));
  EXPECT_TRUE(keys.IsDown('Q'));
  EXPECT_FALSE(keys.IsDown(300));
  EXPECT_LT(plat::GetAsyncKeyState('Q'), 0);
  EXPECT_EQ(plat::GetAsyncKeyState('W'), 0);
  Key(SDL_SCANCODE_Q, false);
  EXPECT_EQ(plat::GetAsyncKeyState('Q'), 0);
  EXPECT_TRUE(keys.IsDown('Q')) << "a snapshot keeps its moment";

  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.button = SDL_BUTTON_LEFT;
  plat::HandleKeyboardEvent(mouse);
  EXPECT_LT(plat::GetAsyncKeyState(plat::VK_LBUTTON), 0);

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  plat::HandleKeyboardEvent(focus);
  EXPECT_EQ(plat::GetAsyncKeyState(plat::VK_SHIFT), 0) << "nothing stays held once the focus leaves";
  EXPECT_EQ(plat::GetAsyncKeyState(plat::VK_LBUTTON), 0);
}

}  // namespace
}  // namespace inputtest

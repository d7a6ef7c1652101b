// The keyboard state the main thread hands to the game thread once per frame, and input arriving through the window's event pump.
#include <atomic>
#include <thread>

#include "InputDevices.h"
#include "platform/window/Display.h"
#include "platform/window/Message.h"

namespace inputtest {
namespace {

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

TEST_F(InputTest, EachFrameReadsOneCopyOfTheKeyboard) {
  // A tap that went down and up between two frames is seen by the next frame only.
  Key(SDL_SCANCODE_Z, true);
  Key(SDL_SCANCODE_Z, false);
  ASSERT_EQ(Poll(), 1);
  EXPECT_EQ(Player().m_wButton, 1);
  EXPECT_LT(plat::GetAsyncKeyState('Z'), 0) << "the rest of the frame agrees with the poll";
  ASSERT_EQ(Poll(), 1);
  EXPECT_EQ(Player().m_wButton, 0);
  EXPECT_EQ(plat::GetAsyncKeyState('Z'), 0);

  // A release during the frame reaches the frame's thread with the next frame; another thread
  // reads the live state.
  Key(SDL_SCANCODE_LEFT, true);
  ASSERT_EQ(Poll(), 1);
  Key(SDL_SCANCODE_LEFT, false);
  EXPECT_LT(plat::GetAsyncKeyState(plat::VK_LEFT), 0);
  std::int16_t elsewhere = -1;
  std::thread([&] { elsewhere = plat::GetAsyncKeyState(plat::VK_LEFT); }).join();
  EXPECT_EQ(elsewhere, 0);
  ASSERT_EQ(Poll(), 1);
  EXPECT_EQ(Player().m_wDirection, 0);
  EXPECT_EQ(plat::GetAsyncKeyState(plat::VK_LEFT), 0);

  // Losing the focus releases the keys of the frame already taken as well.
  Key(SDL_SCANCODE_UP, true);
  ASSERT_EQ(Poll(), 1);
  plat::ReleaseAllKeys();
  EXPECT_EQ(plat::GetAsyncKeyState(plat::VK_UP), 0);
}

TEST_F(InputTest, GameThreadNeverSeesHalfAChange) {
  // The main thread presses and releases Left and Z while the game thread runs frames; within
  // a frame every read must agree with that frame's poll.
  std::atomic<bool> stop{false};
  std::atomic<int> disagreements{0};
  std::atomic<int> framesWithKeys{0};
  std::atomic<bool> pressing{false};
  std::thread game([&] {
    // Frames start once the keys move, and go on until some of them saw keys held.
    while (!pressing) std::this_thread::yield();
    cInput input;
    for (int frame = 0; frame < 3000 || (framesWithKeys == 0 && frame < 3000000); ++frame) {
      input.PollInputFixed(0, 2, 60);
      for (int read = 0; read < 20; ++read) {
        const bool left = plat::GetAsyncKeyState(plat::VK_LEFT) < 0;
        const bool z = plat::GetAsyncKeyState('Z') < 0;
        if (left != ((input.m_wDirection & INPUT_LEFT) != 0) || z != ((input.m_wButton & 1) != 0)) ++disagreements;
      }
      if (input.m_wDirection || input.m_wButton) ++framesWithKeys;
    }
    stop = true;
  });
  for (bool down = true; !stop; down = !down) {
    Key(SDL_SCANCODE_LEFT, down);
    Key(SDL_SCANCODE_Z, down);
    pressing = true;
  }
  game.join();
  EXPECT_EQ(disagreements, 0);
  EXPECT_GT(framesWithKeys, 0);
}

TEST_F(InputTest, WindowEventsReachThePlayersInput) {
  HWND window = plat::CreateWindow(plat::DefWindowProc);
  ASSERT_TRUE(plat::OpenDisplay(window, 640, 480));
  plat::InitInputDevices();
  ASSERT_TRUE(plat::InitJoysticks());
  auto pumpWindow = [] {
    plat::MSG msg;
    for (int turn = 0; turn < 3; ++turn)
      while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
  };
  auto push = [](Uint32 type, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  };
  // A joystick plugged in while the window runs arrives through the same pump.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr);
  push(SDL_KEYDOWN, SDL_SCANCODE_UP);
  push(SDL_KEYDOWN, SDL_SCANCODE_X);
  pumpWindow();
  ASSERT_EQ(Poll(), 1);
  EXPECT_EQ(Player().m_wDirection, INPUT_UP);
  EXPECT_EQ(Player().m_wButton, 2);

  SDL_JoystickSetVirtualAxis(stick, 0, 32767);
  SDL_JoystickSetVirtualButton(stick, 3, SDL_PRESSED);
  pumpWindow();
  push(SDL_KEYUP, SDL_SCANCODE_UP);
  pumpWindow();
  ASSERT_EQ(Poll(), 1);
  EXPECT_EQ(Player().m_wDirection, INPUT_RIGHT);
  EXPECT_EQ(Player().m_wButton, 8) << "the stick's buttons hide the keyboard's";

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  plat::ReleaseInputDevices();
  plat::CloseDisplay();
  plat::DestroyWindow(window);
  ASSERT_EQ(Poll(), 1);
  EXPECT_EQ(Player().m_wDirection, 0) << "nothing stays held after the devices are released";
  EXPECT_EQ(Player().m_wButton, 0);
}

}  // namespace
}  // namespace inputtest

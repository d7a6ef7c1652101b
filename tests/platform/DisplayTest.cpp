// The display: SDL events become window messages, listeners see them, frames are handed over.
#include <gtest/gtest.h>

#include <SDL.h>

#include <thread>
#include <vector>

#include "platform/Display.h"
#include "platform/Message.h"
#include "platform/Present.h"
#include "platform/VirtualKey.h"

namespace {

std::vector<plat::MSG> g_got;
LRESULT Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  g_got.push_back(plat::MSG{window, message, wParam, lParam});
  return 0;
}

std::vector<plat::MSG> Drain() {
  g_got.clear();
  plat::MSG msg;
  for (int turn = 0; turn < 5; ++turn)
    while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
  return g_got;
}

bool Has(const std::vector<plat::MSG>& msgs, UINT message, WPARAM wParam) {
  for (const auto& m : msgs)
    if (m.message == message && m.wParam == wParam) return true;
  return false;
}

TEST(Display, EventsBecomeMessagesAndFramesAreHandedOver) {
  HWND w = plat::CreateWindow(Record);
  std::uint32_t pixel = 0;
  EXPECT_FALSE(plat::PresentFrame(&pixel, 1, 1, 4));  // no window yet
  ASSERT_TRUE(plat::OpenDisplay(w, 640, 480));
  plat::ShowDisplay();
  auto msgs = Drain();
  EXPECT_TRUE(Has(msgs, WM_ACTIVATEAPP, 1));  // headless counts as active

  std::vector<SDL_Keycode> heard;
  int id = plat::AddEventListener([&](const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN) heard.push_back(e.key.keysym.scancode);
  });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&key);
  key.key.keysym.scancode = SDL_SCANCODE_Z;
  key.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&key);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  msgs = Drain();
  plat::RemoveEventListener(id);
  EXPECT_TRUE(Has(msgs, WM_KEYDOWN, 0x1B));
  EXPECT_TRUE(Has(msgs, WM_SYSKEYDOWN, 'Z'));
  EXPECT_TRUE(Has(msgs, WM_CLOSE, 0));
  EXPECT_EQ(heard, (std::vector<SDL_Keycode>{SDL_SCANCODE_ESCAPE, SDL_SCANCODE_Z}));

  // A frame from another thread, with a pitch wider than its rows.
  std::vector<std::uint32_t> frame(4 * 3, 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) frame[static_cast<std::size_t>(y * 4 + x)] = static_cast<std::uint32_t>(y * 16 + x);
  std::thread drawer([&] { EXPECT_TRUE(plat::PresentFrame(frame.data(), 3, 3, 16)); });
  drawer.join();
  Drain();  // the display thread uploads and shows it
  std::uint32_t got[9];
  ASSERT_TRUE(plat::GetPresentedFrame(got, 3, 3));
  EXPECT_EQ(got[4], 0x11u);
  EXPECT_EQ(got[8], 0x22u);
  EXPECT_FALSE(plat::GetPresentedFrame(got, 2, 2));
  plat::CloseDisplay();
  EXPECT_FALSE(plat::PresentFrame(frame.data(), 3, 3, 16));
  plat::DestroyWindow(w);
}

TEST(Display, KeysHaveTheirVirtualKeyCodes) {
  struct Case {
    SDL_Scancode sc;
    int vk;
  } cases[] = {{SDL_SCANCODE_A, 'A'}, {SDL_SCANCODE_0, '0'}, {SDL_SCANCODE_F12, 0x7B}, {SDL_SCANCODE_LEFT, 0x25},
               {SDL_SCANCODE_RSHIFT, 0x10}, {SDL_SCANCODE_KP_5, 0x65}, {SDL_SCANCODE_RETURN, 0x0D},
               {SDL_SCANCODE_UNKNOWN, 0}};
  for (const auto& c : cases) EXPECT_EQ(plat::VirtualKeyFromScancode(c.sc), c.vk) << c.sc;
}

}  // namespace

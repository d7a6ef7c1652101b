// The display: SDL events become window messages, listeners see them, frames are handed over.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/Display.h"
#include "platform/FrameHandover.h"
#include "platform/Message.h"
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
  // The new window tells where it is, as later moves do.
  int x = -1, y = -1;
  SDL_GetWindowPosition(plat::GetDisplayWindow(), &x, &y);
  const auto move = std::find_if(msgs.begin(), msgs.end(), [](const plat::MSG& m) { return m.message == WM_MOVE; });
  ASSERT_NE(move, msgs.end());
  EXPECT_EQ(move->lParam, static_cast<LPARAM>((y << 16) | x));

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

TEST(Display, LetterboxKeepsTheProportionsAndCentres) {
  struct Case {
    int outW, outH, picW, picH;
    plat::DisplayRect want;
  } cases[] = {
      {640, 480, 640, 480, {0, 0, 640, 480}},      // the window at 100 per cent
      {1280, 960, 640, 480, {0, 0, 1280, 960}},    // zoomed: no bars
      {1920, 1080, 640, 480, {240, 0, 1440, 1080}},  // wide desktop: bars left and right
      {1280, 1024, 640, 480, {0, 32, 1280, 960}},  // 5:4 desktop: bars above and below
      {1366, 768, 640, 480, {171, 0, 1024, 768}},  // odd remainder: the extra column goes right
      {1000, 751, 640, 480, {0, 0, 1000, 750}},    // rounded down, never past the output
      {16, 6, 4, 3, {4, 0, 8, 6}},
      {0, 480, 640, 480, {}},
      {640, 480, 0, 480, {}},
      {-5, 480, 640, 480, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plat::LetterboxRect(c.outW, c.outH, c.picW, c.picH), c.want) << c.outW << "x" << c.outH;
}

// The window shows the frame scaled into the letterbox rectangle with black bars around it.
TEST(Display, ShownFrameIsScaledAndLetterboxed) {
  HWND w = plat::CreateWindow(Record);
  ASSERT_TRUE(plat::OpenDisplay(w, 4, 3));
  plat::ShowDisplay();
  std::vector<std::uint32_t> frame(12);
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = 0x101010u * static_cast<std::uint32_t>(i + 1);
  ASSERT_TRUE(plat::PresentFrame(frame.data(), 4, 3, 16));
  Drain();
  std::vector<std::uint32_t> shown;
  int width = 0, height = 0;
  ASSERT_TRUE(plat::ReadDisplayPixels(shown, width, height));
  ASSERT_EQ(width, 4);
  ASSERT_EQ(height, 3);
  EXPECT_EQ(shown, frame);

  // A wider window (or a wide desktop in full screen): twice the size, bars of 4 columns.
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; !window && id < 1000; ++id) window = SDL_GetWindowFromID(id);
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 16, 6);
  Drain();
  ASSERT_TRUE(plat::ReadDisplayPixels(shown, width, height));
  ASSERT_EQ(width, 16);
  ASSERT_EQ(height, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool picture = x >= 4 && x < 12;
      const std::uint32_t want = picture ? frame[static_cast<std::size_t>(y / 2 * 4 + (x - 4) / 2)] : 0u;
      EXPECT_EQ(shown[static_cast<std::size_t>(y * 16 + x)], want) << x << "," << y;
    }
  plat::CloseDisplay();
  EXPECT_FALSE(plat::ReadDisplayPixels(shown, width, height));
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

TEST(Display, OfAMinimiseAndARestoreAskedBeforeThePumpTheLaterWins) {
  HWND w = plat::CreateWindow(Record);
  ASSERT_TRUE(plat::OpenDisplay(w, 640, 480));
  plat::ShowDisplay();
  for (bool minimiseLast : {true, false, true}) {
    std::thread([minimiseLast] {
      if (minimiseLast) {
        plat::RestoreDisplay();
        plat::MinimiseDisplay();
      } else {
        plat::MinimiseDisplay();
        plat::RestoreDisplay();
      }
    }).join();
    Drain();
    EXPECT_EQ(plat::IsDisplayMinimised(), minimiseLast);
  }
  plat::CloseDisplay();
  plat::DestroyWindow(w);
}

TEST(Display, BehindAModalWindowItOnlyRepaints) {
  HWND w = plat::CreateWindow(Record);
  ASSERT_TRUE(plat::OpenDisplay(w, 640, 480));
  plat::ShowDisplay();
  Drain();
  int heard = 0;
  int id = plat::AddEventListener([&](const SDL_Event& e) { heard += e.type == SDL_KEYDOWN; });
  EXPECT_FALSE(plat::SetDisplayBehindModal(true));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_RETURN;
  SDL_PushEvent(&key);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  // Neither the key nor the close box reaches the program; the key state still follows.
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(plat::SetDisplayBehindModal(false));
  SDL_PushEvent(&close);
  EXPECT_TRUE(Has(Drain(), WM_CLOSE, 0));
  plat::RemoveEventListener(id);
  plat::CloseDisplay();
  plat::DestroyWindow(w);
}

}  // namespace

// The display: SDL events become window messages, listeners see them, frames are handed over.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialogs/Dialog.h"
#include "platform/input/VirtualKey.h"
#include "platform/window/Display.h"
#include "platform/window/DisplayEvents.h"
#include "platform/window/FrameHandover.h"
#include "platform/window/Message.h"
#include "platform/window/ScreenFit.h"
#include "support/ScopedEnv.h"
#include "support/WindowEvents.h"

namespace plat {
// Failures name a rectangle's place and size.
void PrintTo(const DisplayRect& r, std::ostream* out) { *out << r.x << "," << r.y << " " << r.w << "x" << r.h; }
}  // namespace plat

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
      {640, 480, 640, 480, {0, 0, 640, 480}},        // the window at 100 per cent
      {1280, 960, 640, 480, {0, 0, 1280, 960}},      // zoomed: no bars
      {1920, 1080, 640, 480, {240, 0, 1440, 1080}},  // wide desktop: bars left and right
      {1280, 1024, 640, 480, {0, 32, 1280, 960}},    // 5:4 desktop: bars above and below
      {1366, 768, 640, 480, {171, 0, 1024, 768}},    // odd remainder: the extra column goes right
      {1000, 751, 640, 480, {0, 0, 1000, 750}},      // rounded down, never past the output
      {16, 6, 4, 3, {4, 0, 8, 6}},
      {0, 480, 640, 480, {}},
      {640, 480, 0, 480, {}},
      {-5, 480, 640, 480, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plat::LetterboxRect(c.outW, c.outH, c.picW, c.picH), c.want) << c.outW << "x" << c.outH;
}

// A saved place, the screens it is kept on and where the window comes.
struct PlaceCase {
  const char* what;
  plat::DisplayRect window;
  const std::vector<plat::DisplayRect>& screens;
  plat::DisplayRect want;
};
const std::vector<plat::DisplayRect> kOneScreen{{0, 0, 1280, 1024}};
const std::vector<plat::DisplayRect> kTwoScreens{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};

void ExpectPlaces(std::initializer_list<PlaceCase> cases) {
  for (const PlaceCase& c : cases) EXPECT_EQ(plat::KeepOnScreen(c.window, c.screens), c.want) << c.what;
}

// A saved place is kept while the user can still take the window by its top, on any screen;
// otherwise the window comes back onto the first screen.
TEST(Display, AWindowPlaceOffEveryScreenComesBackOnTheScreen) {
  const auto& one = kOneScreen;
  const auto& two = kTwoScreens;
  ExpectPlaces({
      {"on the screen", {100, 100, 640, 480}, one, {100, 100, 640, 480}},
      {"half off the right edge", {1000, 100, 640, 480}, one, {1000, 100, 640, 480}},
      {"far right", {5000, 100, 640, 480}, one, {640, 100, 640, 480}},
      {"below the bottom", {100, 99999, 640, 480}, one, {100, 544, 640, 480}},
      {"too little left to take", {1240, 100, 640, 480}, one, {640, 100, 640, 480}},
      {"its top above the screen", {100, -20, 640, 480}, one, {100, 0, 640, 480}},
      {"on the second screen", {2000, 200, 640, 480}, two, {2000, 200, 640, 480}},
      {"past the second screen", {4000, 200, 640, 480}, two, {640, 200, 640, 480}},
      {"larger than the screen: brought to its size", {5000, 5000, 2000, 2000}, one, {0, 0, 1280, 1024}},
      {"a tiny window in the corner", {1270, 1014, 10, 10}, one, {1270, 1014, 10, 10}},
  });
  EXPECT_EQ(plat::KeepOnScreen({5000, 5000, 640, 480}, {}), (plat::DisplayRect{5000, 5000, 640, 480}));
}

// A placement file of any values: the sizes are brought within the screens before any sum, so a
// size near the int range's end neither overflows nor leaves a window no screen can show.
TEST(Display, APlaceOfAnyValuesComesOnAScreen) {
  const auto& one = kOneScreen;
  const auto& two = kTwoScreens;
  constexpr int kMax = INT_MAX, kMin = INT_MIN;
  ExpectPlaces({
      {"widest", {100, 100, kMax, 480}, one, {100, 100, 1280, 480}},
      {"tallest", {100, 100, 640, kMax}, one, {100, 100, 640, 1024}},
      {"widest on the wider second screen", {2000, 200, kMax, 480}, two, {2000, 200, 1920, 480}},
      {"every value at the top", {kMax, kMax, kMax, kMax}, one, {0, 0, 1280, 1024}},
      {"corner at the top", {kMax - 10, kMax - 10, 640, 480}, two, {640, 544, 640, 480}},
      {"corner at the bottom", {kMin, kMin, 640, 480}, one, {0, 0, 640, 480}},
      {"every value at the bottom", {kMin, kMin, kMin, kMin}, one, {0, 0, 1, 1}},
      {"no size", {100, 100, 0, 0}, one, {100, 100, 1, 1}},
      {"negative sizes", {100, 100, -640, -480}, one, {100, 100, 1, 1}},
      {"negative size past the left", {kMin + 5, 100, -1, 480}, one, {0, 100, 1, 480}},
  });
}

// A least size bounds the saved size from below, and the largest screen from above; a screen
// smaller than the least wins, so that the window still fits on it.
TEST(Display, APlaceIsNoSmallerThanTheLeastSize) {
  const std::vector<plat::DisplayRect> small{{0, 0, 300, 200}};
  const struct {
    const char* what;
    plat::DisplayRect window;
    const std::vector<plat::DisplayRect>& screens;
    plat::DisplayRect want;
  } cases[] = {
      {"one pixel", {5, 5, 1, 1}, kOneScreen, {5, 5, 320, 240}},
      {"three by two", {5, 5, 3, 2}, kOneScreen, {5, 5, 320, 240}},
      {"no size", {100, 100, 0, -5}, kOneScreen, {100, 100, 320, 240}},
      {"at the least", {5, 5, 320, 240}, kOneScreen, {5, 5, 320, 240}},
      {"larger", {5, 5, 800, 600}, kOneScreen, {5, 5, 800, 600}},
      {"in the corner, moved in as far as its least size allows", {1270, 1014, 1, 1}, kOneScreen, {960, 784, 320, 240}},
      {"the largest", {0, 0, INT_MAX, INT_MAX}, kOneScreen, {0, 0, 1280, 1024}},
      {"a screen smaller than the least", {0, 0, 1, 1}, small, {0, 0, 300, 200}},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::KeepOnScreen(c.window, c.screens, 320, 240), c.want) << c.what;
}

// The frame fitted on the screen once its widths are known: a frame larger than the screen is made
// the screen's size (its client smaller), never below the least size unless the screen is smaller.
TEST(Display, AFrameIsFittedInsideTheScreen) {
  const plat::DisplayRect screen{0, 0, 1280, 1000};
  const struct {
    const char* what;
    plat::DisplayRect frame, screen;
    plat::DisplayRect want;
  } cases[] = {
      {"fits", {100, 100, 660, 520}, screen, {100, 100, 660, 520}},
      {"its bottom below the screen", {0, 0, 1280, 1024}, screen, {0, 0, 1280, 1000}},
      {"wider and off the right", {50, 10, 1300, 500}, screen, {0, 10, 1280, 500}},
      {"below the least", {0, 0, 100, 100}, screen, {0, 0, 340, 270}},
      {"off the bottom right", {1200, 900, 340, 270}, screen, {940, 730, 340, 270}},
      {"a screen smaller than the least", {0, 0, 1280, 1024}, {10, 20, 300, 200}, {10, 20, 300, 200}},
      {"an empty screen", {0, 0, 640, 480}, {0, 0, 0, 0}, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::FitInside(c.frame, c.screen, 340, 270), c.want) << c.what;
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

// What the renderer holds now, read straight from it: what the window was last given to show.
std::vector<std::uint32_t> RendererPixels(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
  SDL_Renderer* renderer = SDL_GetRenderer(plat::GetDisplayWindow());
  if (!renderer || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4) != 0)
    return {};
  for (std::uint32_t& p : pixels) p &= 0xFFFFFFu;
  return pixels;
}

// The window appears with its renderer made and its picture drawn, without waiting for a pump:
// the latest frame handed over, or black before the first, never an empty window.
TEST(Display, AWindowIsShownWithItsPicture) {
  for (const bool framed : {true, false}) {
    SCOPED_TRACE(framed ? "a frame handed over" : "no frame yet");
    HWND w = plat::CreateWindow(Record);
    ASSERT_TRUE(plat::OpenDisplay(w, 4, 3));
    EXPECT_EQ(SDL_GetRenderer(plat::GetDisplayWindow()), nullptr);  // not before it is needed
    const std::vector<std::uint32_t> frame(12, 0x445566u);
    if (framed) {
      ASSERT_TRUE(plat::PresentFrame(frame.data(), 4, 3, 16));
    }
    plat::ShowDisplay();
    EXPECT_TRUE(SDL_GetWindowFlags(plat::GetDisplayWindow()) & SDL_WINDOW_SHOWN);
    EXPECT_EQ(RendererPixels(4, 3), framed ? frame : std::vector<std::uint32_t>(12, 0u));
    EXPECT_EQ(plat::GetDisplayError(), "");
    plat::CloseDisplay();
    plat::DestroyWindow(w);
  }
}

// With no window system to reach, the video library would go on with a driver that shows
// nothing: no window is made then, unless a run without a screen was asked for by name.
TEST(Display, WithoutAWindowSystemOnlyADriverAskedForShowsNothing) {
  const ScopedEnv display("DISPLAY", ":none-such");
  const ScopedEnv wayland("WAYLAND_DISPLAY", "/nonexistent/wayland-none-such");
  const ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  HWND w = plat::CreateWindow(Record);
  {
    const ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    EXPECT_FALSE(plat::OpenDisplay(w, 640, 480));
    EXPECT_EQ(plat::GetDisplayError(), "no window system could be reached");
    EXPECT_FALSE(plat::IsDisplayOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the video system is left as it was";
  }
  for (const char* asked : {"offscreen", "dummy"}) {
    const ScopedEnv driver("SDL_VIDEODRIVER", asked);
    ASSERT_TRUE(plat::OpenDisplay(w, 640, 480)) << asked;
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), asked);
    plat::CloseDisplay();
  }
  plat::DestroyWindow(w);
}

// A display open on the test's thread around a test, with the window shown.
class OpenDisplay : public testing::Test {
 protected:
  void SetUp() override {
    m_hWnd = plat::CreateWindow(Record);
    ASSERT_TRUE(plat::OpenDisplay(m_hWnd, 640, 480));
    plat::ShowDisplay();
    Drain();
  }
  void TearDown() override {
    plat::CloseDisplay();
    plat::DestroyWindow(m_hWnd);
  }
  HWND m_hWnd = nullptr;
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The window library places and sizes the display's window through its handle: the window
// rectangle is the client area on the desktop, from any thread, also where the driver reports
// nothing back.
TEST_F(OpenDisplay, WindowGeometryIsTheClientAreaAsPlaced) {
  struct Case {
    int x, y, w, h;
    bool fromOtherThread;
  } cases[] = {
      {100, 50, 640, 480, false},
      {0, 0, 1280, 960, true},  // zoomed to 200 per cent by another thread
      {-30, 20, 1920, 1440, false},
      {7, 9, 641, 481, true},
  };
  for (const Case& c : cases) {
    bool placed = false;
    if (c.fromOtherThread)
      std::thread([&] { placed = plat::SetWindowPos(m_hWnd, c.x, c.y, c.w, c.h); }).join();
    else
      placed = plat::SetWindowPos(m_hWnd, c.x, c.y, c.w, c.h);
    ASSERT_TRUE(placed) << c.w;
    Drain();
    RECT window, client;
    ASSERT_TRUE(plat::GetWindowRect(m_hWnd, window));
    ASSERT_TRUE(plat::GetClientRect(m_hWnd, client));
    EXPECT_TRUE(SameRect(window, RECT{c.x, c.y, c.x + c.w, c.y + c.h})) << c.w;
    EXPECT_TRUE(SameRect(client, RECT{0, 0, c.w, c.h})) << c.w;
    int w = 0, h = 0;
    SDL_GetWindowSize(plat::GetDisplayWindow(), &w, &h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.w, c.h));
  }
  // An empty size is refused and changes nothing.
  EXPECT_FALSE(plat::SetWindowPos(m_hWnd, 1, 1, 0, 480));
  RECT window;
  ASSERT_TRUE(plat::GetWindowRect(m_hWnd, window));
  EXPECT_TRUE(SameRect(window, RECT{7, 9, 648, 490}));
  // Another window of the program is not the display's.
  HWND other = plat::CreateWindow(Record);
  EXPECT_FALSE(plat::GetWindowRect(other, window));
  EXPECT_FALSE(plat::SetWindowPos(other, 0, 0, 640, 480));
  plat::DestroyWindow(other);
}

TEST_F(OpenDisplay, MaximisedAndMinimisedFollowTheRequests) {
  enum Action { Maximise, Minimise, Restore };
  struct Step {
    Action action;
    bool minimised, maximised;
  } steps[] = {
      {Maximise, false, true}, {Minimise, true, false},
      {Restore, false, true},   // a minimised window comes back maximised
      {Restore, false, false},  // a maximised one gets its normal size
      {Minimise, true, false}, {Restore, false, false},
      {Maximise, false, true},
  };
  EXPECT_FALSE(plat::IsDisplayMaximised());
  for (const Step& s : steps) {
    switch (s.action) {
      case Maximise: plat::MaximiseDisplay(); break;
      case Minimise: plat::MinimiseDisplay(); break;
      case Restore: plat::RestoreDisplay(); break;
    }
    Drain();
    EXPECT_EQ(plat::IsDisplayMinimised(), s.minimised) << &s - steps;
    EXPECT_EQ(plat::IsDisplayMaximised(), s.maximised) << &s - steps;
  }
}

// What the desktop reports of a window it maximises or restores, as an X window manager sends it.
void DesktopMoves(std::initializer_list<std::array<int, 3>> events) {
  for (const auto& [event, a, b] : events) PushWindowEvent(event, a, b);
  Drain();
}

struct Frame {
  int x, y, w, h;
  bool operator==(const Frame&) const = default;
};
Frame NormalFrame() {
  Frame f{};
  EXPECT_TRUE(plat::GetDisplayNormalFrame(f.x, f.y, f.w, f.h));
  return f;
}

// A maximised window keeps the place it came from, which is what is saved; a place the program
// gives it (a zoom) and a restore give it its normal state again.
TEST_F(OpenDisplay, AMaximisedWindowKeepsItsNormalPlace) {
  ASSERT_TRUE(plat::SetDisplayRect(100, 80, 800, 600));
  Drain();
  EXPECT_EQ(NormalFrame(), (Frame{100, 80, 800, 600}));

  DesktopMoves(
      {{SDL_WINDOWEVENT_MAXIMIZED, 0, 0}, {SDL_WINDOWEVENT_MOVED, 0, 19}, {SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1061}});
  RECT shown;
  ASSERT_TRUE(plat::GetDisplayRect(shown));
  EXPECT_TRUE(SameRect(shown, RECT{0, 19, 1920, 1080}));
  EXPECT_TRUE(plat::IsDisplayMaximised());
  EXPECT_EQ(NormalFrame(), (Frame{100, 80, 800, 600}));

  // The desktop's restore brings it back; then the user moves it.
  DesktopMoves({{SDL_WINDOWEVENT_RESTORED, 0, 0},
                {SDL_WINDOWEVENT_MOVED, 100, 80},
                {SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600},
                {SDL_WINDOWEVENT_MOVED, 300, 200}});
  EXPECT_FALSE(plat::IsDisplayMaximised());
  EXPECT_EQ(NormalFrame(), (Frame{300, 200, 800, 600}));

  // Maximised again, a zoom places it: the window leaves the maximised state for that place.
  DesktopMoves(
      {{SDL_WINDOWEVENT_MAXIMIZED, 0, 0}, {SDL_WINDOWEVENT_MOVED, 0, 19}, {SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1061}});
  ASSERT_TRUE(plat::IsDisplayMaximised());
  ASSERT_TRUE(plat::SetDisplayRect(320, 40, 1280, 960));
  Drain();
  EXPECT_FALSE(plat::IsDisplayMaximised());
  EXPECT_EQ(NormalFrame(), (Frame{320, 40, 1280, 960}));
  ASSERT_TRUE(plat::GetDisplayRect(shown));
  EXPECT_TRUE(SameRect(shown, RECT{320, 40, 1600, 1000}));
}

// The desktop's report of a place the window has already left (queued before the program placed
// it, as the frame fitted on the screen just after the window is shown is) neither moves the window's
// place back nor is what the end saves: the place the window has is.
TEST_F(OpenDisplay, AMoveReportedBeforeTheProgramsOwnPlaceDoesNotBringBackThePlaceItLeft) {
  ASSERT_TRUE(plat::SetDisplayRect(641, 564, 640, 480));
  Drain();
  // Queued as the desktop mapped the window, read only after the program's own place below.
  PushWindowEvent(SDL_WINDOWEVENT_MOVED, 641, 564);
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480);
  ASSERT_TRUE(plat::SetDisplayRect(639, 539, 600, 450));
  Drain();
  RECT shown;
  ASSERT_TRUE(plat::GetDisplayRect(shown));
  EXPECT_TRUE(SameRect(shown, RECT{639, 539, 1239, 989}));
  EXPECT_EQ(NormalFrame(), (Frame{639, 539, 600, 450}));
}

// What the window shows: the software renderer of the dummy driver presents into the window's
// surface.
std::vector<std::uint32_t> WindowPixels() {
  SDL_Surface* surface = SDL_GetWindowSurface(plat::GetDisplayWindow());
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
  SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                    SDL_PIXELFORMAT_RGB888, pixels.data(), surface->w * 4);
  for (std::uint32_t& p : pixels) p &= 0xFFFFFFu;
  return pixels;
}

TEST_F(OpenDisplay, RepaintShowsTheLatestFrameAgain) {
  ASSERT_TRUE(plat::SetWindowPos(m_hWnd, 0, 0, 4, 2));
  Drain();
  EXPECT_FALSE(plat::RepaintDisplay());  // nothing handed over yet
  const std::vector<std::uint32_t> first(8, 0x112233u), second{1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_TRUE(plat::PresentFrame(first.data(), 4, 2, 16));
  Drain();
  EXPECT_EQ(WindowPixels(), first);
  // A frame handed over but not yet shown is the one a repaint shows.
  std::thread([&] { EXPECT_TRUE(plat::PresentFrame(second.data(), 4, 2, 16)); }).join();
  ASSERT_TRUE(plat::RepaintDisplay());
  EXPECT_EQ(WindowPixels(), second);
  // Painted over (an exposed window), a repaint brings the same frame back.
  SDL_Surface* surface = SDL_GetWindowSurface(plat::GetDisplayWindow());
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 0));
  ASSERT_TRUE(plat::RepaintDisplay());
  EXPECT_EQ(WindowPixels(), second);
}

// A zoomed client area shows each pixel of the frame as a k x k block; a size that is no
// multiple of the frame keeps the largest that fits, centred between black bars.
TEST_F(OpenDisplay, ZoomedWindowShowsEachPixelAsABlock) {
  std::vector<std::uint32_t> frame(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      frame[static_cast<std::size_t>(y * 640 + x)] = static_cast<std::uint32_t>(y << 10 | x);
  ASSERT_TRUE(plat::PresentFrame(frame.data(), 640, 480, 640 * 4));
  struct Case {
    int w, h, k, barX, barY;
  } cases[] = {
      {1280, 960, 2, 0, 0}, {1920, 1440, 3, 0, 0}, {1300, 960, 2, 10, 0}, {1280, 1000, 2, 0, 20}, {640, 480, 1, 0, 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(plat::SetWindowPos(m_hWnd, 0, 0, c.w, c.h));
    Drain();
    std::vector<std::uint32_t> shown;
    int width = 0, height = 0;
    ASSERT_TRUE(plat::ReadDisplayPixels(shown, width, height));
    ASSERT_EQ(std::make_pair(width, height), std::make_pair(c.w, c.h));
    int wrong = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const int fx = (x - c.barX) / c.k, fy = (y - c.barY) / c.k;
        const bool picture = x >= c.barX && y >= c.barY && fx < 640 && fy < 480;
        const std::uint32_t want = picture ? frame[static_cast<std::size_t>(fy * 640 + fx)] : 0u;
        if (shown[static_cast<std::size_t>(y) * static_cast<std::size_t>(c.w) + static_cast<std::size_t>(x)] != want &&
            wrong++ < 3)
          ADD_FAILURE() << c.w << "x" << c.h << " at " << x << "," << y;
      }
    EXPECT_EQ(wrong, 0) << c.w << "x" << c.h;
  }
}

// Writers on several threads and the display thread taking frames meanwhile: every frame taken
// is one writer's whole frame, each writer's frames arrive in order, and a writer dropped
// without publishing hands nothing over.
TEST_F(OpenDisplay, FramesFromSeveralWritersArriveWhole) {
  constexpr int kW = 64, kH = 48, kFrames = 300;
  std::atomic<int> running{2};
  auto write = [&](std::uint32_t writer) {
    for (std::uint32_t n = 1; n <= kFrames; ++n) {
      plat::FrameWriter frame(kW, kH);
      ASSERT_TRUE(frame);
      // The top byte is not part of the colour: the frames read back must not show it.
      std::fill(frame.Frame().pixels, frame.Frame().pixels + kW * kH, 0xFF000000u | writer << 16 | n);
      EXPECT_TRUE(frame.Publish());
    }
    --running;
  };
  std::thread a(write, 1u), b(write, 2u);
  std::uint32_t last[3] = {0, 0, 0};
  int taken = 0;
  while (running > 0 || plat::IsFrameWaiting()) {
    bool fresh = false;
    const plat::HandoverFrame f = plat::TakeFrame(fresh);
    if (!fresh) continue;
    ++taken;
    ASSERT_EQ(std::make_pair(f.width, f.height), std::make_pair(kW, kH));
    const std::uint32_t v = f.pixels[0];
    ASSERT_TRUE(std::all_of(f.pixels, f.pixels + kW * kH, [v](std::uint32_t p) { return p == v; })) << std::hex << v;
    const std::uint32_t writer = v >> 16 & 0xFF, n = v & 0xFFFF;
    ASSERT_TRUE(writer == 1 || writer == 2) << std::hex << v;
    EXPECT_GT(n, last[writer]);
    last[writer] = n;
  }
  a.join();
  b.join();
  EXPECT_GT(taken, 0);
  EXPECT_TRUE(last[1] == kFrames || last[2] == kFrames);  // the very last frame is never lost
  std::vector<std::uint32_t> got(kW * kH);
  ASSERT_TRUE(plat::GetPresentedFrame(got.data(), kW, kH));
  const std::uint32_t shown = got[0];
  EXPECT_EQ(shown >> 24, 0u);
  {
    plat::FrameWriter dropped(kW, kH);
    ASSERT_TRUE(dropped);
    std::fill(dropped.Frame().pixels, dropped.Frame().pixels + kW * kH, 0x00ABCDEFu);
  }
  EXPECT_FALSE(plat::IsFrameWaiting());
  ASSERT_TRUE(plat::GetPresentedFrame(got.data(), kW, kH));
  EXPECT_EQ(got[0], shown);
  EXPECT_FALSE(plat::FrameWriter(0, kH));
}

// A frame is compared with the last one handed over, taken by the display or not yet: the same
// pixels are the same frame, a change of one pixel or of the size is a new one.
TEST_F(OpenDisplay, AFrameLikeTheLastIsKnownAsSuch) {
  constexpr int kW = 32, kH = 24;
  auto write = [](int w, int h, std::size_t changed, bool publish) {
    plat::FrameWriter frame(w, h);
    EXPECT_TRUE(frame);
    std::uint32_t* p = frame.Frame().pixels;
    for (std::size_t i = 0; i < static_cast<std::size_t>(w * h); ++i)
      p[i] = static_cast<std::uint32_t>(i * 2654435761u);
    if (changed < static_cast<std::size_t>(w * h)) p[changed] ^= 1;
    const bool same = frame.SameAsLast();
    if (publish) {
      EXPECT_TRUE(frame.Publish());
    }
    return same;
  };
  constexpr std::size_t kNone = ~std::size_t{0};
  EXPECT_FALSE(write(kW, kH, kNone, true));  // nothing handed over yet
  EXPECT_TRUE(write(kW, kH, kNone, false));
  EXPECT_FALSE(write(kW, kH, kW * kH - 1, false));
  EXPECT_FALSE(write(kW, kH, 0, false));
  EXPECT_FALSE(write(kH, kW, kNone, false));
  bool fresh = false;
  plat::TakeFrame(fresh);
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(write(kW, kH, kNone, false));  // the frame shown is the last one
  EXPECT_FALSE(write(kW, kH, 5, true));
  EXPECT_FALSE(write(kW, kH, kNone, false));  // the last is now the changed one
}

TEST(Display, KeysHaveTheirVirtualKeyCodes) {
  struct Case {
    SDL_Scancode sc;
    int vk;
  } cases[] = {{SDL_SCANCODE_A, 'A'},       {SDL_SCANCODE_0, '0'},       {SDL_SCANCODE_F12, 0x7B},
               {SDL_SCANCODE_LEFT, 0x25},   {SDL_SCANCODE_RSHIFT, 0x10}, {SDL_SCANCODE_KP_5, 0x65},
               {SDL_SCANCODE_RETURN, 0x0D}, {SDL_SCANCODE_UNKNOWN, 0}};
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

// The times the modal window over the display was brought forward.
int g_broughtForward = 0;
void CountForward() { ++g_broughtForward; }

TEST(Display, BehindAModalWindowTheUserIsLedToIt) {
  HWND w = plat::CreateWindow(Record);
  ASSERT_TRUE(plat::OpenDisplay(w, 640, 480));
  plat::ShowDisplay();
  Drain();
  int heard = 0;
  int id = plat::AddEventListener([&](const SDL_Event& e) { heard += e.type == SDL_KEYDOWN; });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_RETURN;
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_Event focusGained = focusLost;
  focusGained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  // Neither the key nor the activation reaches the program behind either (the key state still
  // follows). Behind a dialog the close box does, so that the user can end the player from under
  // it; behind a message box, which waits for its own answer, a click, the close box or the
  // window's activation brings the box forward instead, and nothing closes.
  const struct {
    const char* over;
    void (*forward)();
    bool closes;
    int broughtForward;
  } rows[] = {{"dialog", nullptr, true, 0}, {"message box", CountForward, false, 3}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.over);
    heard = 0;
    g_broughtForward = 0;
    EXPECT_FALSE(plat::SetDisplayBehindModal({true, r.forward}).on);
    for (SDL_Event* e : {&key, &close, &click, &focusLost, &focusGained}) SDL_PushEvent(e);
    const std::vector<plat::MSG> msgs = Drain();
    EXPECT_EQ(msgs.size(), r.closes ? 1u : 0u);
    EXPECT_EQ(Has(msgs, WM_CLOSE, 0), r.closes);
    EXPECT_EQ(g_broughtForward, r.broughtForward);
    EXPECT_EQ(heard, 1);
    const plat::BehindModal was = plat::SetDisplayBehindModal({});
    EXPECT_TRUE(was.on);
    EXPECT_EQ(was.forward, r.forward);
  }
  g_broughtForward = 0;
  SDL_PushEvent(&key);
  SDL_PushEvent(&close);
  const std::vector<plat::MSG> msgs = Drain();
  EXPECT_TRUE(Has(msgs, WM_KEYDOWN, 0x0D));
  EXPECT_TRUE(Has(msgs, WM_CLOSE, 0));
  EXPECT_EQ(g_broughtForward, 0);
  plat::RemoveEventListener(id);
  plat::CloseDisplay();
  plat::DestroyWindow(w);
}

}  // namespace

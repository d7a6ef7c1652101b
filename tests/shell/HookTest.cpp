// The keyboard hook's key table: what it swallows and what it posts to the hooked dialog.
#include <gtest/gtest.h>

#include "platform/input/Keyboard.h"
#include "platform/window/Message.h"
#include "shell/MainWindow.h"
#include "shell/ui/Hook.h"

namespace {

// The tests read posted messages straight from the queue, so the window itself has nothing to do.
LRESULT IgnoreAll(HWND, UINT, WPARAM, LPARAM) { return 0; }

constexpr LPARAM kDown = 1;
// Bits 31 and 30 mark a key being released that was down before, with a repeat count of 1. The
// step through a 32-bit signed type extends the sign where LPARAM is 64 bits wide.
constexpr LPARAM kUp = static_cast<LPARAM>(static_cast<std::int32_t>(0xC0000001u));
constexpr int VK_TAB = 0x09, VK_DELETE = 0x2E, VK_F1 = 0x70, VK_F8 = 0x77, VK_F9 = 0x78, VK_A = 0x41;

class HookTest : public testing::Test {
 protected:
  void SetUp() override {
    m_window = plat::CreateWindow(IgnoreAll);
    ASSERT_TRUE(m_hook.KeyboardHook(m_window, 0));
  }
  void TearDown() override {
    // Whether Ctrl is held is kept in the hook's static state and would carry over into the next
    // test. The release is sent while the hook is still in place, and the message it may post is
    // drained before the window goes.
    Key(m_window, plat::VK_CONTROL, kUp, false);
    Drain();
    m_hook.Release();
    cHook::UnhookKeyboard();
    plat::DestroyWindow(m_window);
  }
  // Calls the hook procedure directly, without a real keyboard. True means the key was swallowed.
  static bool Key(HWND window, int vk, LPARAM lParam, bool composing) {
    return cHook::HookProc(plat::HookKey{window, vk, lParam, composing});
  }
  // The messages posted to the window since the last drain, as (message, key) pairs.
  std::vector<std::pair<UINT, int>> Drain() {
    std::vector<std::pair<UINT, int>> posted;
    plat::MSG msg;
    while (plat::PeekMessage(msg)) posted.emplace_back(msg.message, static_cast<int>(msg.wParam));
    return posted;
  }

  HWND m_window = nullptr;
  cHook m_hook;
};

TEST_F(HookTest, KeysOfTheHookedDialog) {
  struct Case {
    const char* name;
    int vk;
    LPARAM lParam;
    bool composing;
    UINT posted;  // 0: nothing
  } cases[] = {
      {"letter down", VK_A, kDown, false, WM_KEYDOWN},
      {"letter up", VK_A, kUp, false, WM_KEYUP},
      {"space", plat::VK_SPACE, kDown, false, WMU_HOOKKEY},
      {"left", plat::VK_LEFT, kDown, false, WMU_HOOKKEY},
      {"down", plat::VK_DOWN, kDown, false, WMU_HOOKKEY},
      {"delete", VK_DELETE, kDown, false, WMU_HOOKKEY},
      {"F1", VK_F1, kDown, false, WMU_HOOKKEY},
      {"F8", VK_F8, kDown, false, WMU_HOOKKEY},
      {"F9 is an ordinary key", VK_F9, kDown, false, WM_KEYDOWN},
      {"arrow while composing is an ordinary key", plat::VK_LEFT, kDown, true, WM_KEYDOWN},
      {"tab goes to the dialog's own focus handling", VK_TAB, kDown, false, 0},
      {"enter finishing a composition", plat::VK_RETURN, kDown, true, 0},
      {"enter", plat::VK_RETURN, kDown, false, WM_KEYDOWN},
      {"escape", plat::VK_ESCAPE, kDown, false, WM_KEYDOWN},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Key(m_window, c.vk, c.lParam, c.composing)) << c.name << ": keys of a dialog are never swallowed";
    // Drained after every key, so a message can be matched to the case that caused it.
    auto posted = Drain();
    if (c.posted == 0) {
      EXPECT_TRUE(posted.empty()) << c.name;
    } else {
      ASSERT_EQ(posted.size(), 1u) << c.name;
      EXPECT_EQ(posted[0].first, c.posted) << c.name;
      // The key code travels unchanged in wParam, whether the key is posted as an ordinary key
      // message or as WMU_HOOKKEY.
      EXPECT_EQ(posted[0].second, c.vk) << c.name;
    }
  }
}

TEST_F(HookTest, EscapeInASystemWindowIsSwallowedUnlessComposing) {
  struct Case {
    int vk;
    LPARAM lParam;
    bool composing;
    bool swallowed;
  } cases[] = {
      {plat::VK_ESCAPE, kDown, false, true}, {plat::VK_ESCAPE, kUp, false, true},
      {plat::VK_ESCAPE, kDown, true, false}, {plat::VK_RETURN, kDown, false, false},
      {VK_A, kDown, false, false},
  };
  // A window the hook was not installed for must be treated just like no window at all; m_window
  // stays the hooked one throughout.
  const HWND unhooked = plat::CreateWindow(IgnoreAll);
  for (const Case& c : cases) {
    EXPECT_EQ(Key(nullptr, c.vk, c.lParam, c.composing), c.swallowed) << c.vk;
    EXPECT_EQ(Key(unhooked, c.vk, c.lParam, c.composing), c.swallowed) << c.vk;
  }
  // Nothing is posted for these windows, not even for the keys that are let through.
  EXPECT_TRUE(Drain().empty());
  plat::DestroyWindow(unhooked);
}

TEST_F(HookTest, NoKeysWhileCtrlHeldWhenAsked) {
  // Hooks the same window again, this time with the second argument 1, which turns on the holding
  // back of keys under Ctrl; SetUp passed 0.
  ASSERT_TRUE(m_hook.KeyboardHook(m_window, 1));
  Key(m_window, plat::VK_CONTROL, kDown, false);
  EXPECT_TRUE(cHook::IsCtrlHeld());
  Key(m_window, VK_A, kDown, false);
  Key(m_window, VK_A, kUp, false);
  EXPECT_TRUE(Drain().empty()) << "Ctrl itself and the keys under it stay with the hook";
  // The release already counts as Ctrl no longer held, so it is posted, unlike the press before
  // it. The queue then holds the Ctrl release followed by the letter.
  Key(m_window, plat::VK_CONTROL, kUp, false);
  EXPECT_FALSE(cHook::IsCtrlHeld());
  Key(m_window, VK_A, kDown, false);
  auto posted = Drain();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].first, WM_KEYUP) << "the Ctrl release reaches the dialog";
  EXPECT_EQ(posted[1].first, WM_KEYDOWN);
}

TEST_F(HookTest, AReleasedHookNoLongerClaimsItsWindow) {
  // The hook procedure still answers after this, but m_window is no longer its dialog, so Escape
  // is swallowed instead of posted. TearDown releases the same hook once more, so Release has to
  // accept a second call.
  m_hook.Release();
  EXPECT_TRUE(Key(m_window, plat::VK_ESCAPE, kDown, false)) << "treated as a window of the system";
  EXPECT_TRUE(Drain().empty());
}

}  // namespace

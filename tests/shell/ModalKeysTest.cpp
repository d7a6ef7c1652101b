// The keyboard after each kind of modal window and after the window's focus moved: the releases
// went elsewhere, so every key is up until it is pressed again in the game window.
#include <functional>
#include <string>

#include "InputDevices.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/ConfirmQuit.h"

namespace inputtest {
namespace {

LRESULT EndOnClose(HWND hwnd, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) plat::EndDialog(hwnd, IDCANCEL);
  return 0;
}

// The key again as SDL sends it while it still thinks the key held: its auto-repeat.
void Repeat(SDL_Scancode scancode) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = 1;
  event.key.keysym.scancode = scancode;
  plat::HandleKeyboardEvent(event);
}

void Focus(Uint8 change) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = change;
  plat::HandleKeyboardEvent(event);
}

class ModalKeys : public InputTest {
 protected:
  void TearDown() override {
    plat::ClearDialogScripts();
    plat::SetMessageBoxAnswerer(nullptr);
    InputTest::TearDown();
  }
};

TEST_F(ModalKeys, AKeyHeldAcrossAModalWindowOrAFocusChangeIsUpUntilPressedAgain) {
  const struct Case {
    const char* name;
    std::function<void()> interlude;  // what the keys' releases went to
  } cases[] = {
      {"a dialog cancelled",
       [] {
         plat::QueueDialogScript([](plat::DialogDriver& driver) { driver.Close(); });
         plat::DlgTemplate dialog;
         dialog.cx = dialog.cy = 50;
         plat::DialogBoxParam(dialog, nullptr, EndOnClose, 0);
       }},
      {"a file dialog cancelled",
       [] {
         plat::QueueFileDialogScript([](const plat::FileDialogRequest&, std::string&) { return false; });
         std::string path;
         plat::RunFileDialog(plat::FileDialogRequest{}, path);
       }},
      {"a message box",
       [] {
         plat::SetMessageBoxAnswerer([](const std::string&, const std::string&, UINT) { return IDOK; });
         plat::ShowMessageBox("text", "caption", MB_OK);
       }},
      {"the quit question answered no",
       [] {
         plat::SetMessageBoxAnswerer([](const std::string&, const std::string&, UINT) { return IDNO; });
         ConfirmQuit(nullptr, 0);
       }},
      {"the focus lost", [] { Focus(SDL_WINDOWEVENT_FOCUS_LOST); }},
      {"the focus gained", [] { Focus(SDL_WINDOWEVENT_FOCUS_GAINED); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Key(SDL_SCANCODE_F1, true);
    Key(SDL_SCANCODE_RIGHT, true);
    ASSERT_EQ(Poll(), 1);
    ASSERT_EQ(Player().m_wDirection, INPUT_RIGHT);
    ASSERT_LT(plat::GetAsyncKeyState(plat::VK_F1), 0);

    c.interlude();
    EXPECT_EQ(plat::GetAsyncKeyState(plat::VK_F1), 0) << "the frame already taken forgets it too";
    ASSERT_EQ(Poll(), 1);
    EXPECT_EQ(Player().m_wDirection, 0);
    EXPECT_EQ(plat::GetAsyncKeyState(plat::VK_F1), 0);

    // SDL never saw the releases either and goes on repeating the keys: no fresh press.
    Repeat(SDL_SCANCODE_F1);
    Repeat(SDL_SCANCODE_RIGHT);
    ASSERT_EQ(Poll(), 1);
    EXPECT_EQ(Player().m_wDirection, 0);
    EXPECT_EQ(plat::GetAsyncKeyState(plat::VK_F1), 0);

    Key(SDL_SCANCODE_F1, true);
    Key(SDL_SCANCODE_RIGHT, true);
    Repeat(SDL_SCANCODE_RIGHT);
    ASSERT_EQ(Poll(), 1);
    EXPECT_EQ(Player().m_wDirection, INPUT_RIGHT) << "pressed again, and held on by its repeats";
    EXPECT_LT(plat::GetAsyncKeyState(plat::VK_F1), 0);
    Key(SDL_SCANCODE_F1, false);
    Key(SDL_SCANCODE_RIGHT, false);
    ASSERT_EQ(Poll(), 1);
  }
}

}  // namespace
}  // namespace inputtest

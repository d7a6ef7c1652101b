// The video library's message box, with the buttons and icon of each box type.
#include "platform/dialogs/SdlMessageBox.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/window/Display.h"

namespace plat {

bool ShowSdlMessageBox(const std::string& textUtf8, const std::string& captionUtf8, UINT type, unsigned long owner,
                       int& button, std::string& why) {
  static const SDL_MessageBoxButtonData ok[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"}};
  static const SDL_MessageBoxButtonData okCancel[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "キャンセル"}};
  static const SDL_MessageBoxButtonData yesNo[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "はい"},
                                                   {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "いいえ"}};
  static const SDL_MessageBoxButtonData yesNoCancel[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "はい"},
      {0, IDNO, "いいえ"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "キャンセル"}};
  SDL_MessageBoxData data{};
  switch (type & 0x0F) {
    case MB_OKCANCEL:
      data.buttons = okCancel;
      data.numbuttons = 2;
      break;
    case MB_YESNO:
      data.buttons = yesNo;
      data.numbuttons = 2;
      break;
    case MB_YESNOCANCEL:
      data.buttons = yesNoCancel;
      data.numbuttons = 3;
      break;
    default:
      data.buttons = ok;
      data.numbuttons = 1;
      break;
  }
  switch (type & 0xF0) {
    case MB_ICONERROR: data.flags = SDL_MESSAGEBOX_ERROR; break;
    case MB_ICONWARNING: data.flags = SDL_MESSAGEBOX_WARNING; break;
    default: data.flags = SDL_MESSAGEBOX_INFORMATION; break;
  }
  data.title = captionUtf8.c_str();
  data.message = textUtf8.c_str();
  // A display that cannot be reached shows no box. Once it was reached, the library shows the box
  // from a process of its own, and a failure there (the display lost under the box, a crash) may
  // come after the box was seen: this process then ends without an answer, as the window library
  // ends one on a lost display, and the box counts as closed.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = SDL_GetError();
    return false;
  }
  // A driver without a screen (the library's fallback when no window system answers) has none to
  // show a box on.
  if (HeadlessDriver()) {
    why = "no window system could be reached";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // The box belongs to the player's window: the library makes it transient for that window (the
  // desktop keeps it above the window and gives it no task-list entry or buttons of its own) and
  // modal, and centres it over it. Only the X11 driver takes a window by its id; a box whose owner
  // cannot be taken is still shown, on its own.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (owner != 0 && driver && std::strcmp(driver, "x11") == 0)
    data.window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(owner)));
  button = -1;
  if (SDL_ShowMessageBox(&data, &button) == 0) return true;
  std::fprintf(stderr, "[box] the box's window was lost: %s\n", SDL_GetError());
  std::_Exit(1);
}

}  // namespace plat

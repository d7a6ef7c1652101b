// The video library's message box, with the buttons and icon of each box type.
#include "platform/dialogs/SdlMessageBox.h"

#include <SDL.h>

namespace plat {

bool ShowSdlMessageBox(const std::string& textUtf8, const std::string& captionUtf8, UINT type, int& button,
                       std::string& why) {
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
  button = -1;
  if (SDL_ShowMessageBox(&data, &button) == 0) return true;
  why = SDL_GetError();
  return false;
}

}  // namespace plat

// Message boxes through SDL, answered by default when no display can show them.
#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace plat {

namespace {

// Shows a message box and returns the ID of the chosen button. A set answerer replies first;
// otherwise SDL shows the box, and a default answer stands in when the driver has no display or
// SDL fails. The outcome is also logged to stderr. The mutex guards the answerer pointer, not the
// calls made through it.
std::mutex g_answererMutex;
std::shared_ptr<MessageBoxAnswerer> g_answerer;

const char* AnswerName(int answer) {
  switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDYES: return "Yes";
    case IDNO: return "No";
  }
  return "?";
}

// An unset variable counts as having a display; ShowSdlBox then finds out by trying.
bool Headless() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// The SDL box; false when it could not be shown.
bool ShowSdlBox(const std::string& text, const std::string& caption, UINT type, int& answer) {
  // The button ids are the ID constants themselves, so SDL's result needs no translation. Each
  // table must end with its Escape button, since a box closed without a choice takes the last
  // entry.
  static const SDL_MessageBoxButtonData ok[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"}};
  static const SDL_MessageBoxButtonData okCancel[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "キャンセル"}};
  static const SDL_MessageBoxButtonData yesNo[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "はい"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "いいえ"}};
  static const SDL_MessageBoxButtonData yesNoCancel[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "はい"},
      {0, IDNO, "いいえ"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "キャンセル"}};
  SDL_MessageBoxData data{};
  // The low four bits choose the buttons and the next four the icon; an unlisted button set gets a
  // lone OK.
  switch (type & 0x0F) {
    case MB_OKCANCEL: data.buttons = okCancel; data.numbuttons = 2; break;
    case MB_YESNO: data.buttons = yesNo; data.numbuttons = 2; break;
    case MB_YESNOCANCEL: data.buttons = yesNoCancel; data.numbuttons = 3; break;
    default: data.buttons = ok; data.numbuttons = 1; break;
  }
  switch (type & 0xF0) {
    case MB_ICONERROR: data.flags = SDL_MESSAGEBOX_ERROR; break;
    case MB_ICONWARNING: data.flags = SDL_MESSAGEBOX_WARNING; break;
    default: data.flags = SDL_MESSAGEBOX_INFORMATION; break;
  }
  data.title = caption.c_str();
  data.message = text.c_str();
  int button = -1;
  if (SDL_ShowMessageBox(&data, &button) != 0) return false;
  // Closing the box without a button is the Escape answer.
  answer = button >= 0 ? button : data.buttons[data.numbuttons - 1].buttonid;
  return true;
}

}  // namespace

int DefaultMessageBoxAnswer(UINT type) {
  switch (type & 0x0F) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    default: return IDOK;
  }
}

void SetMessageBoxAnswerer(MessageBoxAnswerer answerer) {
  std::lock_guard<std::mutex> lock(g_answererMutex);
  // An empty function is stored as null, which brings the SDL box back.
  g_answerer = answerer ? std::make_shared<MessageBoxAnswerer>(std::move(answerer)) : nullptr;
}

int ShowMessageBox(const std::string& textUtf8, const std::string& captionUtf8, UINT type) {
  std::shared_ptr<MessageBoxAnswerer> answerer;
  {
    // Only the pointer is copied under the lock. The answerer can thus open another box or replace
    // itself without deadlock, and this copy keeps it alive until the call ends.
    std::lock_guard<std::mutex> lock(g_answererMutex);
    answerer = g_answerer;
  }
  int answer = 0;
  if (answerer)
    answer = (*answerer)(textUtf8, captionUtf8, type);
  else if (Headless() || !ShowSdlBox(textUtf8, captionUtf8, type, answer))
    answer = DefaultMessageBoxAnswer(type);
  std::fprintf(stderr, "[box] %s: %s -> %s\n", captionUtf8.c_str(), textUtf8.c_str(), AnswerName(answer));
  return answer;
}

}  // namespace plat

// Message boxes through SDL, answered by default when no display can show them.
#include "platform/dialogs/MessageBox.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/dialogs/BoxProgram.h"
#include "platform/input/Keyboard.h"
#include "platform/window/Display.h"

namespace plat {

namespace {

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

// The box is shown by a fresh start of this program, which only shows it and ends with the
// button's number, kExitClosed when the box was closed without one, kExitNotShown when it could
// not be shown. Set once this program has said, at its start, that it serves such starts.
constexpr const char* kBoxProcessArg = "--show-message-box";
constexpr int kExitClosed = 0;
constexpr int kExitNotShown = 125;
std::atomic<bool> g_servesBoxes{false};
// The name the program was started by, which its boxes' processes bear too.
std::string g_programName;

// Shows the SDL box in this process; the button's number, or -1 when the box was closed
// without one; false when it could not be shown.
bool ShowSdlBox(const char* text, const char* caption, UINT type, int& button) {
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
  data.title = caption;
  data.message = text;
  button = -1;
  return SDL_ShowMessageBox(&data, &button) == 0;
}

// The box through a fresh start of this program; false when it was not shown to the end.
bool ShowBoxProcess(const std::string& text, const std::string& caption, UINT type, int& answer) {
  if (!g_servesBoxes) return false;
  int code = kExitNotShown;
  if (!RunBoxProgram("/proc/self/exe", {g_programName, kBoxProcessArg, std::to_string(type), caption, text}, code))
    return false;
  switch (code) {
    case kExitClosed: answer = EscapeMessageBoxAnswer(type); return true;
    case IDOK:
    case IDCANCEL:
    case IDYES:
    case IDNO: answer = code; return true;
  }
  return false;
}

}  // namespace

int EscapeMessageBoxAnswer(UINT type) {
  switch (type & 0x0F) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return IDOK;
  }
}

void SetMessageBoxesCancelled(bool on) { SetBoxProgramsCancelled(on); }

bool ServeMessageBoxProcess(int argc, char** argv, int& exitCode) {
  if (argc < 2 || std::strcmp(argv[1], kBoxProcessArg) != 0) {
    g_programName = argc > 0 ? argv[0] : "player";
    g_servesBoxes = true;
    return false;
  }
  int button = -1;
  if (argc != 5 || !ShowSdlBox(argv[4], argv[3], static_cast<UINT>(std::strtoul(argv[2], nullptr, 10)), button))
    exitCode = kExitNotShown;
  else
    exitCode = button >= 0 ? button : kExitClosed;
  return true;
}

int DefaultMessageBoxAnswer(UINT type) {
  switch (type & 0x0F) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    default: return IDOK;
  }
}

void SetMessageBoxAnswerer(MessageBoxAnswerer answerer) {
  std::lock_guard<std::mutex> lock(g_answererMutex);
  g_answerer = answerer ? std::make_shared<MessageBoxAnswerer>(std::move(answerer)) : nullptr;
}

int ShowMessageBox(const std::string& textUtf8, const std::string& captionUtf8, UINT type) {
  const ModalKeyboard keyboard;
  std::shared_ptr<MessageBoxAnswerer> answerer;
  {
    std::lock_guard<std::mutex> lock(g_answererMutex);
    answerer = g_answerer;
  }
  int answer = 0;
  if (answerer)
    answer = (*answerer)(textUtf8, captionUtf8, type);
  else if (IsHeadlessRequested() || !ShowBoxProcess(textUtf8, captionUtf8, type, answer))
    // A box closed under its caller by the end of the program takes its close box's answer.
    answer = BoxProgramsCancelled() ? EscapeMessageBoxAnswer(type) : DefaultMessageBoxAnswer(type);
  std::fprintf(stderr, "[box] %s: %s -> %s\n", captionUtf8.c_str(), textUtf8.c_str(), AnswerName(answer));
  return answer;
}

}  // namespace plat

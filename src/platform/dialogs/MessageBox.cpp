// Message boxes through SDL, answered by default when no display can show them.
#include "platform/dialogs/MessageBox.h"

#include <SDL.h>
#include <dirent.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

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

std::atomic<bool> g_cancelled{false};

// The box's process is forked by the windowing library from the thread that shows the box. Every
// fork holds g_forkMutex from before it until the new process exists, and the cancel is switched
// on under the same mutex: a process forked before the cancel is there for its search to end, and
// one forked after it sees the cancel and ends as it starts. Without this, a cancel between the
// check and the fork found no box to end, and the box then waited for a click.
pthread_mutex_t g_forkMutex = PTHREAD_MUTEX_INITIALIZER;
thread_local bool t_startingBox = false;

void LockForFork() { pthread_mutex_lock(&g_forkMutex); }
void UnlockAfterFork() { pthread_mutex_unlock(&g_forkMutex); }
void EndCancelledBoxAtItsStart() {
  pthread_mutex_unlock(&g_forkMutex);
  if (t_startingBox && g_cancelled.load()) _exit(1);
}

// The windowing library shows each box from a process of its own, a copy of this one that waits
// for the click: ending those copies closes the boxes, and their callers take the Escape answer.
void EndBoxProcesses() {
  char self[4096];
  const ssize_t selfLength = readlink("/proc/self/exe", self, sizeof self);
  DIR* proc = opendir("/proc");
  if (selfLength <= 0 || !proc) {
    if (proc) closedir(proc);
    return;
  }
  const pid_t parent = getpid();
  while (const dirent* entry = readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    char path[64], line[512], exe[4096];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    FILE* file = std::fopen(path, "r");
    if (!file) continue;
    const std::size_t n = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    line[n] = '\0';
    // "pid (name) state ppid ...": the name may hold anything, so the fields follow its last ')'.
    const char* fields = std::strrchr(line, ')');
    char state = 0;
    long ppid = 0;
    if (!fields || std::sscanf(fields + 1, " %c %ld", &state, &ppid) != 2 || ppid != parent) continue;
    std::snprintf(path, sizeof path, "/proc/%ld/exe", pid);
    const ssize_t exeLength = readlink(path, exe, sizeof exe);
    if (exeLength == selfLength && std::memcmp(exe, self, static_cast<std::size_t>(selfLength)) == 0)
      kill(static_cast<pid_t>(pid), SIGKILL);
  }
  closedir(proc);
}

// The SDL box; false when it could not be shown.
bool ShowSdlBox(const std::string& text, const std::string& caption, UINT type, int& answer) {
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
  data.title = caption.c_str();
  data.message = text.c_str();
  int button = -1;
  if (!ShowInBoxProcess([&] { return SDL_ShowMessageBox(&data, &button) == 0; })) return false;
  // Closing the box without a button is the Escape answer.
  answer = button >= 0 ? button : EscapeMessageBoxAnswer(type);
  return true;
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

void SetMessageBoxesCancelled(bool on) {
  pthread_mutex_lock(&g_forkMutex);
  g_cancelled = on;
  pthread_mutex_unlock(&g_forkMutex);
  if (on) EndBoxProcesses();
}

bool ShowInBoxProcess(const std::function<bool()>& show) {
  static const int handlers = pthread_atfork(LockForFork, UnlockAfterFork, EndCancelledBoxAtItsStart);
  (void)handlers;
  if (g_cancelled) return false;
  t_startingBox = true;
  const bool shown = show();
  t_startingBox = false;
  return shown;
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
  else if (IsHeadlessRequested() || !ShowSdlBox(textUtf8, captionUtf8, type, answer))
    // A box closed under its caller by the end of the program takes its close box's answer.
    answer = g_cancelled ? EscapeMessageBoxAnswer(type) : DefaultMessageBoxAnswer(type);
  std::fprintf(stderr, "[box] %s: %s -> %s\n", captionUtf8.c_str(), textUtf8.c_str(), AnswerName(answer));
  return answer;
}

}  // namespace plat

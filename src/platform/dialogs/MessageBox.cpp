// Message boxes, each shown by a fresh start of this program; answered by default when no display
// can show them.
#include "platform/dialogs/MessageBox.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/FileFailure.h"
#include "platform/ProgramFile.h"
#include "platform/dialogs/BoxProgram.h"
#include "platform/dialogs/SdlMessageBox.h"
#include "platform/input/Keyboard.h"
#include "platform/window/Display.h"

namespace plat {

namespace {

std::mutex g_answererMutex;
std::shared_ptr<MessageBoxAnswerer> g_answerer;
std::atomic<MessageBoxReport> g_report{nullptr};

const char* AnswerName(int answer) {
  switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDYES: return "Yes";
    case IDNO: return "No";
  }
  return "?";
}

bool IsButtonOf(UINT type, int button) {
  switch (type & 0x0F) {
    case MB_OKCANCEL: return button == IDOK || button == IDCANCEL;
    case MB_YESNO: return button == IDYES || button == IDNO;
    case MB_YESNOCANCEL: return button == IDYES || button == IDNO || button == IDCANCEL;
    default: return button == IDOK;
  }
}

// The box is shown by a fresh start of this program with the box's type, the sizes of its caption
// and text and the window system's id of the window it belongs to (0: none) on the command line,
// the caption and text on its input (the command line holds less than a text from a game file may
// be), and the box's answer written back there as one line: "button N", "closed" when it was
// closed without a button, "not shown: WHY" when it could not be shown. Nothing else is an answer,
// its exit code least of all: that is also what the window library's exit(1) on a lost display, a
// crash or a checker's report leaves.
constexpr const char* kBoxProcessArg = "--show-message-box";
constexpr std::string_view kSaidButton = "button ";
constexpr std::string_view kSaidClosed = "closed";
constexpr std::string_view kSaidNotShown = "not shown: ";
// A caption or text beyond this on a box's command line is a damaged one.
constexpr std::size_t kLongestText = std::size_t{1} << 26;
// What of a box's text its report line keeps.
constexpr std::size_t kReportedText = 160;

// Set at the start, by ServeMessageBoxProcess, before any box: the program file the boxes'
// processes are started from, held open (-1, and why, when there is none), and the name they
// bear, this program's.
std::atomic<bool> g_servesBoxes{false};
std::string g_programName;
int g_programFile = -1;
std::string g_programFileWhy;

// The exit code of a box's start given a command line that is not a box's.
constexpr int kRefusedBoxStartExit = 2;

// The boxes come from `fd` (-1: none, and g_programFileWhy says why), started by `name`.
void HoldBoxProgram(const std::string& name, int fd) {
  g_programName = name;
  if (g_programFile >= 0) close(g_programFile);
  g_programFile = fd;
  g_servesBoxes = true;
}

template <class Number>
bool ReadNumber(const char* text, Number& number) {
  const char* end = text + std::strlen(text);
  const auto read = std::from_chars(text, end, number);
  return read.ec == std::errc() && read.ptr == end && read.ptr != text;
}

// One line: a why from the window library may have more.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return text;
}

// The start of a text for a report line, cut between two characters.
std::string Excerpt(const std::string& text) {
  if (text.size() <= kReportedText) return OneLine(text);
  std::size_t cut = kReportedText;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return OneLine(text.substr(0, cut)) + "…";
}

// In the box's process: shows what the command line and the input ask; the line to hand back.
std::string ShowAsked(int argc, char** argv, BoxWindow window) {
  UINT type = 0;
  std::size_t captionBytes = 0, textBytes = 0;
  unsigned long owner = 0;
  if (argc != 6 || !ReadNumber(argv[2], type) || !ReadNumber(argv[3], captionBytes) ||
      !ReadNumber(argv[4], textBytes) || !ReadNumber(argv[5], owner) || captionBytes > kLongestText ||
      textBytes > kLongestText)
    return std::string(kSaidNotShown) + "its command line is damaged\n";
  std::string input;
  if (!TakeBoxProgramInput(captionBytes + textBytes, input))
    return std::string(kSaidNotShown) + "its text did not come whole\n";
  int button = -1;
  std::string why;
  if (!window(input.substr(captionBytes), input.substr(0, captionBytes), type, owner, button, why))
    return std::string(kSaidNotShown) + OneLine(why) + "\n";
  return button >= 0 ? std::string(kSaidButton) + std::to_string(button) + "\n" : std::string(kSaidClosed) + "\n";
}

// The answer of a box with no screen to be shown on: its first button; its close box's while the
// program ends.
int HeadlessAnswer(UINT type) {
  return BoxProgramsCancelled() ? EscapeMessageBoxAnswer(type) : DefaultMessageBoxAnswer(type);
}

std::string EndWithoutAnswer(int status) {
  if (WIFSIGNALED(status))
    return "its process was ended by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) +
           ") without an answer";
  return "its process ended with exit code " + std::to_string(WEXITSTATUS(status)) + " without an answer";
}

// The box through a fresh start of this program. When no one answered it, `why` says why, and
// `shown` whether it was on the screen before it was closed.
int AskBoxProcess(const std::string& text, const std::string& caption, UINT type, std::string& why, bool& shown) {
  if (IsHeadlessRequested()) {
    why = "no display was asked for";
    return HeadlessAnswer(type);
  }
  if (!g_servesBoxes) {
    why = "this program shows no boxes";
    return HeadlessAnswer(type);
  }
  // On a display a question nobody saw is not answered Yes: that is the close box's answer.
  if (g_programFile < 0) {
    why = g_programFileWhy;
    return EscapeMessageBoxAnswer(type);
  }
  const BoxProgramRun run =
      RunBoxProgram(HeldFilePath(g_programFile),
                    {g_programName, kBoxProcessArg, std::to_string(type), std::to_string(caption.size()),
                     std::to_string(text.size()), std::to_string(GetDisplaySystemId())},
                    caption + text);
  std::string_view said = run.output;
  if (said.ends_with('\n') && said.find('\n') == said.size() - 1) {
    said.remove_suffix(1);
    int button = 0;
    if (said == kSaidClosed) return EscapeMessageBoxAnswer(type);
    if (said.starts_with(kSaidButton) && ReadNumber(std::string(said.substr(kSaidButton.size())).c_str(), button) &&
        IsButtonOf(type, button))
      return button;
    // Its process found no window system to show it on.
    if (said.starts_with(kSaidNotShown)) {
      why = said.substr(kSaidNotShown.size());
      return HeadlessAnswer(type);
    }
  }
  switch (run.end) {
    case BoxProgramRun::End::kNotStarted: why = "its process could not be started: " + SystemReason(run.error); break;
    case BoxProgramRun::End::kCancelled: why = "closed as the program ends"; break;
    case BoxProgramRun::End::kClosed:
      why = "closed as the program ends";
      shown = true;
      break;
    case BoxProgramRun::End::kEnded:
      why = run.output.empty() ? EndWithoutAnswer(run.status) : "its process gave no answer: " + Excerpt(run.output);
      break;
  }
  return EscapeMessageBoxAnswer(type);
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

void SetMessageBoxReport(MessageBoxReport report) { g_report = report; }

std::optional<ProgramStart> ServeMessageBoxProcess(int argc, char** argv, BoxWindow window) {
  const char* name = argc > 0 && argv[0] ? argv[0] : "";
  if (argc >= 2 && std::strcmp(argv[1], kBoxProcessArg) == 0) {
    GiveBoxProgramAnswer(ShowAsked(argc, argv, window ? window : ShowSdlMessageBox));
    return std::nullopt;
  }
  if (IsBoxProgramStart()) {
    // Whatever file a box was started from (a launcher that puts its own arguments first), a box's
    // start shows no box of its own and starts nothing: no chain of starts can form. The box is
    // answered as its close box answers.
    std::fprintf(stderr, "%s: started to show a message box, with a command line that is not a box's: nothing shown\n",
                 name);
    std::exit(kRefusedBoxStartExit);
  }
  g_programFileWhy.clear();
  HoldBoxProgram(name, HoldProgramFile(name, g_programFileWhy));
  return ProgramStart{};
}

void ServeMessageBoxesFrom(const std::string& path) {
  const int fd = open(path.c_str(), O_PATH | O_CLOEXEC);
  g_programFileWhy = fd < 0 ? path + " cannot be opened: " + SystemReason(errno) : "";
  HoldBoxProgram(path, fd);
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
  std::string why;
  bool shown = false;
  const int answer =
      answerer ? (*answerer)(textUtf8, captionUtf8, type) : AskBoxProcess(textUtf8, captionUtf8, type, why, shown);
  if (why.empty()) {
    std::fprintf(stderr, "[box] %s: %s -> %s\n", captionUtf8.c_str(), textUtf8.c_str(), AnswerName(answer));
    return answer;
  }
  // A box the program's end closed under its user's eyes was seen, and is told so.
  std::fprintf(stderr, "[box] %s: %s -> %s (%s%s)\n", captionUtf8.c_str(), textUtf8.c_str(), AnswerName(answer),
               shown ? "shown and " : "not shown: ", why.c_str());
  if (MessageBoxReport report = g_report.load())
    report("Message box " + (shown ? "shown and " + why : "not shown (" + why + ")") + ", answered " +
           AnswerName(answer) + ": " + captionUtf8 + ": " + Excerpt(textUtf8));
  return answer;
}

}  // namespace plat

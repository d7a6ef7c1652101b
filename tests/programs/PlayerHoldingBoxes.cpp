// The player as its entry runs it, each of its boxes held up until the program's end closes it, as
// a box nobody clicks stays up on a desktop. "[box up] CAPTION" is written to the error stream as
// each box comes up. For the tests of a signal that comes while a box is up.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "app/App.h"
#include "platform/dialogs/BoxProgram.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/WinMain.h"

int main(int argc, char** argv) {
  const std::optional<plat::ProgramStart> start = plat::ServeMessageBoxProcess(argc, argv);
  if (!start) return 0;
  plat::SetMessageBoxAnswerer([](const std::string&, const std::string& caption, UINT type) {
    std::fprintf(stderr, "[box up] %s\n", caption.c_str());
    // The cancel a signal makes is what closes a box of the video library's.
    while (!plat::BoxProgramsCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return plat::EscapeMessageBoxAnswer(type);
  });
  return RunPlayer(*start, argc, argv, PlayerHooks{AppInit, AppRelease, AppFrame, SetGameReadOptions});
}

// Process entry: hands the command line and the layers above the shell over to the shell.
#include <optional>

#include "app/App.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/WinMain.h"

int main(int argc, char** argv) {
  // First, before anything of the player runs: a start that only shows a box ends here.
  int boxExit = 0;
  const std::optional<plat::ProgramStart> start = plat::ServeMessageBoxProcess(argc, argv, boxExit);
  if (!start) return boxExit;
  return RunPlayer(*start, argc, argv, PlayerHooks{AppInit, AppRelease, AppFrame, SetGameReadOptions});
}

// Process entry: hands the command line and the layers above the shell over to the shell.
#include <optional>

#include "app/App.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/WinMain.h"

int main(int argc, char** argv) {
  // First, before anything of the player runs: a start that only shows a box ends here.
  const std::optional<plat::ProgramStart> start = plat::ServeMessageBoxProcess(argc, argv);
  if (!start) return 0;
  return RunPlayer(*start, argc, argv, PlayerHooks{AppInit, AppRelease, AppFrame, SetGameReadOptions});
}

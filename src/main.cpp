// Process entry: hands the command line and the layers above the shell over to the shell.
#include "app/App.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/WinMain.h"

int main(int argc, char** argv) {
  int boxExit = 0;
  if (plat::ServeMessageBoxProcess(argc, argv, boxExit)) return boxExit;
  return RunPlayer(argc, argv, PlayerHooks{AppInit, AppRelease, AppFrame, SetGameReadOptions});
}

// Process entry: hands the command line and the layers above the shell over to the shell.
#include "app/App.h"
#include "shell/WinMain.h"

int main(int argc, char** argv) {
  return RunPlayer(argc, argv, PlayerHooks{AppInit, AppRelease, AppFrame, SetGameReadOptions});
}

// Program entry (being built).
#include "shell/WinMain.h"

int RunPlayer(int, char**) { return 0; }

// Process entry: hands the command line over to the shell.
#include "shell/WinMain.h"

int main(int argc, char** argv) { return RunPlayer(argc, argv); }

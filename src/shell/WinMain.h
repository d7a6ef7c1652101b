// The player's entry: runs the whole program from the process's command line.
#pragma once

int RunPlayer(int argc, char** argv);

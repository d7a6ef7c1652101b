// Starting the project's sound effects from the game thread.
#include "stage/UserSe.h"

// Will send WMU_PLAYSE with n + 16 to the main window, whose procedure plays that sound.
void PlayUserSe(int) {}

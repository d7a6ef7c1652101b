// Sound effects started from any thread: the main window's procedure plays them.
#pragma once

// System sound n (0 to 16) of the sound table.
void PlaySystemSe(int n);
// The project's sound n (sound-table entry n + 16); 0 plays nothing.
void PlayUserSe(int n);

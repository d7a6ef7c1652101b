// Sound effects started from any thread: the main window's procedure plays them.
#pragma once

class cInput;

// System sounds the menus play; the others are known by their number where they are used.
enum : int { SE_CURSOR = 0, SE_DECIDE = 1, SE_CANCEL = 2, SE_BUZZER = 3 };

// System sound n (0 to 16) of the sound table.
void PlaySystemSe(int n);
// The project's sound n (sound-table entry n + 16); 0 plays nothing.
void PlayUserSe(int n);

// How entry n of the sound table plays at once on the calling thread: the sound layer installs
// it with its table and takes it away at release (null: silent).
using DirectSePlayer = void (*)(int n);
void SetDirectSePlayer(DirectSePlayer play);
// Menus play their cursor sound themselves: sound n for a left or right press (mask bit 1) and
// for an up or down press (mask bit 2).
void DSPlayCursorSound(const cInput& input, int nMask, int nSound);

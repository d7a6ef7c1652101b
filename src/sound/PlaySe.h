// Sound effects started from any thread (the game thread, the drawing threads, the window's
// procedure): each goes straight to the mixer, so the caller never waits for another thread.
#pragma once

class cInput;

// System sounds the menus play; the others are known by their number where they are used.
enum : int { SE_CURSOR = 0, SE_DECIDE = 1, SE_CANCEL = 2, SE_BUZZER = 3 };

// System sound n (0 to 16) of the sound table; any entry n of the table in general.
void PlaySystemSe(int n);
// The project's sound n (sound-table entry n + 16); 0 plays nothing.
void PlayUserSe(int n);
// Menus play their cursor sound themselves: sound n for a left or right press (mask bit 1) and
// for an up or down press (mask bit 2).
void DSPlayCursorSound(const cInput& input, int nMask, int nSound);

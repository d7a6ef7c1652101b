// The project's own sound effects that commands start.
#pragma once

// Sound.dat entry n (effect n + 16 of the sound table); 0 plays nothing.
void PlayUserSe(int n);

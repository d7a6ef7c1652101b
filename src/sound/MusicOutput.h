// The audio device the music plays on: the one the sound effects use, opened by whichever
// comes first.
#pragma once

// True when the device is open or opens now; without one the run log says once that music is off.
bool OpenMusicOutput();

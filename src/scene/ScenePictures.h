// The loading of a scene's fixed pictures on its entry, and the end of the run when one fails.
#pragma once

#include <span>

// Loads the pictures of the fixed surface table at slots. When one fails (its box has said why) or
// a close stopped the load, the player is closed and false returned; a picture that failed on its
// own, not a stopped load, ends the run as a failed one.
bool LoadScenePictures(std::span<const int> slots);

// The play scene's sword pictures: made from the sword types on entry, released with the scene.
#pragma once

// Releases what was loaded before, then four surfaces per sword type. A picture that does not
// load is logged and its surface stays empty.
void LoadSwordPictures();
void ReleaseSwordPictures();

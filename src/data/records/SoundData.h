// Sound-effect records of Sound.dat: a name and a WAV file, laid out as a picture record.
#pragma once

#include "data/records/PictureData.h"

// Record k (from 1) becomes entry 16 + k of the sound-effect table; record 0 plays nothing.
class cSoundData : public cPictureData {};

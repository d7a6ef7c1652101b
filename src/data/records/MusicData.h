// Music-track records of Bgm.dat: a name, a MIDI or Ogg file and the track volume.
#pragma once

#include <cstdint>

#include "data/records/PictureData.h"

class cBgmData : public cPictureData {
 public:
  cBgmData();  // volume 100
  void RegisterFields(int version) override;

  std::int32_t m_nVolume;  // handed to the music manager with the file
};

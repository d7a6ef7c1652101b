// Ogg Vorbis encoding of generated sound, for the sample game's music and the tests' files.
#pragma once

#include <vector>

// Encodes interleaved float samples (full scale 1.0) of `channels` channels at `rate` frames a
// second; false when the encoder refuses the format.
bool EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate, std::vector<unsigned char>& out);

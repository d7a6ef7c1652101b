// PCM WAV files read into memory for the sound-effect buffers.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Prefetch.h"
#include "platform/Types.h"

// The "fmt " chunk of a WAV file, as many of its 18 bytes as the file gives (the rest 0).
struct WAVEFORMATEX {
  WORD wFormatTag = 0;
  WORD nChannels = 0;
  DWORD nSamplesPerSec = 0;
  DWORD nAvgBytesPerSec = 0;
  WORD nBlockAlign = 0;
  WORD wBitsPerSample = 0;
  WORD cbSize = 0;
};

constexpr WORD WAVE_FORMAT_PCM = 1;

struct WAVEDATA {
  WAVEFORMATEX wfx;
  std::vector<BYTE> vecData;  // the sample bytes; their count is the sample byte count
};

enum class WaveError {
  None,
  NotRiff,      // no RIFF chunk of form "WAVE" at the start
  FmtMissing,   // no "fmt " chunk inside it
  FmtSize,      // the "fmt " chunk is 19 bytes or longer, too short for PCM, or cut off
  NotPcm,       // a format tag other than PCM
  DataMissing,  // no "data" chunk after the format, or an empty one
  Truncated,    // the "data" chunk runs past the end of the file
};

// Reads a WAV file image. Chunks are looked for as the multimedia file functions do: "fmt "
// among the RIFF chunk's children, "data" among those after it.
WaveError ParseWaveFile(const BYTE* data, std::size_t size, WAVEDATA& wave);

// The WAV files of `files` read ahead on worker threads, for LoadWaveFile on the thread that
// made it while it lives.
class WavePrefetch : public plat::Prefetch<WAVEDATA> {
 public:
  explicit WavePrefetch(const std::vector<std::string>& files);
};

// Reads a WAV file through the project's paths; false on failure, with its message in the run
// log for a file that opened but is not a usable PCM WAV.
bool LoadWaveFile(const char* szFile, WAVEDATA& wave);
void FreeWaveData(WAVEDATA& wave);

// An Ogg Vorbis file streamed from disk as it plays: decoded a little at a time on the audio
// thread, resampled to the mixer's rate, looped by seeking back to its start.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/Audio.h"

struct OggVorbis_File;

class cOggStream : public plat::AudioStream {
 public:
  // The pass count that loops for ever.
  static constexpr int kLoopForever = 0x7FFFFFFF;

  cOggStream();
  ~cOggStream() override;

  // Opens the file (a path of the game's data); false when it cannot be read or is not Ogg
  // Vorbis (then the run log says so; a missing file is not reported).
  bool Open(const char* file);
  void Close();
  // Plays from the start; `loops` further passes follow the first (kLoopForever: no end).
  void Start(int loops);
  // 1.0 plays at the file's own level.
  void SetVolume(float volume);
  bool IsPlaying();

  void Render(float* mix, int frames) override;

 private:
  // Under m_mutex: decodes the next block into m_vecFrames, seeking back to the start at the
  // end of a pass that loops; false when the song has ended.
  bool Decode();
  void CloseLocked();

  std::mutex m_mutex;
  std::unique_ptr<OggVorbis_File> m_lpFile;
  bool m_bOpen = false;
  int m_nLink = -1;  // the logical stream of the file being decoded
  int m_nChannels = 0;
  double m_dStep = 0;              // source frames per output frame
  std::vector<float> m_vecFrames;  // decoded stereo frames
  std::size_t m_nFrame = 0;        // the frame the output stands at (m_vecFrames index / 2)
  double m_dPhase = 0;             // between that frame and the next, 0 to 1
  int m_nLoops = 0;
  bool m_bPlaying = false;
  bool m_bEnded = false;             // the decoder has nothing more
  std::uint64_t m_qwPassFrames = 0;  // decoded since the start of the pass
  float m_fVolume = 1.0f;
};

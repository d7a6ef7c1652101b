// Fuzzes the WAV reader behind LoadWaveFile, then plays what it accepts through the mixer, as a
// sound-effect buffer would be made and played.
#include "sound/WaveFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/audio/Audio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool open = plat::AudioOpen(plat::AudioOutput::Capture);
  if (!open) std::abort();
  WAVEDATA wave;
  const WaveError error = ParseWaveFile(data, size, wave);
  if (error != WaveError::None) {
    if (!wave.vecData.empty()) std::abort();
    return 0;
  }
  if (wave.vecData.empty() || wave.vecData.size() > size || wave.wfx.wFormatTag != WAVE_FORMAT_PCM) std::abort();
  const plat::PcmFormat format{static_cast<int>(wave.wfx.nSamplesPerSec), wave.wfx.wBitsPerSample, wave.wfx.nChannels};
  auto buffer = plat::AudioBuffer::Create(format, std::move(wave.vecData));
  if (!buffer) return 0;
  auto copy = buffer->Duplicate();
  buffer->SetVolume(-600);
  copy->SetPan(3000);
  buffer->Play(true);
  copy->Play(false);
  std::int16_t out[2 * 256];
  plat::AudioMix(out, 256);
  buffer->SetPosition(static_cast<std::uint32_t>(size));
  plat::AudioMix(out, 256);
  return 0;
}

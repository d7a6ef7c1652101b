// One audio device and the software mixer behind it: PCM buffers that play, loop, stop and
// restart with their own volume and pan, and streams (music) that render on the audio clock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

// The mixer's output: interleaved signed 16-bit stereo at this rate.
constexpr int kAudioRate = 44100;

// Attenuation range of a buffer, in hundredths of a decibel; the lowest is silence.
constexpr int kVolumeMin = -10000;
constexpr int kVolumeMax = 0;
// Pan range, in hundredths of a decibel taken from the other side: -10000 left only, 10000 right only.
constexpr int kPanLeft = -10000;
constexpr int kPanRight = 10000;

enum class AudioOutput {
  Device,   // SDL's audio device (the dummy driver when SDL_AUDIODRIVER=dummy)
  Capture,  // no device: the caller pulls the mix with AudioMix (tests, benchmarks)
};

// Opens the device; false (and no mixer) when there is none, and from then on in this run without
// asking the audio library again. Safe to call again after AudioClose.
// When the mixer is open already: true, and it keeps the output it has (the sound effects and
// the music share the one device, whichever opens it first).
bool AudioOpen(AudioOutput output = AudioOutput::Device);
// Stops every voice and stream and closes the device; nothing when not open. The device's close
// goes on on a thread of its own: it may wait on a sound server, which nothing of the player does.
void AudioClose();
// Whether the last device's close has ended, waiting up to `nWaitMs` for it. One still under way
// is left to the process's end, which must then not end the audio library (that would close the
// device again and wait) nor run the libraries' destructors under its thread.
bool AudioCloseEnded(int nWaitMs);
bool AudioIsOpen();
// True while the mixer is open with Capture output.
bool AudioIsCaptured();

// Mixes the next `frames` stereo frames into `out` (2 * frames values). Only with Capture output:
// the audio clock then advances by exactly what is pulled; otherwise `out` gets silence.
void AudioMix(std::int16_t* out, int frames);

// PCM samples as a WAV file holds them: 8-bit unsigned or 16-bit signed little-endian,
// mono or stereo, any rate from 100 to 200000 frames a second (resampled to kAudioRate).
struct PcmFormat {
  int nRate = 0;
  int nBits = 0;
  int nChannels = 0;
};

struct AudioVoice;

// A static sound buffer. Copies made by Duplicate share the samples and play independently.
// Every call is safe from any thread; a buffer that is playing when its last copy goes away stops.
class AudioBuffer {
 public:
  // Null when the format is not one of the above or the sample bytes are not whole frames.
  static std::unique_ptr<AudioBuffer> Create(const PcmFormat& format, std::vector<std::uint8_t> samples);
  ~AudioBuffer();
  AudioBuffer(const AudioBuffer&) = delete;
  AudioBuffer& operator=(const AudioBuffer&) = delete;

  // The copy starts stopped at the start, with this buffer's volume and pan.
  std::unique_ptr<AudioBuffer> Duplicate() const;
  // Plays on from the current position; nothing when no device is open. A sound that does not
  // loop stops at its end and goes back to its start.
  void Play(bool bLoop);
  // Keeps the position.
  void Stop();
  // Sets the play position in frames from the start; a frame past the end is ignored.
  void SetPosition(std::uint32_t frame);
  bool IsPlaying() const;
  // Clamped to kVolumeMin..kVolumeMax.
  void SetVolume(int nVolume);
  int GetVolume() const;
  void SetPan(int nPan);
  int GetPan() const;

 private:
  explicit AudioBuffer(std::shared_ptr<AudioVoice> voice);
  std::shared_ptr<AudioVoice> m_Voice;
};

// A source of sound rendered on demand on the audio thread (music players).
class AudioStream {
 public:
  virtual ~AudioStream() = default;
  // Adds `frames` stereo frames at kAudioRate into `mix` (2 * frames floats, full scale 1.0).
  // Runs on the audio thread under the mixer's lock: it must not call back into the mixer, and
  // nobody may call into the mixer while holding a lock that Render takes.
  virtual void Render(float* mix, int frames) = 0;
};

// The stream renders from the next mixed block on. Nothing when no device is open.
void AudioAttach(const std::shared_ptr<AudioStream>& stream);
// On return the stream's Render is not running and will not run again.
void AudioDetach(const std::shared_ptr<AudioStream>& stream);

}  // namespace plat

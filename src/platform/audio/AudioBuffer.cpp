// Sound buffers: shared samples, per-copy play state, volume and pan, and their resampling mix.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/audio/AudioMixer.h"

namespace plat {

namespace {

// The frequency range a static buffer accepts.
constexpr int kRateMin = 100;
// Create refuses rates outside this range, which also bounds the step MixFrames takes: at most
// 200000 / 44100, about 4.5 source frames per output frame.
constexpr int kRateMax = 200000;

// Attenuation is in hundredths of a decibel, and 20 dB are a factor of ten, hence the division by
// 2000: -2000 gives 0.1 and -600 about 0.5. The comparison is <= because volume and pan together
// can reach -20000, and the floor has to give true zero.
float Gain(int attenuation) {
  return attenuation <= kVolumeMin ? 0.0f : std::pow(10.0f, static_cast<float>(attenuation) / 2000.0f);
}

// Scales a sample to -1.0 up to just below 1.0. Eight-bit samples are unsigned around 128, so 0
// gives -1.0 and 128 gives silence.
template <int Bits>
float Sample(const std::uint8_t* p) {
  if constexpr (Bits == 8) {
    return static_cast<float>(static_cast<int>(p[0]) - 128) * (1.0f / 128.0f);
  } else {
    // The two bytes are joined low byte first, and the cast to 16 bits brings back the sign: 00 80
    // becomes 0x8000, then -32768, then -1.0.
    return static_cast<float>(static_cast<std::int16_t>(p[0] | (p[1] << 8))) * (1.0f / 32768.0f);
  }
}

template <int Bits, int Channels>
void ReadFrame(const std::uint8_t* data, std::uint32_t frame, float& left, float& right) {
  // The frame number is widened before it is multiplied, so that the byte offset of a long sound
  // does not wrap at 32 bits.
  const std::uint8_t* p = data + static_cast<std::size_t>(frame) * (Bits / 8) * Channels;
  left = Sample<Bits>(p);
  right = Channels == 2 ? Sample<Bits>(p + Bits / 8) : left;
}

// Linear interpolation between neighbouring source frames; the frame after the last is the
// first when looping and the last itself otherwise.
template <int Bits, int Channels>
void MixFrames(AudioVoice& voice, float* mix, int frames) {
  const AudioSamples& s = *voice.samples;
  // Position and length share the 32.32 format. On entry position is below length, which
  // SetPosition, the wrap and the reset below keep true, so `at` is a valid frame.
  const std::uint64_t length = std::uint64_t{s.nFrames} << 32;
  for (int i = 0; i < frames; ++i) {
    const auto at = static_cast<std::uint32_t>(voice.position >> 32);
    const std::uint32_t next = at + 1 < s.nFrames ? at + 1 : (voice.bLoop ? 0 : at);
    const float frac = static_cast<float>(voice.position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    float l0, r0, l1, r1;
    ReadFrame<Bits, Channels>(s.bytes.data(), at, l0, r0);
    ReadFrame<Bits, Channels>(s.bytes.data(), next, l1, r1);
    mix[2 * i] += (l0 + (l1 - l0) * frac) * voice.gainL;
    mix[2 * i + 1] += (r0 + (r1 - r0) * frac) * voice.gainR;
    voice.position += s.step;
    if (voice.position >= length) {
      if (!voice.bLoop) {
        // A sound that ran out starts from the beginning when played again.
        voice.position = 0;
        // The voice stays listed here because MixBlock is still walking the list; it drops the
        // voices that stopped after that walk.
        voice.bPlaying = false;
        return;
      }
      // A remainder, not one subtraction, since a step can be longer than the whole sound: a
      // one-frame loop at 200000 Hz moves about 4.5 frames at a time.
      voice.position %= length;
    }
  }
}

}  // namespace

// Picks the loop for the sample format once per block, so the format is not tested for each frame.
// Create lets in only 8 or 16 bits and one or two channels, which is why the other branch can
// assume 16.
void AudioVoice::Mix(float* mix, int frames) {
  const PcmFormat& f = samples->format;
  if (f.nBits == 8) {
    (f.nChannels == 1 ? MixFrames<8, 1> : MixFrames<8, 2>)(*this, mix, frames);
  } else {
    (f.nChannels == 1 ? MixFrames<16, 1> : MixFrames<16, 2>)(*this, mix, frames);
  }
}

// Has to run after a change to nVolume or nPan, as Mix reads only the gains. Volume -600 with pan
// 1000 puts the left at -1600 (about 0.16) and leaves the right at -600 (about 0.5).
void AudioVoice::SetGains() {
  // A pan to one side takes its attenuation from the other side.
  gainL = Gain(nVolume - std::max(nPan, 0));
  gainR = Gain(nVolume + std::min(nPan, 0));
}

// A voice listed twice would be mixed twice per block and run at double speed, so bListed guards
// the insertion.
void ListVoice(AudioMixer& mixer, const std::shared_ptr<AudioVoice>& voice) {
  if (voice->bListed) return;
  mixer.voices.push_back(voice);
  voice->bListed = true;
}

// Leaves the position alone, which is how Stop keeps it. The caller must hold its own reference:
// the list's is dropped before bListed is written.
void UnlistVoice(AudioMixer& mixer, AudioVoice& voice) {
  voice.bPlaying = false;
  if (!voice.bListed) return;
  std::erase_if(mixer.voices, [&](const std::shared_ptr<AudioVoice>& v) { return v.get() == &voice; });
  voice.bListed = false;
}

std::unique_ptr<AudioBuffer> AudioBuffer::Create(const PcmFormat& format, std::vector<std::uint8_t> samples) {
  if ((format.nBits != 8 && format.nBits != 16) || (format.nChannels != 1 && format.nChannels != 2) ||
      format.nRate < kRateMin || format.nRate > kRateMax) {
    return nullptr;
  }
  const std::size_t frameBytes = static_cast<std::size_t>(format.nBits / 8) * format.nChannels;
  const std::size_t frames = samples.size() / frameBytes;
  // The frame count must fit the upper 32 bits of a position. Sixteen-bit stereo has 4 bytes a
  // frame, so 4002 bytes are refused.
  if (frames == 0 || samples.size() % frameBytes != 0 || frames > std::numeric_limits<std::uint32_t>::max()) {
    return nullptr;
  }
  auto shared = std::make_shared<AudioSamples>();
  shared->format = format;
  shared->bytes = std::move(samples);
  shared->nFrames = static_cast<std::uint32_t>(frames);
  // A 22050 Hz sound gets 0x80000000, half a source frame per output frame.
  shared->step = (static_cast<std::uint64_t>(format.nRate) << 32) / kAudioRate;
  auto voice = std::make_shared<AudioVoice>();
  voice->samples = std::move(shared);
  return std::unique_ptr<AudioBuffer>(new AudioBuffer(std::move(voice)));
}

AudioBuffer::AudioBuffer(std::shared_ptr<AudioVoice> voice) : m_Voice(std::move(voice)) {}

// Takes the voice off the list under the lock, so the audio thread cannot be inside it; the member
// itself is released after the lock.
AudioBuffer::~AudioBuffer() {
  AudioMixer& mixer = Mixer();
  std::lock_guard lock(mixer.mutex);
  UnlistVoice(mixer, *m_Voice);
}

std::unique_ptr<AudioBuffer> AudioBuffer::Duplicate() const {
  auto voice = std::make_shared<AudioVoice>();
  {
    std::lock_guard lock(Mixer().mutex);
    voice->samples = m_Voice->samples;
    voice->nVolume = m_Voice->nVolume;
    voice->nPan = m_Voice->nPan;
  }
  // No lock is needed: nobody else can see the new voice yet.
  voice->SetGains();
  return std::unique_ptr<AudioBuffer>(new AudioBuffer(std::move(voice)));
}

void AudioBuffer::Play(bool bLoop) {
  AudioMixer& mixer = Mixer();
  std::lock_guard lock(mixer.mutex);
  // With no open mixer nothing would advance the voice, so it must not be marked as playing.
  if (!mixer.bOpen) return;
  m_Voice->bLoop = bLoop;
  m_Voice->bPlaying = true;
  ListVoice(mixer, m_Voice);
}

void AudioBuffer::Stop() {
  AudioMixer& mixer = Mixer();
  std::lock_guard lock(mixer.mutex);
  UnlistVoice(mixer, *m_Voice);
}

void AudioBuffer::SetPosition(std::uint32_t frame) {
  std::lock_guard lock(Mixer().mutex);
  // The check keeps the position below the length, as MixFrames needs; the fraction between frames
  // is reset to zero.
  if (frame < m_Voice->samples->nFrames) m_Voice->position = std::uint64_t{frame} << 32;
}

bool AudioBuffer::IsPlaying() const {
  std::lock_guard lock(Mixer().mutex);
  return m_Voice->bPlaying;
}

void AudioBuffer::SetVolume(int nVolume) {
  std::lock_guard lock(Mixer().mutex);
  m_Voice->nVolume = std::clamp(nVolume, kVolumeMin, kVolumeMax);
  m_Voice->SetGains();
}

int AudioBuffer::GetVolume() const {
  std::lock_guard lock(Mixer().mutex);
  return m_Voice->nVolume;
}

void AudioBuffer::SetPan(int nPan) {
  std::lock_guard lock(Mixer().mutex);
  m_Voice->nPan = std::clamp(nPan, kPanLeft, kPanRight);
  m_Voice->SetGains();
}

int AudioBuffer::GetPan() const {
  std::lock_guard lock(Mixer().mutex);
  return m_Voice->nPan;
}

}  // namespace plat

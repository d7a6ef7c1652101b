// Inside the mixer: the voices that buffers play through and the state the audio thread mixes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/Audio.h"

namespace plat {

// One buffer's samples as its file held them, shared by the buffer and its duplicates.
struct AudioSamples {
  PcmFormat format;
  std::vector<std::uint8_t> bytes;
  std::uint32_t nFrames = 0;
  // Source frames per output frame, 32.32 fixed point.
  std::uint64_t step = 0;
};

// Everything below is read and written only under the mixer's lock.
struct AudioVoice {
  std::shared_ptr<const AudioSamples> samples;
  bool bPlaying = false;
  bool bLoop = false;
  bool bListed = false;        // in the mixer's list of voices that play
  std::uint64_t position = 0;  // in source frames, 32.32 fixed point
  int nVolume = 0;
  int nPan = 0;
  float gainL = 1.0f;
  float gainR = 1.0f;

  // Adds the next `frames` output frames to `mix`; clears bPlaying when a sound that does not
  // loop reaches its end.
  void Mix(float* mix, int frames);
  void SetGains();
};

struct AudioMixer {
  std::mutex mutex;
  bool bOpen = false;
  AudioOutput output = AudioOutput::Device;
  SDL_AudioDeviceID device = 0;
  std::vector<std::shared_ptr<AudioVoice>> voices;
  std::vector<std::shared_ptr<AudioStream>> streams;
};

AudioMixer& Mixer();

// Under the mixer's lock: starts listing a voice / drops it from the list.
void ListVoice(AudioMixer& mixer, const std::shared_ptr<AudioVoice>& voice);
void UnlistVoice(AudioMixer& mixer, AudioVoice& voice);

}  // namespace plat

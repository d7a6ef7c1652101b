// The audio device and the mix of playing buffers and attached streams it is fed from.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <thread>
#include <utility>

#include "platform/audio/AudioMixer.h"

namespace plat {

namespace {

// Frames mixed at a time: the scratch buffer lives here, so the audio thread never allocates.
constexpr int kBlockFrames = 512;
// Output frames per device callback.
constexpr int kDeviceFrames = 1024;

float g_mixBlock[2 * kBlockFrames];

// Serialises opening and closing, which must not hold the mixer's lock while the device's
// callback may be waiting for it.
std::mutex g_deviceMutex;
// Set once the audio library gave no device: it is not asked again in this run. Its audio
// subsystem, ended after a failed open, waits for its device watcher, a thread of the lowest
// priority, which on a core shared with busy programs takes seconds to run; the music's open after
// the sound effects' would wait again, and a close at start-up with it.
bool g_bNoDevice = false;  // under g_deviceMutex

// A device's close runs on a thread of its own: the audio library waits there for its device
// thread, which waits on the sound server (a second on a free core). Whoever must know it ended
// waits on the condition, which is never destroyed: a close left to the process's end may still be
// on its way when the program's globals go.
struct CloseState {
  std::mutex mutex;
  std::condition_variable ended;
  bool bClosing = false;  // under mutex
};
CloseState& Closing() {
  static CloseState* const state = new CloseState;
  return *state;
}

// Under g_deviceMutex.
void CloseDevice(SDL_AudioDeviceID id) {
  {
    std::lock_guard lock(Closing().mutex);
    Closing().bClosing = true;
  }
  std::thread([id] {
    SDL_CloseAudioDevice(id);
    SDL_AudioQuit();
    CloseState& state = Closing();
    std::lock_guard lock(state.mutex);
    state.bClosing = false;
    state.ended.notify_all();
  }).detach();
}

bool WaitForClose(std::chrono::milliseconds bound) {
  CloseState& state = Closing();
  std::unique_lock lock(state.mutex);
  return state.ended.wait_for(lock, bound, [&state] { return !state.bClosing; });
}

void WaitForClose() {
  CloseState& state = Closing();
  std::unique_lock lock(state.mutex);
  state.ended.wait(lock, [&state] { return !state.bClosing; });
}

// Under the mixer's lock.
void MixBlock(AudioMixer& mixer, std::int16_t* out, int frames) {
  std::fill(g_mixBlock, g_mixBlock + 2 * frames, 0.0f);
  for (const std::shared_ptr<AudioVoice>& voice : mixer.voices) {
    if (voice->bPlaying) voice->Mix(g_mixBlock, frames);
  }
  std::erase_if(mixer.voices, [](const std::shared_ptr<AudioVoice>& voice) {
    if (voice->bPlaying) return false;
    voice->bListed = false;
    return true;
  });
  for (const std::shared_ptr<AudioStream>& stream : mixer.streams) stream->Render(g_mixBlock, frames);
  for (int i = 0; i < 2 * frames; ++i) {
    const float value = std::clamp(g_mixBlock[i] * 32768.0f, -32768.0f, 32767.0f);
    out[i] = static_cast<std::int16_t>(std::lrint(value));
  }
}

void MixLocked(AudioMixer& mixer, std::int16_t* out, int frames) {
  while (frames > 0) {
    const int n = std::min(frames, kBlockFrames);
    MixBlock(mixer, out, n);
    out += 2 * n;
    frames -= n;
  }
}

void DeviceCallback(void*, Uint8* stream, int len) {
  AudioMixer& mixer = Mixer();
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  const int frames = len / static_cast<int>(2 * sizeof(std::int16_t));
  std::lock_guard lock(mixer.mutex);
  if (mixer.bOpen) {
    MixLocked(mixer, out, frames);
  } else {
    std::fill(out, out + 2 * frames, std::int16_t{0});
  }
}

}  // namespace

AudioMixer& Mixer() {
  // Never destroyed: the global sound table and music manager let go of their buffers and
  // streams in their own destructors at exit, which may run after a destroyed mixer's.
  static AudioMixer* const mixer = new AudioMixer;
  return *mixer;
}

bool AudioOpen(AudioOutput output) {
  std::lock_guard device(g_deviceMutex);
  AudioMixer& mixer = Mixer();
  {
    std::lock_guard lock(mixer.mutex);
    if (mixer.bOpen) return true;
    if (output == AudioOutput::Capture) {
      mixer.output = output;
      mixer.bOpen = true;
      return true;
    }
  }
  if (g_bNoDevice) return false;
  // The audio library takes one device at a time: a close still under way ends first.
  WaitForClose();
  // The audio part alone, not the subsystem, whose count of users it shares with the events that
  // the main thread starts and ends meanwhile; the close's thread ends it again.
  if (SDL_AudioInit(nullptr) != 0) {
    g_bNoDevice = true;
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kDeviceFrames;
  want.callback = DeviceCallback;
  // Without allowed changes SDL converts to whatever the hardware takes.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (id == 0) {
    SDL_AudioQuit();
    g_bNoDevice = true;
    return false;
  }
  {
    std::lock_guard lock(mixer.mutex);
    mixer.output = AudioOutput::Device;
    mixer.device = id;
    mixer.bOpen = true;
  }
  SDL_PauseAudioDevice(id, 0);
  return true;
}

void AudioClose() {
  std::lock_guard device(g_deviceMutex);
  AudioMixer& mixer = Mixer();
  std::vector<std::shared_ptr<AudioVoice>> voices;
  std::vector<std::shared_ptr<AudioStream>> streams;
  SDL_AudioDeviceID id = 0;
  {
    std::lock_guard lock(mixer.mutex);
    if (!mixer.bOpen) return;
    for (const std::shared_ptr<AudioVoice>& voice : mixer.voices) {
      voice->bPlaying = false;
      voice->bListed = false;
    }
    // Released after the lock: a stream's owner may have let go of it already.
    voices.swap(mixer.voices);
    streams.swap(mixer.streams);
    id = std::exchange(mixer.device, 0);
    mixer.bOpen = false;
  }
  if (id != 0) CloseDevice(id);
}

bool AudioCloseEnded(int nWaitMs) { return WaitForClose(std::chrono::milliseconds(nWaitMs)); }

bool AudioIsOpen() {
  AudioMixer& mixer = Mixer();
  std::lock_guard lock(mixer.mutex);
  return mixer.bOpen;
}

bool AudioIsCaptured() {
  AudioMixer& mixer = Mixer();
  std::lock_guard lock(mixer.mutex);
  return mixer.bOpen && mixer.output == AudioOutput::Capture;
}

void AudioMix(std::int16_t* out, int frames) {
  if (frames <= 0) return;
  AudioMixer& mixer = Mixer();
  std::lock_guard lock(mixer.mutex);
  if (mixer.bOpen && mixer.output == AudioOutput::Capture) {
    MixLocked(mixer, out, frames);
  } else {
    std::fill(out, out + 2 * frames, std::int16_t{0});
  }
}

void AudioAttach(const std::shared_ptr<AudioStream>& stream) {
  AudioMixer& mixer = Mixer();
  std::lock_guard lock(mixer.mutex);
  if (!mixer.bOpen || !stream) return;
  if (std::find(mixer.streams.begin(), mixer.streams.end(), stream) == mixer.streams.end()) {
    mixer.streams.push_back(stream);
  }
}

void AudioDetach(const std::shared_ptr<AudioStream>& stream) {
  std::shared_ptr<AudioStream> last;
  AudioMixer& mixer = Mixer();
  {
    // The audio thread renders under this lock, so holding it means no Render is running.
    std::lock_guard lock(mixer.mutex);
    auto it = std::find(mixer.streams.begin(), mixer.streams.end(), stream);
    if (it == mixer.streams.end()) return;
    last = std::move(*it);
    mixer.streams.erase(it);
  }
}

}  // namespace plat

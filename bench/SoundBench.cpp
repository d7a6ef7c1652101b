// Benchmark: the mixer's cost with sixteen looping sound effects and the sample's Ogg track, and
// the MIDI render cost of the sample's stage song with the General MIDI synth, each as a
// fraction of real time on one core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Path.h"
#include "platform/audio/Audio.h"
#include "sound/OggStream.h"
#include "sound/midi/FluidMidiSynth.h"
#include "sound/midi/SmfSequencer.h"
#include "support/SampleGame.h"
#include "support/ScratchDir.h"

namespace {

constexpr int kSecondFrames = plat::kAudioRate;

// Writes the sample game; the path cache then sees its files.
bool WriteSample() {
  if (!WriteSampleGame()) return false;
  plat::InvalidatePathCache();
  return true;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Half a second of a tone in the given WAV format, different for every effect.
std::unique_ptr<plat::AudioBuffer> Effect(int n) {
  const plat::PcmFormat format{n % 2 ? 22050 : 44100, n % 3 ? 16 : 8, n % 4 ? 1 : 2};
  const int frames = format.nRate / 2;
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < frames; ++i) {
    const double v = 0.1 * std::sin(2 * 3.14159265 * (200 + 50 * n) * i / format.nRate);
    for (int c = 0; c < format.nChannels; ++c) {
      if (format.nBits == 8) {
        bytes.push_back(static_cast<std::uint8_t>(128 + 127 * v));
      } else {
        const auto s = static_cast<std::int16_t>(32767 * v);
        bytes.push_back(static_cast<std::uint8_t>(s & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
      }
    }
  }
  return plat::AudioBuffer::Create(format, std::move(bytes));
}

// Each iteration mixes one second, in the device's blocks of 1024 frames.
void BM_MixerSixteenEffectsAndOgg(benchmark::State& state) {
  ScratchDir dir;
  if (!WriteSample() || !plat::AudioOpen(plat::AudioOutput::Capture)) {
    state.SkipWithError("the sample game or the capture mixer is not there");
    return;
  }
  std::vector<std::unique_ptr<plat::AudioBuffer>> effects;
  for (int n = 0; n < 16; ++n) {
    effects.push_back(Effect(n));
    effects.back()->Play(true);
  }
  auto ogg = std::make_shared<cOggStream>();
  if (!ogg->Open("bgm\\Field.ogg")) {
    state.SkipWithError("bgm\\Field.ogg does not open");
    return;
  }
  ogg->Start(cOggStream::kLoopForever);
  plat::AudioAttach(ogg);
  std::vector<std::int16_t> out(2 * 1024);
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int at = 0; at < kSecondFrames; at += 1024) plat::AudioMix(out.data(), 1024);
    const double s = Seconds(std::chrono::steady_clock::now() - t0);
    seconds += s;
    state.SetIterationTime(s);
  }
  state.counters["realtime_fraction"] = seconds / static_cast<double>(state.iterations());
  plat::AudioDetach(ogg);
  effects.clear();
  plat::AudioClose();
}
BENCHMARK(BM_MixerSixteenEffectsAndOgg)->UseManualTime()->Unit(benchmark::kMillisecond);

// Each iteration renders one second of the sample's stage song, looping, in the mixer's slices.
void BM_MidiSampleStageSong(benchmark::State& state) {
  ScratchDir dir;
  const std::string soundFont = FindGmSoundFont();
  std::unique_ptr<cMidiSynth> synth = soundFont.empty() ? nullptr : OpenFluidSynth(soundFont, [] { return false; });
  auto song = std::make_shared<cSmf>();
  if (!synth || !WriteSample() || !song->Create("bgm\\Stage.mid")) {
    state.SkipWithError("no General MIDI synth, or the sample's song is not there");
    return;
  }
  cSmfSequencer player(std::move(synth));
  player.Start(song, true);
  std::vector<float> mix(2 * 512);
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int at = 0; at < kSecondFrames; at += 512) player.Render(mix.data(), 512);
    const double s = Seconds(std::chrono::steady_clock::now() - t0);
    seconds += s;
    state.SetIterationTime(s);
  }
  state.counters["realtime_fraction"] = seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MidiSampleStageSong)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

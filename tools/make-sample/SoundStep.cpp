// Sample step: every WAV file the system data and Sound.dat name, synthesised from short notes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "SampleStep.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "data/system/SystemData.h"
#include "platform/Path.h"
#include "platform/audio/Audio.h"
#include "sound/WaveFile.h"

namespace {

// Turns a table of short notes into WAV files and checks that each one loads before the tool goes
// on. WriteSounds gathers the file names from the system data and the sound records; WriteSound
// looks each one up in the table, has WaveFileBytes build the whole file in memory, writes it and
// reads it back. Synthesise makes a single mono track, and sample size and stereo come in only
// when WaveFileBytes packs it. A name the table lacks, or a failed write or read-back, ends the
// step.
enum class Wave { Square, Sine, Triangle, Noise };

// One note: a waveform gliding from f0 to f1 Hz, fading out over its length.
struct Note {
  Wave wave;
  // Equal values hold a steady pitch; Noise ignores both.
  double f0, f1;
  int ms;
};

struct Effect {
  // Use only 8 or 16 for bits: WaveFileBytes packs whatever is not 8 as two-byte samples.
  int rate, bits, channels;
  std::vector<Note> notes;
};

// Keys must match the names in the data exactly, folder and backslash included, since WriteSound
// looks them up as they stand.
const std::map<std::string, Effect>& Effects() {
  static const std::map<std::string, Effect> effects = {
      {"wave\\Cursor.wav", {22050, 8, 1, {{Wave::Square, 880, 880, 40}}}},
      {"wave\\Decide.wav", {22050, 8, 1, {{Wave::Square, 660, 660, 50}, {Wave::Square, 990, 990, 90}}}},
      {"wave\\Cancel.wav", {22050, 8, 1, {{Wave::Square, 660, 330, 120}}}},
      {"wave\\Buzzer.wav", {22050, 8, 1, {{Wave::Square, 110, 110, 200}}}},
      {"wave\\Menu.wav", {22050, 16, 1, {{Wave::Triangle, 440, 880, 100}}}},
      {"wave\\Save.wav",
       {44100, 16, 1, {{Wave::Sine, 523, 523, 70}, {Wave::Sine, 659, 659, 70}, {Wave::Sine, 784, 784, 120}}}},
      {"wave\\Switch.wav", {22050, 8, 1, {{Wave::Square, 1320, 1320, 30}}}},
      {"wave\\Damage.wav", {22050, 16, 1, {{Wave::Noise, 0, 0, 40}, {Wave::Square, 220, 110, 110}}}},
      {"wave\\Miss.wav", {44100, 16, 2, {{Wave::Square, 880, 110, 400}}}},
      {"wave\\Defeat.wav", {22050, 8, 1, {{Wave::Noise, 0, 0, 200}}}},
      {"wave\\Spring.wav", {22050, 16, 1, {{Wave::Sine, 200, 1200, 150}}}},
      {"wave\\Message.wav", {22050, 8, 1, {{Wave::Sine, 1046, 1046, 50}}}},
      {"wave\\Advance.wav", {22050, 8, 1, {{Wave::Square, 784, 784, 40}}}},
      {"wave\\Warning.wav", {44100, 16, 1, {{Wave::Square, 1760, 1760, 80}}}},
      {"wave\\Clear.wav",
       {44100,
        16,
        2,
        {{Wave::Square, 523, 523, 90},
         {Wave::Square, 659, 659, 90},
         {Wave::Square, 784, 784, 90},
         {Wave::Square, 1046, 1046, 200}}}},
      {"wave\\Extend.wav",
       {22050,
        16,
        2,
        {{Wave::Triangle, 784, 784, 60},
         {Wave::Triangle, 988, 988, 60},
         {Wave::Triangle, 1175, 1175, 60},
         {Wave::Triangle, 1568, 1568, 150}}}},
      {"wave\\Rank.wav", {44100, 16, 1, {{Wave::Sine, 1046, 1046, 80}, {Wave::Sine, 1318, 1318, 160}}}},
      {"wave\\Jump.wav", {22050, 8, 1, {{Wave::Square, 300, 700, 150}}}},
      {"wave\\Coin.wav", {44100, 16, 1, {{Wave::Square, 988, 988, 60}, {Wave::Square, 1319, 1319, 180}}}},
  };
  return effects;
}

// Samples in -1..1, one per frame; the right channel of a stereo sound follows a little later.
std::vector<double> Synthesise(const Effect& effect) {
  std::vector<double> out;
  // The fixed seed starts afresh for each effect, so every run gives the same noise.
  std::uint32_t noise = 0x1234567u;
  for (const Note& note : effect.notes) {
    // Whole frames only: 30 ms at 22050 Hz is 661.5, cut to 661.
    const int frames = effect.rate * note.ms / 1000;
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / frames;
      // Summing a small step per frame keeps the wave unbroken while the pitch glides; 880 Hz at
      // 22050 Hz adds about 0.04 of a cycle.
      phase += (note.f0 + (note.f1 - note.f0) * t) / effect.rate;
      phase -= std::floor(phase);
      double v = 0;
      switch (note.wave) {
        case Wave::Square: v = phase < 0.5 ? 1 : -1; break;
        case Wave::Sine: v = std::sin(2 * std::numbers::pi * phase); break;
        case Wave::Triangle: v = 4 * std::fabs(phase - 0.5) - 1; break;
        case Wave::Noise:
          noise = noise * 1103515245u + 12345u;
          // The 15 bits kept run from 0 to 32767, which maps to -1 to 1.
          v = static_cast<double>((noise >> 16) & 0x7FFF) / 16383.5 - 1;
          break;
      }
      // A quick rise keeps the start from clicking; the rest fades to silence.
      const double attack = std::min(1.0, i / (effect.rate * 0.002));
      // Halving leaves headroom: 8-bit samples stay within 64 to 192.
      out.push_back(0.5 * v * attack * (1 - t));
    }
  }
  return out;
}

// Low byte first, as RIFF wants: 22050 in four bytes is 22 56 00 00 in hex. More than 4 bytes
// would shift past the width of value.
std::string Le(std::uint32_t value, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((value >> (8 * i)) & 0xFF);
  return s;
}

std::string WaveFileBytes(const Effect& effect) {
  const std::vector<double> mono = Synthesise(effect);
  const int delay = effect.rate / 200;  // 5 ms
  std::string samples;
  for (std::size_t i = 0; i < mono.size(); ++i) {
    for (int c = 0; c < effect.channels; ++c) {
      // The right channel reads the same track delay frames back, 220 at 44100 Hz, and is silent
      // until then. The file does not grow for it, so that channel loses the last 5 ms of the
      // fade.
      const double v = c == 0 ? mono[i] : (i >= static_cast<std::size_t>(delay) ? mono[i - delay] : 0.0);
      // 8-bit WAV samples are unsigned with silence at 128; 16-bit ones are signed around 0.
      if (effect.bits == 8)
        samples += static_cast<char>(std::lround(128 + 127 * v));
      else
        samples += Le(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(32767 * v))), 2);
    }
  }
  // Bytes per frame over all channels: 4 for 16-bit stereo.
  const int align = effect.channels * effect.bits / 8;
  const std::string fmt = "fmt " + Le(16, 4) + Le(WAVE_FORMAT_PCM, 2) + Le(effect.channels, 2) + Le(effect.rate, 4) +
                          Le(effect.rate * align, 4) + Le(align, 2) + Le(effect.bits, 2);
  std::string data = "data" + Le(static_cast<std::uint32_t>(samples.size()), 4) + samples;
  // RIFF chunks start on even offsets. The pad byte is left out of the data chunk's own size but
  // counted in the RIFF size: Switch.wav has 661 sample bytes, so its RIFF size is 4 + 24 + 670 =
  // 698.
  if (samples.size() % 2) data += '\0';
  return "RIFF" + Le(static_cast<std::uint32_t>(4 + fmt.size() + data.size()), 4) + "WAVE" + fmt + data;
}

bool WriteSound(const std::string& file) {
  const auto it = Effects().find(file);
  if (it == Effects().end()) {
    std::fprintf(stderr, "make-sample: no sound made for %s\n", file.c_str());
    return false;
  }
  const Effect& effect = it->second;
  const std::string bytes = WaveFileBytes(effect);
  if (!plat::WriteFileAtomic(file, bytes.data(), bytes.size())) {
    std::fprintf(stderr, "make-sample: cannot write %s\n", file.c_str());
    return false;
  }
  // Read back as the player will, and handed to the mixer as a buffer would be.
  WAVEDATA wave;
  // The format is compared before Create, which takes the samples by move.
  if (!LoadWaveFile(file.c_str(), wave) || wave.wfx.nChannels != effect.channels ||
      wave.wfx.wBitsPerSample != effect.bits ||
      !plat::AudioBuffer::Create(
          {static_cast<int>(wave.wfx.nSamplesPerSec), wave.wfx.wBitsPerSample, wave.wfx.nChannels},
          std::move(wave.vecData))) {
    std::fprintf(stderr, "make-sample: %s does not read back\n", file.c_str());
    return false;
  }
  return true;
}

bool WriteSounds(const std::filesystem::path&) {
  cSystemData system;
  if (!g_Database.LoadFiles() || !system.LoadFromFile(g_PathTable[PATH_SYSTEM])) {
    std::fprintf(stderr, "make-sample: the sample database or system data does not read back\n");
    return false;
  }
  std::vector<std::string> files = system.m_vecSystemSe;
  // Record 0 is skipped; sound numbers start at 1.
  for (std::size_t k = 1; k < g_Database.m_vecSound.size(); ++k) files.push_back(g_Database.m_vecSound[k].m_strFile);
  for (const std::string& file : files) {
    if (!WriteSound(file)) return false;
  }
  return true;
}

// Must come after the system data step at 200, whose file WriteSounds loads.
const SampleStepRegistrar kSounds{210, "sound effects", &WriteSounds};

}  // namespace

// FluidSynth behind the synth interface, and where a General MIDI soundfont is looked for.
#include "sound/midi/FluidMidiSynth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string_view>

#include "platform/audio/Audio.h"
#include "shell/Report.h"

namespace {

// FluidSynth's own messages would go to the standard error stream; they belong in the debug log.
void LogToDebug(int, const char* message, void*) { DebugLogPrintf("fluidsynth: %s", message); }

// Once, before any of FluidSynth's objects exists: its messages are routed, and none of its audio
// drivers is set up. The synth is only rendered from, and each new settings object would have the
// drivers ask the audio library about its devices, from whichever thread opens a synth (the
// soundfont's own), while the player's thread may be closing that library.
void SetUpFluid() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, LogToDebug, nullptr);
    const char* noDrivers[] = {nullptr};
    fluid_audio_driver_register(noDrivers);
  });
}

// The soundfont's file, read through the loader's callbacks so that its load can stop between two
// reads. The loader's open callback is given only the file's name: the stop it looks at is set
// around the load on the thread that runs it.
thread_local const std::function<bool()>* t_lpLoadStopped = nullptr;

struct SoundFontFile {
  std::FILE* lpFile;
  const std::function<bool()>* lpStopped;
};

// The synth tries its own loaders when ours fails, and they read the whole file with no stop: the
// name it is given leads into something that is not a folder, which only ours takes apart.
constexpr std::string_view kOurLoaderOnly = "/dev/null";

void* OpenSoundFontFile(const char* name) {
  const std::string_view given = name;
  if (!given.starts_with(kOurLoaderOnly)) return nullptr;
  std::FILE* file = std::fopen(name + kOurLoaderOnly.size(), "rb");
  if (!file) return nullptr;
  return new SoundFontFile{file, t_lpLoadStopped};
}

// The samples come in one read of the whole sample chunk, most of the load's time: it is read a
// slice at a time, so that a stop is seen within one slice.
constexpr fluid_long_long_t kReadSlice = 256 * 1024;

int ReadSoundFontFile(void* buf, fluid_long_long_t count, void* handle) {
  auto* f = static_cast<SoundFontFile*>(handle);
  auto* to = static_cast<char*>(buf);
  while (count > 0) {
    // A file the synth opens outside a load (none does while samples are loaded whole) has no stop.
    if (f->lpStopped && (*f->lpStopped)()) return FLUID_FAILED;
    const auto n = static_cast<std::size_t>(std::min(count, kReadSlice));
    if (std::fread(to, 1, n, f->lpFile) != n) return FLUID_FAILED;
    to += n;
    count -= static_cast<fluid_long_long_t>(n);
  }
  return FLUID_OK;
}

int SeekSoundFontFile(void* handle, fluid_long_long_t offset, int origin) {
  return fseeko(static_cast<SoundFontFile*>(handle)->lpFile, static_cast<off_t>(offset), origin) == 0 ? FLUID_OK
                                                                                                      : FLUID_FAILED;
}

fluid_long_long_t TellSoundFontFile(void* handle) { return ftello(static_cast<SoundFontFile*>(handle)->lpFile); }

int CloseSoundFontFile(void* handle) {
  auto* f = static_cast<SoundFontFile*>(handle);
  const int closed = std::fclose(f->lpFile);
  delete f;
  return closed == 0 ? FLUID_OK : FLUID_FAILED;
}

// Loads the soundfont through those callbacks; false when it failed or was stopped.
bool LoadSoundFont(fluid_settings_t* settings, fluid_synth_t* synth, const std::string& soundFont,
                   const std::function<bool()>& stopped) {
  fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
  if (!loader) return false;
  fluid_sfloader_set_callbacks(loader, OpenSoundFontFile, ReadSoundFontFile, SeekSoundFontFile, TellSoundFontFile,
                               CloseSoundFontFile);
  // The synth owns the loader from here, and tries it before its own default one.
  fluid_synth_add_sfloader(synth, loader);
  t_lpLoadStopped = &stopped;
  const bool loaded = fluid_synth_sfload(synth, (std::string(kOurLoaderOnly) + soundFont).c_str(), 1) != FLUID_FAILED;
  t_lpLoadStopped = nullptr;
  return loaded;
}

// Rendering stops this long after the last voice ended, when the reverb has died away.
constexpr int kTailFrames = plat::kAudioRate * 3;

class cFluidSynth : public cMidiSynth {
 public:
  cFluidSynth(fluid_settings_t* settings, fluid_synth_t* synth) : m_lpSettings(settings), m_lpSynth(synth) {}
  ~cFluidSynth() override {
    delete_fluid_synth(m_lpSynth);
    delete_fluid_settings(m_lpSettings);
  }

  void Send(const BYTE* b, std::size_t count) override {
    if (count == 0) return;
    const int chan = b[0] & 0x0F;
    const int d1 = count > 1 ? b[1] & 0x7F : 0;
    const int d2 = count > 2 ? b[2] & 0x7F : 0;
    if (b[0] < 0xF0 && count < MidiMessageLength(b[0])) return;
    switch (b[0] & 0xF0) {
      case 0x80: fluid_synth_noteoff(m_lpSynth, chan, d1); break;
      case 0x90: fluid_synth_noteon(m_lpSynth, chan, d1, d2); break;
      case 0xA0: fluid_synth_key_pressure(m_lpSynth, chan, d1, d2); break;
      case 0xB0: fluid_synth_cc(m_lpSynth, chan, d1, d2); break;
      case 0xC0: fluid_synth_program_change(m_lpSynth, chan, d1); break;
      case 0xD0: fluid_synth_channel_pressure(m_lpSynth, chan, d1); break;
      case 0xE0: fluid_synth_pitch_bend(m_lpSynth, chan, d1 | d2 << 7); break;
      default:
        // FluidSynth takes the bytes between F0 and F7.
        if (b[0] == 0xF0 && count >= 2) {
          const std::size_t len = count - (b[count - 1] == 0xF7 ? 2 : 1);
          fluid_synth_sysex(m_lpSynth, reinterpret_cast<const char*>(b + 1), static_cast<int>(len), nullptr, nullptr,
                            nullptr, 0);
        }
        break;
    }
    m_nSilentFrames = 0;
  }

  void AllNotesOff() override { fluid_synth_all_notes_off(m_lpSynth, -1); }

  void SetGain(float gain) override { fluid_synth_set_gain(m_lpSynth, kBaseGain * gain); }

  void Render(float* mix, int frames) override {
    // A synth with nothing to play and its reverb died away costs nothing.
    if (fluid_synth_get_active_voice_count(m_lpSynth) > 0)
      m_nSilentFrames = 0;
    else if (m_nSilentFrames >= kTailFrames)
      return;
    m_nSilentFrames += frames;
    float buf[2 * kChunk];
    while (frames > 0) {
      const int n = std::min(frames, kChunk);
      fluid_synth_write_float(m_lpSynth, n, buf, 0, 2, buf, 1, 2);
      for (int i = 0; i < 2 * n; ++i) mix[i] += buf[i];
      mix += 2 * n;
      frames -= n;
    }
  }

  // FluidSynth's level for a whole General MIDI song, below clipping with every channel busy.
  static constexpr float kBaseGain = 0.3f;

 private:
  static constexpr int kChunk = 256;
  fluid_settings_t* m_lpSettings;
  fluid_synth_t* m_lpSynth;
  int m_nSilentFrames = 0;
};

}  // namespace

std::string FindGmSoundFont() {
  static const char* const kPlaces[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"};
  std::error_code ec;
  for (const char* place : kPlaces)
    if (std::filesystem::is_regular_file(place, ec)) return place;
  // FluidSynth's own default, where its packages put one.
  SetUpFluid();
  std::string found;
  if (fluid_settings_t* settings = new_fluid_settings()) {
    char* path = nullptr;
    if (fluid_settings_dupstr(settings, "synth.default-soundfont", &path) == FLUID_OK && path) {
      if (std::filesystem::is_regular_file(path, ec)) found = path;
      fluid_free(path);
    }
    delete_fluid_settings(settings);
  }
  return found;
}

bool FluidSynthUsable() {
  SetUpFluid();
  fluid_settings_t* settings = new_fluid_settings();
  delete_fluid_settings(settings);
  return settings != nullptr;
}

std::unique_ptr<cMidiSynth> OpenFluidSynth(const std::string& soundFont, const std::function<bool()>& stopped) {
  // Making the synth alone takes a while on a slow machine: a stop already there makes none.
  if (stopped()) return nullptr;
  SetUpFluid();
  fluid_settings_t* settings = new_fluid_settings();
  if (!settings) return nullptr;
  fluid_settings_setnum(settings, "synth.sample-rate", plat::kAudioRate);
  fluid_settings_setnum(settings, "synth.gain", cFluidSynth::kBaseGain);
  // Every call comes from one thread at a time: the players serialise them.
  fluid_settings_setint(settings, "synth.threadsafe-api", 0);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (!synth) {
    delete_fluid_settings(settings);
    return nullptr;
  }
  auto result = std::make_unique<cFluidSynth>(settings, synth);
  if (!LoadSoundFont(settings, synth, soundFont, stopped)) return nullptr;
  return result;
}

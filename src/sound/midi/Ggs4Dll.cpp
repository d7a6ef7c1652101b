// The outside MIDI library's player: a song list and one sequencer on the General MIDI synth.
#include "sound/midi/Ggs4Dll.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "sound/MusicOutput.h"
#include "sound/midi/MidiSynth.h"

namespace {

// Remembers that the synth was found usable, so LoadGgs4Dll skips the check until UnloadGgs4Dll
// clears it.
bool g_bGgs4Loaded = false;
std::unique_ptr<cGgs4Dll> g_lpGgs4Dll;

}  // namespace

int cGgs4Dll::GGS4OpenDevice(int device) {
  if (device != GGSDEVICE_DEFAULT && device != GGSDEVICE_DIRECTMUSIC) return GGSERROR_FAILED;
  // This also empties the song list, so songs have to be added after the device is opened. If a
  // later step fails, m_lpPlayer stays null and the playing calls answer GGSERROR_NODEVICE.
  GGS4CloseDevice();
  if (!OpenMusicOutput()) return GGSERROR_NODEVICE;
  std::unique_ptr<cMidiSynth> synth = OpenMidiSynth();
  if (!synth) return GGSERROR_NODEVICE;
  m_lpPlayer = std::make_shared<cSmfSequencer>(std::move(synth));
  plat::AudioAttach(m_lpPlayer);
  return GGSERROR_NOERROR;
}

void cGgs4Dll::GGS4CloseDevice() {
  if (m_lpPlayer) plat::AudioDetach(m_lpPlayer);
  m_lpPlayer.reset();
  m_mapList.clear();
}

int cGgs4Dll::GGS4AddListFromFileA(const char* file, int key) {
  if (!m_lpPlayer) return GGSERROR_NODEVICE;
  auto song = std::make_shared<cSmf>(file);
  // Checked before the list is touched, so an unreadable file leaves the key's earlier song in
  // place.
  if (!song->HasImage()) return GGSERROR_FILE;
  m_mapList[key] = std::move(song);
  return GGSERROR_NOERROR;
}

int cGgs4Dll::GGS4Play(int option, int key) {
  if (!m_lpPlayer) return GGSERROR_NODEVICE;
  const auto it = m_mapList.find(key);
  if (it == m_mapList.end()) return GGSERROR_NOITEM;
  if (!m_lpPlayer->Start(it->second, option & GGSPLAY_LOOP)) return GGSERROR_FILE;
  m_nKey = key;
  return GGSERROR_NOERROR;
}

int cGgs4Dll::GGS4Stop() {
  if (!m_lpPlayer) return GGSERROR_NODEVICE;
  m_lpPlayer->Stop();
  return GGSERROR_NOERROR;
}

int cGgs4Dll::GGS4Pause() {
  if (!m_lpPlayer) return GGSERROR_NODEVICE;
  m_lpPlayer->Pause();
  return GGSERROR_NOERROR;
}

int cGgs4Dll::GGS4SetMasterVolume(int volume) {
  if (!m_lpPlayer) return GGSERROR_NODEVICE;
  // The range is shifted to 0 to 127 and scaled linearly: -127 gives 0.0, -64 gives 63/127 or
  // about 0.5, and 0 gives 1.0. Values outside it are clamped first.
  m_lpPlayer->SetGain(static_cast<float>(std::clamp(volume, -127, 0) + 127) / 127.0f);
  return GGSERROR_NOERROR;
}

int cGgs4Dll::GGS4GetPlayerStatus(GGS4PLAYERSTATUS* status, int size) {
  // The size must match the struct exactly. Past this check the status is zeroed, so without a
  // device the caller still reads a stopped state.
  if (!status || size != static_cast<int>(sizeof *status)) return GGSERROR_FAILED;
  *status = GGS4PLAYERSTATUS{};
  if (!m_lpPlayer) return GGSERROR_NODEVICE;
  const cSmfSequencer::Status s = m_lpPlayer->GetStatus();
  status->State = s.nState;
  status->Key = m_nKey;
  // The sequencer's wider tick count is capped at the largest int instead of wrapping negative.
  status->Tick = static_cast<int>(std::min<std::uint64_t>(s.qwTick, 0x7FFFFFFF));
  status->Tempo = static_cast<int>(s.dwTempo);
  status->LoopCount = s.nLoops;
  return GGSERROR_NOERROR;
}

int LoadGgs4Dll() {
  if (g_bGgs4Loaded) return 0;
  if (!MidiSynthUsable()) return 1;
  g_bGgs4Loaded = true;
  return 0;
}

void UnloadGgs4Dll() {
  // Closing detaches the sequencer from the audio output, which destroying the object alone would
  // not ask for.
  if (g_lpGgs4Dll) g_lpGgs4Dll->GGS4CloseDevice();
  g_lpGgs4Dll.reset();
  g_bGgs4Loaded = false;
}

// The reference holds until UnloadGgs4Dll; a call after that makes a new object with no device
// open.
cGgs4Dll& GetGgs4Dll() {
  if (!g_lpGgs4Dll) g_lpGgs4Dll = std::make_unique<cGgs4Dll>();
  return *g_lpGgs4Dll;
}

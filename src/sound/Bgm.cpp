// The music manager: track tables, the choice of back end by extension, play, stop, release.
#include "sound/Bgm.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "data/system/SystemIni.h"
#include "data/user/OptionData.h"
#include "sound/MusicFile.h"
#include "sound/midi/Ggs4Dll.h"

// SetTrack writes into both tables in place, so these names hold only until a slot is set. One
// index addresses a slot here, in g_MidiTrackTable and in m_vecKind.
OGGTRACK g_OggTrackTable[BGM_TRACK_COUNT] = {
    {"bgm\\Title.ogg", 0},  {"bgm\\WorldMap.ogg", 0}, {"bgm\\Challenge.ogg", 0},
    {"bgm\\Option.ogg", 0}, {"bgm\\Stage.ogg", 0},
};
MIDITRACK g_MidiTrackTable[BGM_TRACK_COUNT] = {
    {"bgm\\Title.mid", 0, 100},  {"bgm\\WorldMap.mid", 0, 100}, {"bgm\\Challenge.mid", 0, 100},
    {"bgm\\Option.mid", 0, 100}, {"bgm\\Stage.mid", 0, 100},
};

cBgm g_Bgm;

namespace {

// A name longer than the table's field is cut to it, where copying it whole would write past it.
template <std::size_t N>
void StoreName(char (&field)[N], std::string_view name) {
  // One byte stays free for the terminator: a field of 8 takes 7 characters of a longer name.
  const std::size_t n = std::min(name.size(), N - 1);
  std::memcpy(field, name.data(), n);
  field[n] = '\0';
}

bool InRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

}  // namespace

int cBgm::Init(int channels, OGGTRACK* oggTable, MIDITRACK* midiTable, int tracks, int bDirectMusic) {
  // Set before anything can fail: SetChannels does nothing without it, and after a failed
  // m_Vox.Load Release still has to take down the MIDI back end.
  m_bInit = 1;
  if (m_Ggs.Open(bDirectMusic)) {
    m_bGgs = 1;
  } else {
    m_bGgs = 0;
    m_Midi.Clear();
  }
  if (!m_Vox.Load()) return 0;
  SetChannels(channels);
  m_lpOggTable = oggTable;
  m_lpMidiTable = midiTable;
  // Every slot starts as KIND_ANY, so Play tries its Ogg entry first and then its MIDI entry. The
  // size set here is also the limit SetTrack and Play check tracks against.
  m_vecKind.assign(static_cast<std::size_t>(std::max(tracks, 0)), KIND_ANY);
  return 1;
}

int cBgm::SetChannels(int channels) {
  if (!m_bInit) return 1;
  channels = std::max(channels, 0);
  if (!m_bGgs) m_Midi.SetChannels(channels);
  m_Vox.Create(channels);
  // The size is the bound for Play's channel check: after Init with 1 channel, only channel 0
  // passes.
  m_vecChannel.assign(static_cast<std::size_t>(channels), CHANNEL_SILENT);
  return 1;
}

int cBgm::SetTrack(int track, const char* file, int volume) {
  if (!m_bInit) return 1;
  // Tracks the tables were not made for are not there to write to.
  if (!InRange(track, m_vecKind.size()) || !m_lpOggTable || !m_lpMidiTable) return 0;
  std::string_view name = file ? file : "";
  const std::string_view ext = FileExtension(file);
  // A null name, or one without an extension, blanks the slot in both tables through the last
  // block below.
  if (ext.empty()) {
    name = "";
    volume = 0;
  }
  OGGTRACK& ogg = m_lpOggTable[track];
  MIDITRACK& midi = m_lpMidiTable[track];
  int& kind = m_vecKind[static_cast<std::size_t>(track)];
  if (ext == "mid" || ext == "MID") {
    // The substring keeps the point: "a.MID" loses 3 of its 5 characters and becomes "a.mid".
    StoreName(midi.szFile, std::string(name.substr(0, name.size() - ext.size())) + "mid");
    midi.nVolume = volume;
    // The Ogg entry keeps its old name; the kind stops Play from trying it.
    kind = KIND_MIDI;
    return 1;
  }
  if (ext == "ogg" || ext == "OGG") {
    StoreName(ogg.szFile, name);
    ogg.nVolume = volume;
    kind = KIND_OGG;
    return 1;
  }
  StoreName(ogg.szFile, name);
  ogg.nVolume = volume;
  StoreName(midi.szFile, name);
  midi.nVolume = volume;
  kind = KIND_ANY;
  return 0;
}

void cBgm::StopMidi(int pause) {
  if (m_bGgs)
    m_Ggs.Stop(pause);
  else
    m_Midi.StopAll(pause);
}

int cBgm::PlayOgg(int channel, int track, int loop) {
  const OGGTRACK& entry = m_lpOggTable[track];
  return m_Vox.Play(channel, &entry, loop, entry.nVolume);
}

// The own player plays at the file's own volume; only the outside library takes the track's.
int cBgm::PlayMidi(int channel, int track, int loop) {
  const MIDITRACK& entry = m_lpMidiTable[track];
  return m_bGgs ? m_Ggs.Play(channel, &entry, loop, entry.nVolume) : m_Midi.Play(channel, entry.szFile, loop);
}

// Takes no lock itself; RequestMusic holds MusicMutex around it.
int cBgm::Play(int channel, int track, int loop, int pauseOther, int force) {
  if (!m_bInit) return 1;
  if (track == m_nCurTrack && !force) return 1;
  m_nCurTrack = track;
  // A channel or track the lists were not made for plays nothing.
  if (InRange(channel, m_vecChannel.size()) && InRange(track, m_vecKind.size()) && m_lpOggTable && m_lpMidiTable) {
    int& state = m_vecChannel[static_cast<std::size_t>(channel)];
    const int kind = m_vecKind[static_cast<std::size_t>(track)];
    if (kind != KIND_MIDI && PlayOgg(channel, track, loop)) {
      state = CHANNEL_OGG;
      // Only a KIND_ANY track honours pauseOther; a KIND_OGG track stops the MIDI player outright.
      StopMidi(kind == KIND_ANY ? pauseOther : 0);
      return 1;
    }
    if (kind != KIND_OGG && PlayMidi(channel, track, loop)) {
      state = CHANNEL_MIDI;
      m_Vox.Stop();
      return 1;
    }
    state = CHANNEL_SILENT;
  }
  // Forgetting the track lets an unforced retry get past the same-track test above.
  m_nCurTrack = -1;
  m_Vox.Stop();
  StopMidi(0);
  return 0;
}

void cBgm::Stop() {
  if (!m_bInit) return;
  StopMidi(0);
  m_Vox.Stop();
}

// A second call returns at once, so the destructor may follow an explicit release.
int cBgm::Release() {
  if (!m_bInit) return 1;
  m_Vox.Release();
  if (m_bGgs)
    UnloadGgs4Dll();
  else
    m_Midi.Clear();
  m_bInit = 0;
  return 1;
}

int ApplyBgmSwitch() {
  std::lock_guard lock(MusicMutex());
  const bool on = g_OptionData.m_bBgm != 0;
  // Both sides are reduced to bool, so any nonzero switch value matches a running manager.
  if ((g_Bgm.m_bInit != 0) == on) return 0;
  g_Bgm.Release();
  // The tables keep the names SetTrack stored, but Init puts every kind back to KIND_ANY.
  if (on) g_Bgm.Init(1, g_OggTrackTable, g_MidiTrackTable, BGM_TRACK_COUNT, g_SystemIni.Midi_DirectMusic);
  return 1;
}

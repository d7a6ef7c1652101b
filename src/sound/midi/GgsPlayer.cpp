// Playing MIDI tracks through the outside MIDI library's calls.
#include "sound/midi/GgsPlayer.h"

#include "sound/MusicFile.h"
#include "sound/midi/Ggs4Dll.h"

// Maps 0 to 100 onto -127 to 0, dropping the fraction before the shift: 50 gives 63.5, then 63,
// then -64.
int GgsMasterVolume(int volume) { return static_cast<int>(1.27 * volume) - 127; }

int cGgsPlayer::Open(int bDirectMusic) {
  if (LoadGgs4Dll() != 0) return 0;
  if (GetGgs4Dll().GGS4OpenDevice(bDirectMusic ? GGSDEVICE_DIRECTMUSIC : GGSDEVICE_DEFAULT) != GGSERROR_NOERROR)
    return 0;
  *this = cGgsPlayer();
  return 1;
}

void cGgsPlayer::Stop(int pause) {
  cGgs4Dll& dll = GetGgs4Dll();
  GGS4PLAYERSTATUS status;
  // Only a playing song is recorded, so stopping one already paused keeps the key, tick and volume
  // saved at the pause.
  if (dll.GGS4GetPlayerStatus(&status, sizeof status) == GGSERROR_NOERROR && status.State == 1) {
    m_nStopKey = m_nKey;
    m_nStopTick = status.Tick;
    m_nStopVolume = m_nMasterVolume;
  }
  if (pause)
    dll.GGS4Pause();
  else
    dll.GGS4Stop();
}

int cGgsPlayer::Play(int channel, const MIDITRACK* track, int loop, int volume) {
  // Runs before m_nKey and m_nMasterVolume change, so the outgoing song's own values are saved; it
  // is paused even if the new track is then refused.
  Stop(1);
  if (!track || FileExtension(track->szFile) != "mid") return 0;
  cGgs4Dll& dll = GetGgs4Dll();
  if (dll.GGS4AddListFromFileA(track->szFile, channel) != GGSERROR_NOERROR) return 0;
  m_nMasterVolume = GgsMasterVolume(volume);
  dll.GGS4SetMasterVolume(m_nMasterVolume);
  dll.GGS4Play(loop ? GGSPLAY_LOOP : 0, channel);
  m_nKey = channel;
  return 1;
}

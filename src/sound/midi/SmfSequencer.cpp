// Playing a converted song's events in order, with its tempo changes, end and loop.
#include "sound/midi/SmfSequencer.h"

#include <utility>

bool cSmfSequencer::Start(std::shared_ptr<const cSmf> song, bool loop) {
  if (!song || !song->HasImage()) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!SetTimeDivision(song->TimeDivision())) return false;
  m_lpSong = std::move(song);
  m_bLoop = loop;
  m_nLoops = 0;
  ToStart();
  m_lpSynth->AllNotesOff();
  m_nState = PLAYING;
  m_bRunning = true;
  return true;
}

void cSmfSequencer::Stop() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lpSynth->AllNotesOff();
  m_nState = STOPPED;
  m_bRunning = false;
  ToStart();
}

void cSmfSequencer::Pause() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_nState != PLAYING) return;
  // Held notes would otherwise sound on through the pause.
  m_lpSynth->AllNotesOff();
  m_nState = PAUSED;
  m_bRunning = false;
}

void cSmfSequencer::Resume() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_nState != PAUSED) return;
  m_nState = PLAYING;
  m_bRunning = true;
}

cSmfSequencer::Status cSmfSequencer::GetStatus() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return Status{m_nState, m_qwTick, Tempo(), m_nLoops};
}

void cSmfSequencer::SetGain(float gain) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lpSynth->SetGain(gain);
}

void cSmfSequencer::ToStart() {
  Rewind();
  m_nPos = SMF_EVENTS;
  m_bHaveEvent = false;
  m_qwTick = 0;
  m_dPassStart = 0;
}

bool cSmfSequencer::NextDelta(DWORD& ticks) {
  if (!m_lpSong) return false;
  if (!m_bHaveEvent) {
    BYTE running = 0;
    // The image ends with its end event, so reading stops there before it could fail.
    if (!ReadSmfEvent(m_lpSong->Image().data(), m_nPos, m_lpSong->TrackEnd(), running, m_Event)) return false;
    m_bHaveEvent = true;
  }
  ticks = m_Event.dwDelta;
  return true;
}

void cSmfSequencer::PlayNext() {
  const SmfEvent e = m_Event;
  const BYTE* image = m_lpSong->Image().data();
  m_bHaveEvent = false;
  m_nPos = e.nNext;
  m_qwTick += e.dwDelta;
  switch (e.byStatus) {
    case 0xFF:
      if (e.byMetaType == 0x51 && e.nBodyLen >= 3) {
        const BYTE* t = image + e.nBody;
        SetTempo(static_cast<DWORD>(t[0]) << 16 | t[1] << 8 | t[2]);
      } else if (e.byMetaType == 0x2F && e.nBodyLen == 0) {
        // A pass shorter than a sample would loop for ever inside one render.
        if (m_bLoop && LastEventTime() - m_dPassStart >= 1.0) {
          m_nPos = SMF_EVENTS;
          m_qwTick = 0;
          m_dPassStart = LastEventTime();
          ++m_nLoops;
          SetTempo(MIDI_DEFAULT_TEMPO);
        } else {
          m_nState = STOPPED;
          m_bRunning = false;
          ToStart();
        }
      }
      break;
    case 0xF0:
      m_vecSysEx.assign(1, 0xF0);
      m_vecSysEx.insert(m_vecSysEx.end(), image + e.nBody, image + e.nBody + e.nBodyLen);
      m_lpSynth->Send(m_vecSysEx.data(), m_vecSysEx.size());
      break;
    case 0xF7:
      // The escape's body is sent as it stands.
      if (e.nBodyLen > 0) m_lpSynth->Send(image + e.nBody, e.nBodyLen);
      break;
    default: {
      BYTE message[3] = {e.byStatus, 0, 0};
      for (std::size_t i = 0; i < e.nDataLen && i < 2; ++i) message[1 + i] = image[e.nData + i];
      m_lpSynth->Send(message, 1 + e.nDataLen);
      break;
    }
  }
}

// The MIDI stream device: queued event buffers played by the sequencer into the mapper's synth.
#include "sound/midi/MidiStreamDevice.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/window/Message.h"
#include "sound/MusicOutput.h"
#include "sound/midi/MidiSequencer.h"

// Not in an unnamed namespace: MIDISTRM, which the header declares, holds one.
class cStreamDevice : public cMidiSequencer {
 public:
  cStreamDevice(std::unique_ptr<cMidiSynth> synth, DWORD callback)
      : cMidiSequencer(std::move(synth)), m_dwCallback(callback) {}

  // Filled in by midiStreamOpen after construction; Finish sends it as the wParam of MM_MOM_DONE.
  HMIDISTRM m_hStream = nullptr;

  // Each takes the device's lock.
  MMRESULT Out(MIDIHDR* header);
  MMRESULT Run(bool run);
  MMRESULT Stop();
  MMRESULT SetDivision(DWORD division);
  bool Queued();

 protected:
  bool NextDelta(DWORD& ticks) override;
  void PlayNext() override;

 private:
  // Under the lock: the front buffer is done; the callback thread hears of it.
  void Finish();

  DWORD m_dwCallback;
  std::deque<MIDIHDR*> m_Queue;
  // Stays within the front buffer's dwBytesRecorded, which the unsigned subtractions in NextDelta
  // and PlayNext rely on.
  DWORD m_nPos = 0;  // offset of the next event in the front buffer
};

// Queues only the pointer: the header and its bytes stay the caller's and must stay in place until
// the buffer is finished.
MMRESULT cStreamDevice::Out(MIDIHDR* header) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_Queue.push_back(header);
  return MMSYSERR_NOERROR;
}

MMRESULT cStreamDevice::Run(bool run) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Notes held across a pause would sound on through it.
  if (!run && m_bRunning) m_lpSynth->AllNotesOff();
  // The queue, m_nPos and the song's clock are left alone, so running again goes on from the same
  // event.
  m_bRunning = run;
  return MMSYSERR_NOERROR;
}

// Finishes even a partly played front buffer, in queue order. The queue is empty on return, which
// lets a caller unprepare its headers and close the stream straight after.
MMRESULT cStreamDevice::Stop() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lpSynth->AllNotesOff();
  m_bRunning = false;
  Rewind();
  while (!m_Queue.empty()) Finish();
  return MMSYSERR_NOERROR;
}

MMRESULT cStreamDevice::SetDivision(DWORD division) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return SetTimeDivision(division) ? MMSYSERR_NOERROR : MMSYSERR_INVALPARAM;
}

bool cStreamDevice::Queued() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return !m_Queue.empty();
}

void cStreamDevice::Finish() {
  MIDIHDR* header = m_Queue.front();
  m_Queue.pop_front();
  m_nPos = 0;
  // The flags change before the message is posted, so the callback thread finds the buffer out of
  // the queue and can refill it at once.
  header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
  plat::PostThreadMessage(m_dwCallback, MM_MOM_DONE, reinterpret_cast<WPARAM>(m_hStream),
                          reinterpret_cast<LPARAM>(header));
}

// Render may ask several times before an event is due, so this reads the delta without moving
// m_nPos. A buffer with fewer than 12 bytes left, or an empty one, is finished and the next one
// tried.
bool cStreamDevice::NextDelta(DWORD& ticks) {
  while (!m_Queue.empty()) {
    const MIDIHDR* header = m_Queue.front();
    if (MIDIEVENT_SIZE <= header->dwBytesRecorded - m_nPos) {
      ticks = ReadEventWord(header->lpData + m_nPos);
      return true;
    }
    Finish();
  }
  return false;
}

// Needs a preceding NextDelta that returned true: the front buffer then exists and holds a whole
// 12-byte event head.
void cStreamDevice::PlayNext() {
  MIDIHDR* header = m_Queue.front();
  const BYTE* event = header->lpData + m_nPos;
  const DWORD word = ReadEventWord(event + MIDIEVENT_WORD);
  const DWORD longBytes = word & 0xFFFFFF;
  // A long event's bytes are padded to four: 5 bytes take 8, so the event spans 20.
  const DWORD size = MIDIEVENT_SIZE + ((word & MEVT_F_LONG) ? (longBytes + 3) & ~3u : 0);
  // A long event that runs past the bytes recorded ends the buffer.
  if (size > header->dwBytesRecorded - m_nPos) {
    Finish();
    return;
  }
  switch (MEVT_EVENTTYPE(word)) {
    case MEVT_SHORTMSG: {
      // The status is the lowest byte: 0x403C90 goes out as 90 3C 40.
      const BYTE bytes[3] = {static_cast<BYTE>(word), static_cast<BYTE>(word >> 8), static_cast<BYTE>(word >> 16)};
      // FF marks the end of the song here; as a message it would reset the synth.
      if (bytes[0] != 0xFF) m_lpSynth->Send(bytes, MidiMessageLength(bytes[0]));
      break;
    }
    // Render works out the next event's time only after this returns, so the new tempo already
    // counts for that event's delta.
    case MEVT_TEMPO: SetTempo(longBytes); break;
    case MEVT_LONGMSG: m_lpSynth->Send(event + MIDIEVENT_SIZE, longBytes); break;
    // A MEVT_NOP plays nothing, but its delta has been waited out, which keeps later events on
    // time.
    default: break;
  }
  // Must come before m_nPos moves on and before Finish posts the header: the stream player looks
  // at dwOffset to see whether the buffer ended with the end of the song.
  if (word & MEVT_F_CALLBACK) header->dwOffset = m_nPos;
  m_nPos += size;
  if (m_nPos >= header->dwBytesRecorded) Finish();
}

struct MIDISTRM {
  std::shared_ptr<cStreamDevice> device;
};

MMRESULT midiStreamOpen(HMIDISTRM* stream, UINT* deviceId, DWORD streams, DWORD callback, DWORD flags) {
  if (!stream) return MMSYSERR_INVALPARAM;
  *stream = nullptr;
  if (!deviceId || *deviceId != MIDI_MAPPER) return MMSYSERR_BADDEVICEID;
  if (streams != 1) return MMSYSERR_INVALPARAM;
  if (flags != CALLBACK_THREAD) return MMSYSERR_INVALFLAG;
  if (!OpenMusicOutput()) return MMSYSERR_NODRIVER;
  std::unique_ptr<cMidiSynth> synth = OpenMidiSynth();
  if (!synth) return MMSYSERR_NODRIVER;
  auto device = std::make_shared<cStreamDevice>(std::move(synth), callback);
  *stream = new MIDISTRM{device};
  // Set before the device is attached and the caller can queue anything, so no done message
  // carries a null stream.
  device->m_hStream = *stream;
  plat::AudioAttach(device);
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamClose(HMIDISTRM stream) {
  if (!stream) return MMSYSERR_INVALHANDLE;
  // Queued buffers still belong to the caller, who gets them back through midiOutReset or
  // midiStreamStop before closing.
  if (stream->device->Queued()) return MIDIERR_STILLPLAYING;
  plat::AudioDetach(stream->device);
  delete stream;
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamProperty(HMIDISTRM stream, BYTE* data, DWORD flags) {
  if (!stream) return MMSYSERR_INVALHANDLE;
  if (flags != (MIDIPROP_SET | MIDIPROP_TIMEDIV)) return MMSYSERR_INVALFLAG;
  MIDIPROPTIMEDIV prop;
  if (!data) return MMSYSERR_INVALPARAM;
  std::memcpy(&prop, data, sizeof prop);
  if (prop.cbStruct != sizeof prop) return MMSYSERR_INVALPARAM;
  // A division without ticks gives MMSYSERR_INVALPARAM and leaves the earlier one in force.
  return stream->device->SetDivision(prop.dwTimeDiv);
}

MMRESULT midiStreamOut(HMIDISTRM stream, MIDIHDR* header, UINT size) {
  if (!stream) return MMSYSERR_INVALHANDLE;
  if (!header || size != sizeof(MIDIHDR) || header->dwBytesRecorded > header->dwBufferLength)
    return MMSYSERR_INVALPARAM;
  if (!(header->dwFlags & MHDR_PREPARED)) return MIDIERR_UNPREPARED;
  if (header->dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
  // Marked before it is queued: once in the queue, the buffer may be finished during rendering,
  // and setting MHDR_INQUEUE after that would leave it looking queued for good.
  header->dwFlags = (header->dwFlags & ~MHDR_DONE) | MHDR_INQUEUE;
  return stream->device->Out(header);
}

// Running with an empty queue is fine: the song's clock waits until a buffer arrives.
MMRESULT midiStreamRestart(HMIDISTRM stream) { return stream ? stream->device->Run(true) : MMSYSERR_INVALHANDLE; }

MMRESULT midiStreamPause(HMIDISTRM stream) { return stream ? stream->device->Run(false) : MMSYSERR_INVALHANDLE; }

MMRESULT midiStreamStop(HMIDISTRM stream) { return stream ? stream->device->Stop() : MMSYSERR_INVALHANDLE; }

MMRESULT midiOutReset(HMIDISTRM stream) { return midiStreamStop(stream); }

MMRESULT midiOutPrepareHeader(HMIDISTRM stream, MIDIHDR* header, UINT size) {
  if (!stream) return MMSYSERR_INVALHANDLE;
  if (!header || size != sizeof(MIDIHDR) || !header->lpData) return MMSYSERR_INVALPARAM;
  // Only sets the flag midiStreamOut asks for. A caller that clears dwFlags when refilling a
  // buffer must prepare it again.
  header->dwFlags |= MHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT midiOutUnprepareHeader(HMIDISTRM stream, MIDIHDR* header, UINT size) {
  if (!stream) return MMSYSERR_INVALHANDLE;
  if (!header || size != sizeof(MIDIHDR)) return MMSYSERR_INVALPARAM;
  if (header->dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
  header->dwFlags &= ~MHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

bool mciGetErrorStringA(MMRESULT error, char* text, UINT size) {
  if (!text || size == 0) return false;
  const char* message = nullptr;
  switch (error) {
    case MMSYSERR_NOERROR: message = "no error"; break;
    case MMSYSERR_BADDEVICEID: message = "no such MIDI device"; break;
    case MMSYSERR_INVALHANDLE: message = "the MIDI stream is not open"; break;
    case MMSYSERR_NODRIVER:
      message = "no MIDI synthesizer can start (no audio device or General MIDI soundfont)";
      break;
    case MMSYSERR_INVALFLAG: message = "invalid flag"; break;
    case MMSYSERR_INVALPARAM: message = "invalid parameter"; break;
    case MIDIERR_UNPREPARED: message = "the buffer is not prepared"; break;
    case MIDIERR_STILLPLAYING: message = "buffers are still queued"; break;
  }
  if (message)
    std::snprintf(text, size, "%s", message);
  else
    std::snprintf(text, size, "MIDI error %u", error);
  // An unknown code also counts as success, with its number as the text: 7 gives "MIDI error 7".
  // Text too long for the buffer is cut short but still terminated.
  return true;
}

// The own MIDI stream player: opening the stream, filling and refilling its two event buffers,
// the callback thread, play, pause, stop and loop.
#include "sound/midi/MidiStream.h"

#include <cstring>

#include "platform/window/Message.h"
#include "shell/Report.h"

namespace {

void WriteDword(BYTE* p, DWORD value) { std::memcpy(p, &value, sizeof value); }

DWORD PaddedToFour(DWORD bytes) { return (bytes + 3) & ~3u; }

// The end of the song as the stream carries it: FF 2F 00 as a short message.
constexpr DWORD kEndEvent = 0x2FFF;

bool IsEndEvent(DWORD word) { return MEVT_EVENTTYPE(word) == MEVT_SHORTMSG && (word & 0xFFFFFF) == kEndEvent; }

}  // namespace

cMidiStream::cMidiStream(const char* file) : cSmf(file) {
  if (HasImage()) Open();
}

cMidiStream::~cMidiStream() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bClosing = true;
  }
  // The thread ends before the stream goes, so no buffer message can reach a freed stream.
  m_Thread.Exit();
  if (!m_hStream) return;
  LogError("Reset", midiOutReset(m_hStream));
  for (MIDIHDR& header : m_Header) LogError("Unprepare", midiOutUnprepareHeader(m_hStream, &header, sizeof header));
  LogError("Close", midiStreamClose(m_hStream));
}

void cMidiStream::LogError(const char* what, MMRESULT result) {
  if (result == MMSYSERR_NOERROR) return;
  char text[512];
  mciGetErrorStringA(result, text, sizeof text);
  ReportPrintfEcho("Midi %s %s %s", m_strFile.c_str(), what, text);
}

void cMidiStream::Open() {
  m_nCurBuffer = 0;
  for (int i = 0; i < kBufferCount; ++i) {
    m_Buffer[i].assign(kBufferSize, 0);
    m_Header[i].lpData = m_Buffer[i].data();
    m_Header[i].dwBufferLength = kBufferSize;
    m_Header[i].dwUser = static_cast<std::uintptr_t>(i);
  }
  if (!m_Thread.Create(ThreadProc, this)) {
    ReportPrintfEcho("Midi %s Open %s", m_strFile.c_str(), "no thread for the buffer callbacks");
    return;
  }
  StartHandshake(m_Thread);
  UINT device = MIDI_MAPPER;
  const MMRESULT opened = midiStreamOpen(&m_hStream, &device, 1, m_Thread.m_dwThreadId, CALLBACK_THREAD);
  // A stream without its device stays silent; its later calls would each log the same failure.
  if (opened != MMSYSERR_NOERROR) {
    LogError("Open", opened);
    return;
  }
  MIDIPROPTIMEDIV prop{sizeof prop, TimeDivision()};
  LogError("Property", midiStreamProperty(m_hStream, reinterpret_cast<BYTE*>(&prop), MIDIPROP_SET | MIDIPROP_TIMEDIV));
  std::lock_guard<std::mutex> lock(m_mutex);
  m_nReadPos = SMF_EVENTS;
  m_nState = STOPPED;
  FillNext();
}

void cMidiStream::Play(int loop) {
  if (!HasImage()) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  PlayLocked(loop);
}

void cMidiStream::Stop(int pause) {
  if (!HasImage()) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  StopLocked(pause);
}

int cMidiStream::GetState() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_nState;
}

bool cMidiStream::CallbacksDone() {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (int i = 0; i < kBufferCount; ++i)
    if (m_nOutstanding[i] != ((m_Header[i].dwFlags & MHDR_INQUEUE) ? 1 : 0)) return false;
  return true;
}

void cMidiStream::PlayLocked(int loop) {
  m_bLoop = loop;
  if (m_nState == PLAYING) return;
  if (m_hStream) LogError("Restart", midiStreamRestart(m_hStream));
  const int previous = m_nState;
  m_nState = PLAYING;
  if (previous == STOPPED && m_nReadPos < TrackEnd()) FillNext();
}

void cMidiStream::StopLocked(int pause) {
  if (!pause) {
    if (m_hStream) LogError("Stop", midiStreamStop(m_hStream));
    m_nState = STOPPED;
    m_nReadPos = SMF_EVENTS;
    FillNext();
  } else if (m_nState == PLAYING) {
    if (m_hStream) LogError("Pause", midiStreamPause(m_hStream));
    m_nState = PAUSED;
  }
}

void cMidiStream::FillNext() {
  MIDIHDR& header = m_Header[m_nCurBuffer];
  if (!m_hStream || m_nReadPos >= TrackEnd() || (header.dwFlags & MHDR_INQUEUE)) return;
  m_nReadPos += FillBuffer(m_nReadPos, header);
  LogError("Prepare", midiOutPrepareHeader(m_hStream, &header, sizeof header));
  const MMRESULT queued = midiStreamOut(m_hStream, &header, sizeof header);
  LogError("Out", queued);
  if (queued == MMSYSERR_NOERROR) ++m_nOutstanding[m_nCurBuffer];
  m_nCurBuffer = (m_nCurBuffer + 1) % kBufferCount;
}

std::size_t cMidiStream::FillBuffer(std::size_t pos, MIDIHDR& header) {
  BYTE* buffer = header.lpData;
  std::memset(buffer, 0, kBufferSize);
  const BYTE* image = m_vecImage.data();
  const std::size_t end = TrackEnd();
  DWORD written = 0;
  DWORD lastEvent = kBufferSize;  // none yet
  std::size_t at = pos;
  while (at < end) {
    SmfEvent e;
    BYTE running = 0;
    // The image is the converter's own, so every event reads; a failure could only be its end.
    if (!ReadSmfEvent(image, at, end, running, e)) {
      at = end;
      break;
    }
    DWORD word = MEVT_NOP << 24;
    DWORD longBytes = 0;
    bool played = true;
    bool last = false;
    switch (e.byStatus) {
      case 0xF0:
      case 0xF7:
        // F0 and its body, or the escape's body alone: the length quantity is the file's, not
        // part of the message.
        longBytes = static_cast<DWORD>(e.nBodyLen) + (e.byStatus == 0xF0 ? 1 : 0);
        // A message larger than a whole buffer could never be queued and would hold the song.
        played = longBytes > 0 && MIDIEVENT_SIZE + PaddedToFour(longBytes) <= kBufferSize;
        if (played)
          word = MEVT_F_LONG | longBytes;
        else
          longBytes = 0;
        break;
      case 0xFF:
        if (e.byMetaType == 0x51 && e.nBodyLen >= 3) {
          const BYTE* t = image + e.nBody;
          word = MEVT_TEMPO << 24 | static_cast<DWORD>(t[0]) << 16 | t[1] << 8 | t[2];
        } else if (e.byMetaType == 0x2F && e.nBodyLen == 0) {
          word = kEndEvent | MEVT_F_CALLBACK;
          last = true;
        } else {
          played = false;
        }
        break;
      default:
        word = e.byStatus | static_cast<DWORD>(image[e.nData]) << 8;
        if (e.nDataLen > 1) word |= static_cast<DWORD>(image[e.nData + 1]) << 16;
        break;
    }
    // An event that is not played still holds its delta time: dropping it would move every
    // later event earlier. Without a delta it is left out.
    if (!played && e.dwDelta == 0) {
      at = e.nNext;
      continue;
    }
    const DWORD size = static_cast<DWORD>(MIDIEVENT_SIZE) + PaddedToFour(longBytes);
    if (size > kBufferSize - written) {
      if (lastEvent < kBufferSize) {
        BYTE* w = buffer + lastEvent + MIDIEVENT_WORD;
        WriteDword(w, ReadEventWord(w) | MEVT_F_CALLBACK);
      }
      break;
    }
    BYTE* out = buffer + written;
    WriteDword(out, e.dwDelta);
    WriteDword(out + MIDIEVENT_WORD, word);
    if (longBytes > 0) {
      BYTE* bytes = out + MIDIEVENT_SIZE;
      if (e.byStatus == 0xF0) *bytes++ = 0xF0;
      std::memcpy(bytes, image + e.nBody, e.nBodyLen);
    }
    lastEvent = written;
    written += size;
    at = e.nNext;
    if (last) break;
  }
  header.dwFlags = 0;
  header.dwOffset = 0;
  header.lpNext = nullptr;
  header.dwBytesRecorded = written;
  return at - pos;
}

void cMidiStream::OnDone(MIDIHDR* header) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_bClosing) return;
  const int i = header == &m_Header[0] ? 0 : header == &m_Header[1] ? 1 : -1;
  if (i < 0) return;
  --m_nOutstanding[i];
  const DWORD offset = header->dwOffset;
  const bool end = MIDIEVENT_SIZE <= header->dwBytesRecorded && offset <= header->dwBytesRecorded - MIDIEVENT_SIZE &&
                   IsEndEvent(ReadEventWord(header->lpData + offset + MIDIEVENT_WORD));
  if (end) {
    // Only a song still playing ends here: one that was stopped meanwhile must not restart.
    if (m_nState == PLAYING) {
      StopLocked(0);
      if (m_bLoop) PlayLocked(1);
    }
  } else if (m_nReadPos < TrackEnd()) {
    FillNext();
  }
}

unsigned cMidiStream::ThreadProc(void* arg) {
  auto* self = static_cast<cMidiStream*>(arg);
  plat::MSG msg;
  for (;;) {
    if (!plat::PeekMessage(msg)) {
      plat::WaitMessage();
      continue;
    }
    if (msg.message == WM_QUIT) break;
    if (msg.message == MM_MOM_DONE) self->OnDone(reinterpret_cast<MIDIHDR*>(msg.lParam));
  }
  return 0;
}

// The MIDI stream device: buffers of stream events queued by the MIDI player and played on the
// audio clock into a synth, behind the calls, records and codes of the Windows MIDI stream
// functions the player is written against. A finished buffer is reported to the callback
// thread as MM_MOM_DONE (wParam the stream, lParam the header).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/Types.h"

using MMRESULT = UINT;
enum : MMRESULT {
  MMSYSERR_NOERROR = 0,
  MMSYSERR_BADDEVICEID = 2,
  MMSYSERR_INVALHANDLE = 5,
  MMSYSERR_NODRIVER = 6,
  MMSYSERR_INVALFLAG = 10,
  MMSYSERR_INVALPARAM = 11,
  MIDIERR_UNPREPARED = 64,
  MIDIERR_STILLPLAYING = 65,
};

struct MIDISTRM;
using HMIDISTRM = MIDISTRM*;

// One buffer of stream events. The flags are read by the player while the device plays.
// One 32-bit word of a buffer of stream events, which need not be aligned.
inline DWORD ReadEventWord(const BYTE* p) {
  DWORD value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

struct MIDIHDR {
  BYTE* lpData = nullptr;
  DWORD dwBufferLength = 0;
  DWORD dwBytesRecorded = 0;
  std::uintptr_t dwUser = 0;
  std::atomic<DWORD> dwFlags{0};
  MIDIHDR* lpNext = nullptr;
  DWORD dwOffset = 0;  // where the last event with MEVT_F_CALLBACK stands
};
enum : DWORD { MHDR_DONE = 1, MHDR_PREPARED = 2, MHDR_INQUEUE = 4 };

// A stream event in a buffer: delta time, stream id, event word, and for a long event its
// bytes padded to a multiple of four.
constexpr std::size_t MIDIEVENT_SIZE = 12;
constexpr std::size_t MIDIEVENT_WORD = 8;  // offset of the event word
enum : DWORD {
  MEVT_F_LONG = 0x80000000,
  MEVT_F_CALLBACK = 0x40000000,
  MEVT_SHORTMSG = 0x00,
  MEVT_TEMPO = 0x01,
  MEVT_NOP = 0x02,
  MEVT_LONGMSG = 0x80,
};
constexpr BYTE MEVT_EVENTTYPE(DWORD word) { return static_cast<BYTE>(word >> 24 & ~(MEVT_F_CALLBACK >> 24)); }

struct MIDIPROPTIMEDIV {
  DWORD cbStruct;
  DWORD dwTimeDiv;
};
enum : DWORD { MIDIPROP_SET = 0x80000000, MIDIPROP_TIMEDIV = 1 };

constexpr UINT MIDI_MAPPER = static_cast<UINT>(-1);
constexpr DWORD CALLBACK_THREAD = 0x00020000;
constexpr UINT MM_MOM_DONE = 0x3C9;

// Opens a stream on the MIDI mapper (the General MIDI synth) for one stream, reporting to the
// thread `callback`; the stream starts paused. MMSYSERR_NODRIVER when no synth or audio device
// can start.
MMRESULT midiStreamOpen(HMIDISTRM* stream, UINT* deviceId, DWORD streams, DWORD callback, DWORD flags);
// Fails with MIDIERR_STILLPLAYING while buffers are queued.
MMRESULT midiStreamClose(HMIDISTRM stream);
MMRESULT midiStreamProperty(HMIDISTRM stream, BYTE* data, DWORD flags);
MMRESULT midiStreamOut(HMIDISTRM stream, MIDIHDR* header, UINT size);
MMRESULT midiStreamRestart(HMIDISTRM stream);
// Holds the position and releases the notes.
MMRESULT midiStreamPause(HMIDISTRM stream);
// Releases the notes, goes back to the start and returns every queued buffer as done.
MMRESULT midiStreamStop(HMIDISTRM stream);
MMRESULT midiOutReset(HMIDISTRM stream);
MMRESULT midiOutPrepareHeader(HMIDISTRM stream, MIDIHDR* header, UINT size);
MMRESULT midiOutUnprepareHeader(HMIDISTRM stream, MIDIHDR* header, UINT size);
// The text for an error code; false when the buffer is missing or empty.
bool mciGetErrorStringA(MMRESULT error, char* text, UINT size);

// The program's own MIDI player for one file: the converted song fed to the MIDI stream device
// through two alternating event buffers, which a callback thread refills as they are played.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "shell/WorkerThreads.h"
#include "sound/midi/MidiStreamDevice.h"
#include "sound/midi/Smf.h"

class cMidiStream : public cSmf {
 public:
  enum State { STOPPED = 0, PLAYING = 1, PAUSED = 2 };
  static constexpr int kBufferCount = 2;
  static constexpr DWORD kBufferSize = 24000;

  // Reads and converts the file, then opens the stream when there is a song.
  explicit cMidiStream(const char* file);
  ~cMidiStream() override;

  // Starts, or resumes after a pause; the loop flag is kept for the end of the song.
  void Play(int loop);
  // Pauses (pause set, only while playing), or stops and goes back to the start.
  void Stop(int pause);

  int GetState();
  // True when the callback thread has handled every buffer the device has finished: the song
  // then moves on only as the audio clock does (tests step the clock against it).
  bool CallbacksDone();

 private:
  void Open();
  // The four below run under m_mutex.
  void PlayLocked(int loop);
  void StopLocked(int pause);
  void FillNext();
  // Writes stream events from the image at pos into the header's buffer; the source bytes used.
  std::size_t FillBuffer(std::size_t pos, MIDIHDR& header);
  void OnDone(MIDIHDR* header);
  void LogError(const char* what, MMRESULT result);
  static unsigned ThreadProc(void* arg);

  int m_nCurBuffer = 0;
  HMIDISTRM m_hStream = nullptr;
  MIDIHDR m_Header[kBufferCount];
  std::vector<BYTE> m_Buffer[kBufferCount];
  // Buffers queued and not yet handled as done by the callback thread.
  int m_nOutstanding[kBufferCount] = {};
  std::size_t m_nReadPos = SMF_EVENTS;
  int m_nState = STOPPED;
  cThread m_Thread;
  int m_bLoop = 0;
  bool m_bClosing = false;
  // The music manager's caller (the game thread's requests, the close's stop) and the callback
  // thread take turns on the stream.
  std::mutex m_mutex;
};

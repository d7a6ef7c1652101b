// Standard MIDI Files read whole and merged into one format-0 track image in memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Types.h"

// Offsets into the converted image: the time division, the track length and the first event.
constexpr std::size_t SMF_TIMEDIV = 12;
constexpr std::size_t SMF_TRACKLEN = 18;
constexpr std::size_t SMF_EVENTS = 22;

// The largest value a variable-length quantity holds (four bytes of seven bits).
constexpr DWORD SMF_VARLEN_MAX = 0x0FFFFFFF;

// One event of a track as its bytes hold it. For a system exclusive (F0, F7) or meta (FF)
// event the data bytes are the type byte (meta only), the length quantity and the body.
struct SmfEvent {
  DWORD dwDelta = 0;
  BYTE byStatus = 0;
  std::size_t nData = 0;     // offset of the first data byte
  std::size_t nDataLen = 0;  // data bytes after the status
  BYTE byMetaType = 0;       // FF events only
  std::size_t nBody = 0;     // F0, F7, FF: offset and length of the body after the length
  std::size_t nBodyLen = 0;
  std::size_t nNext = 0;  // offset just past the event
};

// Reads the event at `pos` of `bytes`, which end at `end`. A data byte where a status is due
// continues `running` (the previous status, 0 for none). False when the event is cut short by
// `end` or has no status to continue; `running` then stays as it was.
bool ReadSmfEvent(const BYTE* bytes, std::size_t pos, std::size_t end, BYTE& running, SmfEvent& e);

class cSmf {
 public:
  cSmf() = default;
  // Reads and converts the file (Create).
  explicit cSmf(const char* file);
  virtual ~cSmf() = default;
  cSmf(const cSmf&) = delete;
  cSmf& operator=(const cSmf&) = delete;

  // Reads the whole file (a path of the game's data) and converts it; false when it cannot be
  // read or is refused (the reason is in the run log).
  bool Create(const char* file);
  // Checks the header and converts the file's bytes; false, and no image, when refused.
  bool Init(const BYTE* data, std::size_t size);

  // The bytes of a variable-length quantity at `p`, of which `avail` can be read: 1 to 4, or
  // 0 when four bytes all carry the continuation bit or the bytes end first.
  static int ReadVarLen(const BYTE* p, std::size_t avail, DWORD& value);
  // Writes 1 to 4 bytes and returns their count; a value above SMF_VARLEN_MAX writes nothing.
  static int WriteVarLen(BYTE* out, DWORD value);

  bool HasImage() const { return !m_vecImage.empty(); }
  // The format-0 image: header, one track from SMF_EVENTS to TrackEnd(), each event with its
  // own status byte and ending with FF 2F 00.
  const std::vector<BYTE>& Image() const { return m_vecImage; }
  std::size_t TrackEnd() const { return m_vecImage.size(); }
  WORD TimeDivision() const;

 protected:
  std::vector<BYTE> m_vecImage;
  std::string m_strFile;

 private:
  bool Convert(const BYTE* data, std::size_t size);
};

// Standard MIDI File reading, checking and conversion into one format-0 track.
#include "sound/midi/Smf.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/Path.h"
#include "platform/SjisLiteral.h"
#include "shell/Report.h"

namespace {

constexpr const auto& kCannotOpen = "Midi %s Create ファイルが開けません"_sj;
constexpr const auto& kNotSmf4 = "Midi %s Init 標準MIDIでない(4)"_sj;
constexpr const auto& kNotSmf6 = "Midi %s Init 標準MIDIでない(6)"_sj;
constexpr const auto& kFormat2 = "Midi %s Init 対応フォーマットが2でない"_sj;
constexpr const auto& kFormatOther = "Midi %s Init 対応フォーマットが0または1でない"_sj;
constexpr const char* kCutShort = "Midi %s Init cut short: plays up to its last whole event";

DWORD BigEndian16(const BYTE* p) { return static_cast<DWORD>(p[0]) << 8 | p[1]; }

bool BytesAre(const BYTE* data, std::size_t size, std::size_t pos, const char* text, std::size_t n) {
  return pos + n <= size && std::memcmp(data + pos, text, n) == 0;
}

// One event of the merged song: where its data bytes lie in the source file.
struct Node {
  std::uint64_t qwTime;
  BYTE byStatus;
  std::size_t nData;
  std::size_t nDataLen;
};

}  // namespace

bool ReadSmfEvent(const BYTE* bytes, std::size_t pos, std::size_t end, BYTE& running, SmfEvent& e) {
  if (pos >= end) return false;
  const int deltaLen = cSmf::ReadVarLen(bytes + pos, end - pos, e.dwDelta);
  if (deltaLen == 0) return false;
  pos += static_cast<std::size_t>(deltaLen);
  if (pos >= end) return false;
  BYTE status = running;
  if (bytes[pos] & 0x80) status = bytes[pos++];
  // A data byte with nothing to continue: there is no status to give it.
  if (!(status & 0x80)) return false;
  e.byStatus = status;
  e.nData = pos;
  std::size_t lengthAt = pos;
  if (status == 0xFF) {
    if (pos >= end) return false;
    e.byMetaType = bytes[pos];
    lengthAt = pos + 1;
  }
  if (status == 0xFF || status == 0xF0 || status == 0xF7) {
    DWORD length = 0;
    const int n = lengthAt < end ? cSmf::ReadVarLen(bytes + lengthAt, end - lengthAt, length) : 0;
    if (n == 0) return false;
    e.nBody = lengthAt + static_cast<std::size_t>(n);
    if (length > end - e.nBody) return false;
    e.nBodyLen = length;
    e.nNext = e.nBody + length;
  } else {
    const std::size_t count = (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
    if (count > end - pos) return false;
    e.nNext = pos + count;
  }
  e.nDataLen = e.nNext - e.nData;
  running = status;
  return true;
}

cSmf::cSmf(const char* file) { Create(file); }

bool cSmf::Create(const char* file) {
  m_strFile = file ? file : "";
  m_vecImage.clear();
  std::vector<BYTE> bytes;
  if (!plat::ReadWholeFile(m_strFile, bytes)) {
    ReportPrintfEcho(kCannotOpen, m_strFile.c_str());
    return false;
  }
  return Init(bytes.data(), bytes.size());
}

bool cSmf::Init(const BYTE* data, std::size_t size) {
  m_vecImage.clear();
  const char* refusal = nullptr;
  if (!BytesAre(data, size, 0, "MThd", 4)) {
    refusal = kNotSmf4;
  } else if (!BytesAre(data, size, 4, "\0\0\0\6", 4)) {
    refusal = kNotSmf6;
  } else if (size >= 10 && BigEndian16(data + 8) == 2) {
    refusal = kFormat2;
  } else if (size >= 10 && BigEndian16(data + 8) > 2) {
    refusal = kFormatOther;
  } else if (!BytesAre(data, size, 14, "MTrk", 4)) {
    refusal = kNotSmf4;
  }
  if (refusal) {
    ReportPrintfEcho(refusal, m_strFile.c_str());
    return false;
  }
  return Convert(data, size);
}

int cSmf::ReadVarLen(const BYTE* p, std::size_t avail, DWORD& value) {
  value = 0;
  for (int i = 0; i < 4 && static_cast<std::size_t>(i) < avail; ++i) {
    value = value << 7 | (p[i] & 0x7F);
    if (!(p[i] & 0x80)) return i + 1;
  }
  return 0;
}

int cSmf::WriteVarLen(BYTE* out, DWORD value) {
  if (value > SMF_VARLEN_MAX) return 0;
  int n = 1;
  while (n < 4 && (value >> (7 * n)) != 0) ++n;
  for (int i = 0; i < n; ++i) {
    const BYTE group = static_cast<BYTE>((value >> (7 * (n - 1 - i))) & 0x7F);
    out[i] = static_cast<BYTE>(i + 1 < n ? group | 0x80 : group);
  }
  return n;
}

WORD cSmf::TimeDivision() const {
  return HasImage() ? static_cast<WORD>(BigEndian16(m_vecImage.data() + SMF_TIMEDIV)) : 0;
}

// The track chunks' lengths are not used, as before: each track runs to its FF 2F 00, and
// the next chunk header follows it. A file that ends inside a track keeps the track's whole
// events; the tracks the header counts beyond it are not there.
bool cSmf::Convert(const BYTE* data, std::size_t size) {
  const DWORD tracks = BigEndian16(data + 10);
  std::vector<Node> nodes;
  std::uint64_t endTime = 0;
  bool cut = false;
  std::size_t pos = 14;
  for (DWORD t = 0; t < tracks && !cut; ++t) {
    if (size - pos < 8) {
      cut = true;
      break;
    }
    pos += 8;
    std::uint64_t time = 0;
    BYTE running = 0;
    for (;;) {
      SmfEvent e;
      if (!ReadSmfEvent(data, pos, size, running, e)) {
        cut = true;
        break;
      }
      pos = e.nNext;
      time += e.dwDelta;
      if (e.byStatus == 0xFF && e.byMetaType == 0x2F && e.nBodyLen == 0) break;
      nodes.push_back(Node{time, e.byStatus, e.nData, e.nDataLen});
    }
    endTime = std::max(endTime, time);
  }
  if (cut) ReportPrintfEcho(kCutShort, m_strFile.c_str());

  // Earliest first; among equal times the lower track first, as the tracks were read in order.
  std::stable_sort(nodes.begin(), nodes.end(), [](const Node& a, const Node& b) { return a.qwTime < b.qwTime; });

  // "MThd", length 6, format 0, one track, the source's time division, "MTrk", the length.
  std::vector<BYTE>& out = m_vecImage;
  out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, data[12], data[13], 'M', 'T', 'r', 'k', 0, 0, 0, 0};
  std::uint64_t last = 0;
  BYTE delta[4];
  for (const Node& n : nodes) {
    // Never above the largest quantity: the gap to the previous merged event is at most the
    // delta that led to this event in its own track.
    const int len = WriteVarLen(delta, static_cast<DWORD>(n.qwTime - last));
    out.insert(out.end(), delta, delta + len);
    out.push_back(n.byStatus);
    out.insert(out.end(), data + n.nData, data + n.nData + n.nDataLen);
    last = n.qwTime;
  }
  const int len = WriteVarLen(delta, static_cast<DWORD>(endTime - last));
  out.insert(out.end(), delta, delta + len);
  static constexpr BYTE kEnd[] = {0xFF, 0x2F, 0x00};
  out.insert(out.end(), kEnd, kEnd + sizeof kEnd);
  const std::size_t length = out.size() - SMF_EVENTS;
  for (int i = 0; i < 4; ++i) out[SMF_TRACKLEN + i] = static_cast<BYTE>(length >> (8 * (3 - i)));
  return true;
}

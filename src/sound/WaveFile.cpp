// PCM WAV files read into memory, every chunk held to the bytes the file really has.
#include "sound/WaveFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/Path.h"
#include "platform/SjisLiteral.h"
#include "shell/Report.h"

namespace {

constexpr const auto& kNotRiff = "%s の読み込みに失敗しました…\n不正なファイルです。"_sj;
constexpr const auto& kBadFormat =
    "%s の読み込みに失敗しました…\n対応していない形式か、不正なwavファイルです。\n本ソフトではPCM形式のみ再生できます。"_sj;
constexpr const auto& kNotPcm =
    "%s の読み込みに失敗しました…\nPCM形式以外の形式です。\n本ソフトではPCM形式のみ再生できます。"_sj;

// The format block as the file stores it, and the least a PCM format needs (up to the bits).
constexpr std::uint32_t kFmtMax = 18;
constexpr std::uint32_t kFmtPcm = 16;

struct Chunk {
  std::size_t body;    // offset of the chunk's data
  std::uint32_t size;  // the size its header declares
  std::size_t avail;   // how much of it lies inside the region searched
};

std::uint32_t Le(const BYTE* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Walks the chunks of [pos, end) for `id` (and, when given, the form type its data starts
// with). Chunks are padded to an even size. A chunk that runs past the region ends the search,
// unless it is the one looked for.
std::optional<Chunk> FindChunk(const BYTE* data, std::size_t pos, std::size_t end, const char* id,
                               const char* form = nullptr) {
  while (end - pos >= 8) {
    const std::uint32_t size = Le(data + pos + 4, 4);
    const std::size_t body = pos + 8;
    const std::size_t avail = std::min<std::size_t>(size, end - body);
    if (std::memcmp(data + pos, id, 4) == 0 && (!form || (avail >= 4 && std::memcmp(data + body, form, 4) == 0))) {
      return Chunk{body, size, avail};
    }
    const std::size_t skip = std::size_t{size} + (size & 1);
    if (skip > end - body) break;
    pos = body + skip;
  }
  return std::nullopt;
}

}  // namespace

WaveError ParseWaveFile(const BYTE* data, std::size_t size, WAVEDATA& wave) {
  wave = WAVEDATA();
  const std::optional<Chunk> riff = FindChunk(data, 0, size, "RIFF", "WAVE");
  if (!riff) return WaveError::NotRiff;
  // A RIFF size beyond the file is allowed: its chunks are checked one by one.
  const std::size_t riffEnd = riff->body + riff->avail;
  const std::optional<Chunk> fmt = FindChunk(data, riff->body + 4, riffEnd, "fmt ");
  if (!fmt) return WaveError::FmtMissing;
  if (fmt->size > kFmtMax || fmt->avail < fmt->size) return WaveError::FmtSize;

  BYTE block[kFmtMax] = {};
  std::memcpy(block, data + fmt->body, fmt->size);
  WAVEFORMATEX& f = wave.wfx;
  f.wFormatTag = static_cast<WORD>(Le(block, 2));
  f.nChannels = static_cast<WORD>(Le(block + 2, 2));
  f.nSamplesPerSec = Le(block + 4, 4);
  f.nAvgBytesPerSec = Le(block + 8, 4);
  f.nBlockAlign = static_cast<WORD>(Le(block + 12, 2));
  f.wBitsPerSample = static_cast<WORD>(Le(block + 14, 2));
  f.cbSize = static_cast<WORD>(Le(block + 16, 2));
  if (f.wFormatTag != WAVE_FORMAT_PCM) return WaveError::NotPcm;
  // Without its bits per sample the samples could not be understood.
  if (fmt->size < kFmtPcm) return WaveError::FmtSize;

  const std::size_t afterFmt = fmt->body + fmt->size + (fmt->size & 1);
  const std::optional<Chunk> samples = afterFmt <= riffEnd ? FindChunk(data, afterFmt, riffEnd, "data") : std::nullopt;
  if (!samples || samples->size == 0) return WaveError::DataMissing;
  // Reading on past the end of the file would fill the sound with bytes it never had.
  if (samples->avail < samples->size) return WaveError::Truncated;
  wave.vecData.assign(data + samples->body, data + samples->body + samples->size);
  return WaveError::None;
}

WavePrefetch::WavePrefetch(const std::vector<std::string>& files)
    : Prefetch(files, [](const std::string& file) -> std::shared_ptr<WAVEDATA> {
        std::vector<unsigned char> bytes;
        auto wave = std::make_shared<WAVEDATA>();
        if (!plat::ReadWholeFile(file, bytes) || ParseWaveFile(bytes.data(), bytes.size(), *wave) != WaveError::None)
          return nullptr;
        return wave;
      }) {}

bool LoadWaveFile(const char* szFile, WAVEDATA& wave) {
  if (auto* prefetch = WavePrefetch::Current())
    if (std::shared_ptr<WAVEDATA> read = prefetch->Take(szFile)) {
      wave = std::move(*read);
      return true;
    }
  std::vector<unsigned char> bytes;
  if (!plat::ReadWholeFile(szFile, bytes)) return false;
  switch (ParseWaveFile(bytes.data(), bytes.size(), wave)) {
    case WaveError::None: return true;
    case WaveError::NotRiff:
    case WaveError::Truncated: ReportPrintfEcho(kNotRiff, szFile); break;
    case WaveError::FmtSize: ReportPrintfEcho(kBadFormat, szFile); break;
    case WaveError::NotPcm: ReportPrintfEcho(kNotPcm, szFile); break;
    case WaveError::FmtMissing:
    case WaveError::DataMissing: break;
  }
  FreeWaveData(wave);
  return false;
}

void FreeWaveData(WAVEDATA& wave) {
  wave.vecData.clear();
  wave.vecData.shrink_to_fit();
}

// Sound effects over the mixer: start and release, the table of sounds, play, volume.
#include "sound/DSound.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <string>
#include <utility>

#include "platform/SjisLiteral.h"
#include "shell/Checked.h"
#include "shell/LoadingStop.h"
#include "shell/Report.h"
#include "sound/WaveFile.h"

namespace {

constexpr const auto& kLoadFailed = "%s の読み込みに失敗しました！"_sj;
constexpr const auto& kAllocFailed = "%sのメモリ確保失敗！"_sj;
constexpr const auto& kDuplicateFailed = "%sのメモリ共用バッファの生成失敗！"_sj;
constexpr const auto& kCreateFailed = "%s生成失敗！"_sj;

// Stands for the DirectSound object: false means no sound. Set and cleared by start-up and
// release (main thread); read by every thread that plays.
std::atomic<bool> g_bDSStarted{false};
// The table last handed to DSLoadSoundTable. Plays from any thread hold the lock shared while
// they start a sound; the release of the table holds it alone, so no play meets a freed buffer.
std::shared_mutex g_tableMutex;
std::vector<DSSOUNDDATA>* g_lpSoundTable = nullptr;  // guarded by g_tableMutex

plat::AudioBuffer* Buffer(const DSSOUNDDATA& sound, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= sound.vecBuffer.size()) return nullptr;
  return sound.vecBuffer[static_cast<std::size_t>(i)].get();
}

}  // namespace

// The device belongs to no window.
bool DSInit(HWND, int, int, int, plat::AudioOutput output) {
  if (!plat::AudioOpen(output)) return false;
  {
    std::unique_lock lock(g_tableMutex);
    g_lpSoundTable = nullptr;
  }
  g_bDSStarted = true;
  return true;
}

void DSRelease() {
  std::unique_lock lock(g_tableMutex);
  if (g_bDSStarted && g_lpSoundTable) {
    for (DSSOUNDDATA& sound : *g_lpSoundTable) DSReleaseSound(sound);
  }
  // The music opens the one device first: a close that came before the sound effects started
  // leaves it to this close too, or the audio library's threads would outlive its end.
  plat::AudioClose();
  g_bDSStarted = false;
  g_lpSoundTable = nullptr;
}

void DSPlayTableSound(int n) {
  std::shared_lock lock(g_tableMutex);
  // Nothing to play before the table is made or after it is released (a late request while the
  // player closes).
  if (!g_lpSoundTable || g_lpSoundTable->empty()) return;
  DSPlay(CheckedAt(*g_lpSoundTable, n), 0);
}

int DSLoadSoundTable(std::vector<DSSOUNDDATA>& table, std::vector<DSSOUNDINFO>& info, int nVolume) {
  {
    std::unique_lock lock(g_tableMutex);
    g_lpSoundTable = &table;
  }
  // The files are read ahead in parallel; the sounds are still made here one by one in table
  // order, so every line keeps its place.
  std::vector<std::string> files;
  for (std::size_t i = 0; g_bDSStarted && i < table.size() && i < info.size(); ++i)
    if (table[i].vecBuffer.empty()) files.emplace_back(info[i].szFile);
  WavePrefetch prefetch(files);
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!table[i].vecBuffer.empty()) continue;
    // A close stops the load between two sounds: those made stay for the release.
    if (LoadingStopped()) return 0;
    const DSSOUNDINFO& entry = CheckedAt(info, static_cast<long long>(i));
    DSCreateSound(table[i], entry.szFile, entry.nBufferCount, nVolume != 0 ? nVolume : entry.nVolume);
  }
  return 1;
}

bool DSCreateSound(DSSOUNDDATA& sound, const char* szFile, int nBuffers, int nVolume) {
  if (!g_bDSStarted) return true;
  sound = DSSOUNDDATA();
  // With no slot at all, the buffer made from the file would be written outside the array.
  nBuffers = std::max(nBuffers, 1);
  try {
    sound.vecBuffer.resize(static_cast<std::size_t>(nBuffers));
  } catch (const std::bad_alloc&) {
    DebugLogPrintf(kAllocFailed, szFile);
    return false;
  }
  if (!DSCreateBufferFromFile(sound.vecBuffer[0], szFile)) return false;
  for (int i = 1; i < nBuffers; ++i) {
    if (!DSDuplicate(sound.vecBuffer[static_cast<std::size_t>(i)], sound.vecBuffer[0])) {
      DebugLogPrintf(kDuplicateFailed, szFile);
      return false;
    }
  }
  sound.nBufferCount = nBuffers;
  std::snprintf(sound.szName, sizeof sound.szName, "%s", szFile);
  if (nVolume != 0) {
    for (int i = 0; i < nBuffers; ++i) DSSetVolume(sound, i, nVolume, 0);
  }
  return true;
}

void DSReleaseSound(DSSOUNDDATA& sound) {
  if (!g_bDSStarted || sound.vecBuffer.empty()) return;
  // The duplicates go before the buffer they were made from.
  for (std::size_t i = sound.vecBuffer.size(); i-- > 0;) sound.vecBuffer[i].reset();
  sound.vecBuffer.clear();
  sound.vecBuffer.shrink_to_fit();
}

bool DSCreateBufferFromFile(std::unique_ptr<plat::AudioBuffer>& out, const char* szFile) {
  WAVEDATA wave;
  if (!LoadWaveFile(szFile, wave)) {
    ReportPrintfEcho(kLoadFailed, szFile);
    return false;
  }
  const plat::PcmFormat format{static_cast<int>(wave.wfx.nSamplesPerSec), wave.wfx.wBitsPerSample, wave.wfx.nChannels};
  out = plat::AudioBuffer::Create(format, std::move(wave.vecData));
  FreeWaveData(wave);
  if (!out) {
    DebugLogPrintf(kCreateFailed, szFile);
    return false;
  }
  return true;
}

bool DSDuplicate(std::unique_ptr<plat::AudioBuffer>& out, const std::unique_ptr<plat::AudioBuffer>& source) {
  if (!g_bDSStarted) return true;
  if (!source) return false;
  out = source->Duplicate();
  return out != nullptr;
}

void DSPlay(DSSOUNDDATA& sound, DWORD dwFlags) {
  if (!g_bDSStarted) return;
  // Several threads play sounds (the game thread, the pause and ranking threads, a file dialog's
  // buzzer on the main thread): the turn is taken atomically, so two starts never pick the same
  // buffer by a torn update.
  std::atomic_ref<int> next(sound.nNext);
  int at = next.load();
  plat::AudioBuffer* buffer;
  do {
    buffer = Buffer(sound, at);
    if (!buffer) return;
  } while (!next.compare_exchange_weak(at, at + 1 == sound.nBufferCount ? 0 : at + 1));
  buffer->Stop();
  buffer->SetPosition(0);
  buffer->Play((dwFlags & DSBPLAY_LOOPING) != 0);
  std::atomic_ref<int>(sound.nStarts).fetch_add(1);
}

int DSSetVolume(DSSOUNDDATA& sound, int nBuffer, int nVolume, int bRelative) {
  plat::AudioBuffer* buffer = g_bDSStarted ? Buffer(sound, nBuffer) : nullptr;
  if (!buffer) return 0;
  if (bRelative) nVolume += buffer->GetVolume();
  nVolume = std::clamp(nVolume, plat::kVolumeMin, plat::kVolumeMax);
  buffer->SetVolume(nVolume);
  return nVolume;
}

int DSGetVolume(const DSSOUNDDATA& sound, int nBuffer) {
  plat::AudioBuffer* buffer = g_bDSStarted ? Buffer(sound, nBuffer) : nullptr;
  return buffer ? buffer->GetVolume() : 0;
}

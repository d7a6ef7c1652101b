// Streaming an Ogg Vorbis file through libvorbisfile: decoding, resampling, looping.
#include "sound/OggStream.h"

#include <algorithm>
#include <cstdio>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "platform/Path.h"
#include "shell/Report.h"

namespace {

std::size_t ReadFile(void* data, std::size_t size, std::size_t count, void* file) {
  return std::fread(data, size, count, static_cast<std::FILE*>(file));
}
int SeekFile(void* file, ogg_int64_t offset, int whence) {
  return fseeko(static_cast<std::FILE*>(file), static_cast<off_t>(offset), whence);
}
int CloseFile(void* file) { return std::fclose(static_cast<std::FILE*>(file)); }
long TellFile(void* file) { return static_cast<long>(ftello(static_cast<std::FILE*>(file))); }

const ov_callbacks kFileCallbacks = {ReadFile, SeekFile, CloseFile, TellFile};

// Frames asked of the decoder at a time.
constexpr int kDecodeFrames = 1024;
// Gaps in the data skipped in a row before the file counts as ended.
constexpr int kHolesAllowed = 8;

}  // namespace

cOggStream::cOggStream() : m_lpFile(std::make_unique<OggVorbis_File>()) {}

cOggStream::~cOggStream() { CloseLocked(); }

bool cOggStream::Open(const char* file) {
  std::lock_guard<std::mutex> lock(m_mutex);
  CloseLocked();
  std::FILE* f = plat::OpenFile(file ? file : "", "rb");
  if (!f) return false;
  const int result = ov_open_callbacks(f, m_lpFile.get(), nullptr, 0, kFileCallbacks);
  if (result != 0) {
    // A refused file is left to its opener to close.
    std::fclose(f);
    ReportPrintfEcho("Ogg %s: not an Ogg Vorbis file (%d)", file, result);
    return false;
  }
  m_bOpen = true;
  m_nLink = -1;
  m_fVolume = 1.0f;
  return true;
}

void cOggStream::Close() {
  std::lock_guard<std::mutex> lock(m_mutex);
  CloseLocked();
}

void cOggStream::CloseLocked() {
  if (m_bOpen) ov_clear(m_lpFile.get());
  m_bOpen = false;
  m_bPlaying = false;
  m_vecFrames.clear();
}

void cOggStream::Start(int loops) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_bOpen || ov_pcm_seek(m_lpFile.get(), 0) != 0) return;
  m_vecFrames.clear();
  m_nFrame = 0;
  m_dPhase = 0;
  m_nLoops = loops;
  m_qwPassFrames = 0;
  m_bEnded = false;
  m_bPlaying = true;
}

void cOggStream::SetVolume(float volume) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_fVolume = volume;
}

bool cOggStream::IsPlaying() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bPlaying;
}

bool cOggStream::Decode() {
  // A step of more than two frames can land past the last decoded frame: the rest of it is
  // kept, so that erasing goes no further than the frames there are.
  const std::size_t used = std::min(m_nFrame, m_vecFrames.size() / 2);
  m_vecFrames.erase(m_vecFrames.begin(), m_vecFrames.begin() + static_cast<std::ptrdiff_t>(2 * used));
  m_nFrame -= used;
  for (int holes = 0; !m_bEnded;) {
    float** pcm = nullptr;
    int link = 0;
    const long n = ov_read_float(m_lpFile.get(), &pcm, kDecodeFrames, &link);
    if (n > 0) {
      if (link != m_nLink) {
        const vorbis_info* info = ov_info(m_lpFile.get(), link);
        m_nLink = link;
        m_nChannels = info->channels;
        m_dStep = static_cast<double>(info->rate) / plat::kAudioRate;
      }
      // Front left and front right in Vorbis channel order; a mono file on both sides.
      const int right = m_nChannels == 1 ? 0 : (m_nChannels == 3 || m_nChannels >= 5) ? 2 : 1;
      for (long i = 0; i < n; ++i) {
        m_vecFrames.push_back(pcm[0][i]);
        m_vecFrames.push_back(pcm[right][i]);
      }
      m_qwPassFrames += static_cast<std::uint64_t>(n);
      return true;
    }
    if (n == OV_HOLE && ++holes < kHolesAllowed) continue;
    // A pass without a single frame would loop for ever without playing anything.
    if (n == 0 && m_nLoops > 0 && m_qwPassFrames > 0 && ov_pcm_seek(m_lpFile.get(), 0) == 0) {
      if (m_nLoops != kLoopForever) --m_nLoops;
      m_qwPassFrames = 0;
      continue;
    }
    m_bEnded = true;
  }
  return false;
}

void cOggStream::Render(float* mix, int frames) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_bPlaying) return;
  for (int i = 0; i < frames; ++i) {
    while (m_nFrame + 1 >= m_vecFrames.size() / 2 && Decode()) {
    }
    const std::size_t count = m_vecFrames.size() / 2;
    if (m_nFrame >= count) {
      m_bPlaying = false;
      return;
    }
    // The song's last frame fades into silence over one step.
    static constexpr float kSilence[2] = {0.0f, 0.0f};
    const float* a = &m_vecFrames[2 * m_nFrame];
    const float* b = m_nFrame + 1 < count ? a + 2 : kSilence;
    const float t = static_cast<float>(m_dPhase);
    mix[2 * i] += (a[0] + (b[0] - a[0]) * t) * m_fVolume;
    mix[2 * i + 1] += (a[1] + (b[1] - a[1]) * t) * m_fVolume;
    m_dPhase += m_dStep;
    const double whole = static_cast<double>(static_cast<std::size_t>(m_dPhase));
    m_nFrame += static_cast<std::size_t>(whole);
    m_dPhase -= whole;
  }
}

// Fuzzes the database loader: one of the ten files replaced by the input, then the tables built and played.
#include "data/records/Database.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/paths/ProjectPaths.h"
#include "platform/Path.h"
#include "platform/dialogs/MessageBox.h"
#include "stage/objects/RunTimeTables.h"

namespace {

constexpr int kFiles = 10;
constexpr char kPrefix[] = "fuzz-database-";

std::string HostPath(int k) {
  std::string path = g_PathTable[PATH_ANIMESET + 2 * k];
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

void Put(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();
}

// The game folder the loader reads, entered only during a run: libFuzzer's own paths are
// relative to the folder it was started in.
class GameDir {
 public:
  GameDir() : m_previous(std::filesystem::current_path()) { std::filesystem::current_path(Path()); }
  ~GameDir() { std::filesystem::current_path(m_previous); }
  static const std::filesystem::path& Path() {
    static const std::filesystem::path dir = [] {
      // Every run writes a file twice: a memory file system keeps that from dominating the run.
      std::error_code ec;
      const std::filesystem::path base =
          std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
      // libFuzzer ends without running exit handlers: folders of ended runs go when the next starts.
      for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kPrefix, 0) != 0) continue;
        const std::string pid = name.substr(sizeof kPrefix - 1);
        if (!std::filesystem::exists("/proc/" + pid, ec)) std::filesystem::remove_all(entry.path(), ec);
      }
      const std::filesystem::path path = base / (kPrefix + std::to_string(getpid()));
      std::filesystem::remove_all(path, ec);
      if (!std::filesystem::create_directories(path, ec)) std::abort();
      return path;
    }();
    return dir;
  }

 private:
  std::filesystem::path m_previous;
};

// Valid default files in the game folder; their bytes are kept to put each back after a run.
std::array<std::vector<std::uint8_t>, kFiles>& ValidFiles() {
  static std::array<std::vector<std::uint8_t>, kFiles> files = [] {
    std::filesystem::create_directories("data/database");
    plat::InvalidatePathCache();
    plat::SetMessageBoxAnswerer(
        [](const std::string&, const std::string&, UINT type) { return plat::DefaultMessageBoxAnswer(type); });
    g_nCurDataVer = kDataVersion;
    g_bStripCR = 1;
    cDatabase defaults;
    if (!defaults.SaveFiles()) std::abort();
    std::array<std::vector<std::uint8_t>, kFiles> bytes;
    for (int k = 0; k < kFiles; ++k)
      if (!plat::ReadWholeFile(HostPath(k), bytes[static_cast<std::size_t>(k)])) std::abort();
    return bytes;
  }();
  return files;
}

// Plays every frame table for a while, as the stage objects would.
void Play(const std::vector<FrameTable>& tables) {
  cAnimeSeq seq;
  seq.Build(tables);
  for (std::size_t n = 0; n < tables.size() && n < 16; ++n) {
    seq.Set(static_cast<int>(n), 1);
    for (int tick = 0; tick < 64; ++tick) seq.Next();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  GameDir inside;
  auto& valid = ValidFiles();
  const int k = data[0] % kFiles;
  const std::string path = HostPath(k);
  Put(path, data + 1, size - 1);

  g_Database.SetDefaults();
  if (g_Database.LoadFiles()) {
    // What loads satisfies what the stage code relies on.
    if (g_Database.m_vecCharaEffect.empty() || g_Database.m_vecCharaEffect[0].m_nKind != 0) std::abort();
    if (g_Database.m_vecScrEffect.empty() || g_Database.m_vecScrEffect[0].m_nKind != 0) std::abort();
    PrepareDatabaseTables();
    Play(g_AnimeTable);
    Play(g_EffectAnimeTable);
  }

  const auto& original = valid[static_cast<std::size_t>(k)];
  Put(path, original.data(), original.size());
  return 0;
}

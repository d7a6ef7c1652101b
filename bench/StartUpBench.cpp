// Benchmark: start-up headless, from process start to the first presented frame, against the time
// a process needs to read once every file start-up reads; for the sample game and for a large game
// made from it (200 more sounds, 500 more pictures, 1024 x 1024 fixed pictures). Each run is a
// fresh child process, so every run starts with the program's globals as a new process has them.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "data/DataRecord.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "data/system/SystemData.h"
#include "gfx/pictures/BitmapFile.h"
#include "gfx/pictures/BitmapWrite.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "platform/HeapPolicy.h"
#include "platform/Path.h"
#include "shell/MainWindow.h"
#include "shell/Report.h"
#include "sound/SoundTable.h"
#include "support/SampleGame.h"
#include "support/ScratchDir.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 7;
constexpr int kLargeSounds = 200;
constexpr int kLargePictures = 500;
constexpr int kFixedSide = 1024;
// What start-up may cost: the sample's first frame within this many milliseconds, a large game's
// within this many times the time its files take to read.
constexpr double kTargetSampleMs = 60.0;
constexpr double kTargetRatio = 10.0;

// ---- Child processes ----

void Send(int fd, const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t n = write(fd, text.data() + at, text.size() - at);
    if (n <= 0) return;
    at += static_cast<std::size_t>(n);
  }
}

// Runs job in a forked child working in folder; what the child sent through the descriptor it
// is given, or "" when it sent nothing or did not exit cleanly.
std::string InChild(const std::string& folder, const std::function<void(int)>& job) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    close(fds[0]);
    if (chdir(folder.c_str()) != 0) _exit(1);
    job(fds[1]);
    std::fflush(nullptr);
    _exit(0);
  }
  close(fds[1]);
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : std::string();
}

// What a child took until its work succeeded: seconds from its fork, and the processor time its
// threads used meanwhile (which a busy machine stretches far less).
struct Took {
  double seconds = -1, cpuSeconds = -1;
};

double CpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// What a child in folder took until work succeeded there; then the child runs `after` untimed.
// Negative times when the work failed.
Took TimeFromFork(const std::string& folder, const std::function<bool()>& work, const std::function<void()>& after) {
  const Clock::time_point forked = Clock::now();
  const std::string reply = InChild(folder, [&](int fd) {
    if (!work()) return;
    const double seconds = std::chrono::duration<double>(Clock::now() - forked).count();
    Send(fd, std::to_string(seconds) + ' ' + std::to_string(CpuSeconds()));
    after();
  });
  Took took;
  if (reply.empty()) return took;
  char* end = nullptr;
  took.seconds = std::strtod(reply.c_str(), &end);
  took.cpuSeconds = std::strtod(end, nullptr);
  return took;
}

// ---- The large game ----

void WriteHostFile(const std::string& relative, const std::vector<BYTE>& bytes) {
  ScratchDir::Write(relative, std::string(bytes.begin(), bytes.end()));
}

void PutLe(std::vector<BYTE>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// One second of a tone at 22050 Hz, 16-bit mono; each frequency gives a different file.
std::vector<BYTE> ToneWave(double frequency) {
  constexpr std::uint32_t kRate = 22050;
  std::vector<BYTE> out{'R', 'I', 'F', 'F'};
  PutLe(out, 36 + kRate * 2, 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<BYTE>(c));
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, kRate, 4);
  PutLe(out, kRate * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  for (char c : std::string("data")) out.push_back(static_cast<BYTE>(c));
  PutLe(out, kRate * 2, 4);
  for (std::uint32_t i = 0; i < kRate; ++i) {
    const double s = std::sin(2 * std::numbers::pi * frequency * i / kRate) * 12000.0;
    PutLe(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)), 2);
  }
  return out;
}

// An 8-bit picture of side x side in palette, its pattern chosen by seed.
bool WritePicture(const std::string& hostPath, int side, int seed, const std::vector<DWORD>& palette) {
  BitmapImage img;
  img.nWidth = img.nHeight = side;
  img.nBitCount = 8;
  img.vecPalette = palette;
  img.vecIndex.resize(static_cast<std::size_t>(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      img.vecIndex[static_cast<std::size_t>(y) * side + x] = static_cast<BYTE>((x / 8 + y / 8 + seed) % 256);
  std::vector<BYTE> bytes;
  if (!WriteBmp(img, 8, false, bytes)) return false;
  WriteHostFile(hostPath, bytes);
  return true;
}

// In the child working in a copy of the sample: the sounds and pictures added through the
// database, and the fixed pictures the game always loads made large.
bool EnlargeSample() {
  g_nCurDataVer = kDataVersion;
  cDatabase db;
  std::vector<BYTE> block;
  BitmapImage sample;
  if (!db.LoadFiles() || !plat::ReadWholeFile("bmp\\Block.bmp", block) ||
      ReadBmp(block.data(), block.size(), sample) != BmpError::None || !sample.IsIndexed())
    return false;
  char name[64];
  for (int k = 0; k < kLargeSounds; ++k) {
    std::snprintf(name, sizeof name, "wave/Large%03d.wav", k);
    WriteHostFile(name, ToneWave(200.0 + 7.0 * k));
    cSoundData sound;
    sound.m_strName = "SE" + std::to_string(k);
    sound.m_strFile = "wave\\" + std::string(name + 5);
    db.m_vecSound.push_back(sound);
  }
  for (int k = 0; k < kLargePictures; ++k) {
    std::snprintf(name, sizeof name, "bmp/large/Picture%03d.bmp", k);
    if (!WritePicture(name, 256, k, sample.vecPalette)) return false;
    cPictureData picture;
    picture.m_strName = "Picture" + std::to_string(k);
    picture.m_strFile = "bmp\\large\\" + std::string(name + 10);
    db.m_vecPicture.push_back(picture);
  }
  std::vector<std::string> fixed{"Block", "Shot"};
  for (int n = 1; n <= 8; ++n) fixed.push_back("Character" + std::to_string(n));
  int seed = 0;
  for (const std::string& picture : fixed)
    if (!WritePicture("bmp/" + picture + ".bmp", kFixedSide, ++seed, sample.vecPalette)) return false;
  return db.SaveFiles() != 0;
}

bool MakeLargeGame(const std::string& folder) {
  if (!WriteSampleGame(folder)) return false;
  return InChild(folder, [](int fd) {
           if (EnlargeSample()) Send(fd, "made");
         }) == "made";
}

// ---- What is measured ----

struct StartUpFileList {
  std::vector<std::string> files;
  std::uintmax_t bytes = 0;
};

// The data paths of every file start-up reads, each once: the system data, the database, the
// world map, the common palette, System.ini, the fixed pictures there are and the sound files of
// the sound table; and their size. Found in a child, so the measured children start as fresh as
// ever.
StartUpFileList StartUpFiles(const std::string& folder) {
  const std::string lines = InChild(folder, [](int fd) {
    g_nCurDataVer = kDataVersion;
    SetGameReadOptions();
    if (!g_Database.LoadFiles() || !g_SystemData.LoadFromFile(g_PathTable[PATH_SYSTEM])) return;
    SetupSoundInfoTable(g_SystemData.m_vecSystemSe, g_Database.m_vecSound);
    std::vector<std::string> files{g_PathTable[PATH_SYSTEM]};
    for (int k = 0; k < 10; ++k) files.push_back(g_PathTable[PATH_ANIMESET + 2 * k]);
    files.insert(files.end(), {g_PathTable[PATH_WORLDMAP], g_PathTable[PATH_COMMONPALETTE], "System.ini"});
    for (const DDSURFACEINFO& row : g_SurfaceInfoTable) files.push_back(row.szFile);
    for (const DSSOUNDINFO& row : g_SoundInfoTable) files.push_back(row.szFile);
    std::set<std::string> seen;
    std::string out;
    for (const std::string& file : files) {
      if (file.empty() || file == "E" || !seen.insert(file).second || !plat::FileExists(file)) continue;
      std::error_code ec;
      out += std::to_string(std::filesystem::file_size(plat::ResolvePath(file), ec)) + ' ' + file + '\n';
    }
    Send(fd, out);
  });
  StartUpFileList list;
  std::istringstream in(lines);
  std::uintmax_t size;
  for (std::string file; in >> size && std::getline(in >> std::ws, file);) {
    list.files.push_back(file);
    list.bytes += size;
  }
  return list;
}

// As the entry does: sets the allocator, opens the run log, starts gathering the machine
// description, opens the main window and writes the description; then starts the game and runs
// its first frame, which presents.
bool StartToFirstFrame() {
  plat::ReturnLargeBlocksToTheSystem();
  if (!ReportOpen("Report_Game.txt")) return false;
  StartSystemInfo();
  const bool windowMade = g_MainWindow.Create();
  ReportSystemInfo();
  if (!windowMade || !AppInit("", 1)) return false;
  SetGameReadOptions();
  return AppFrame() != 0;
}

bool ReadOnce(const std::vector<std::string>& files) {
  std::vector<unsigned char> bytes;
  for (const std::string& file : files)
    if (!plat::ReadWholeFile(file, bytes)) return false;
  return true;
}

struct Figures {
  double min = -1, median = -1, cpuMedian = -1;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One untimed run first, so every timed run finds the files in the page cache alike.
Figures Measure(const std::string& folder, const std::function<bool()>& work, const std::function<void()>& after) {
  std::vector<double> runs, cpu;
  for (int i = 0; i <= kRuns; ++i) {
    const Took took = TimeFromFork(folder, work, after);
    if (took.seconds < 0) return {};
    if (i == 0) continue;
    runs.push_back(took.seconds);
    cpu.push_back(took.cpuSeconds);
  }
  return {*std::min_element(runs.begin(), runs.end()), Median(runs), Median(cpu)};
}

struct Row {
  explicit Row(const char* folderName) : name(folderName) {}
  const char* name;
  std::size_t files = 0;
  std::uintmax_t bytes = 0;
  Figures startUp, readOnce;
  double Ratio() const { return startUp.median / readOnce.median; }
};

bool MeasureFolder(const std::string& folder, Row& row) {
  const StartUpFileList list = StartUpFiles(folder);
  const std::vector<std::string>& files = list.files;
  if (files.empty()) {
    std::fprintf(stderr, "%s: the files start-up reads cannot be listed\n", row.name);
    return false;
  }
  row.files = files.size();
  row.bytes = list.bytes;
  row.readOnce = Measure(
      folder, [&] { return ReadOnce(files); }, [] {});
  row.startUp = Measure(folder, StartToFirstFrame, AppRelease);
  if (row.startUp.median < 0 || row.readOnce.median < 0) {
    std::fprintf(stderr, "%s: start-up or reading failed (see %s/Report_Game.txt)\n", row.name, folder.c_str());
    return false;
  }
  // A start-up that went on past a failed step would be timed doing less than it should. The
  // run log is written in UTF-8.
  const std::string log = ScratchDir::Read(folder + "/Report_Game.txt");
  for (const char* failure : {"失敗", "Err", "unreadable"})
    if (log.find(failure) != std::string::npos) {
      std::fprintf(stderr, "%s: the run log reports a failure:\n%s\n", row.name, log.c_str());
      return false;
    }
  return true;
}

}  // namespace

int main() {
  // Before anything touches SDL, which every child inherits.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ScratchDir dir;
  const std::string sample = dir.path() + "/sample", large = dir.path() + "/large";
  if (!WriteSampleGame(sample) || !MakeLargeGame(large)) {
    std::fprintf(stderr, "the game folders cannot be made\n");
    return 1;
  }
  Row rows[] = {Row("sample"), Row("large")};
  if (!MeasureFolder(sample, rows[0]) || !MeasureFolder(large, rows[1])) return 1;

  std::printf(
      "Start-up to the first presented frame against reading its files once, from the fork of a fresh\n"
      "process, headless; min / median of %d runs in ms, and the median processor time of all the\n"
      "start-up's threads.\n\n",
      kRuns);
  std::printf("%-8s %6s %9s  %19s  %19s  %13s  %14s\n", "folder", "files", "MiB", "start-up", "read-once",
              "ratio(median)", "start-up cpu");
  for (const Row& r : rows)
    std::printf("%-8s %6zu %9.1f  %8.1f / %8.1f  %8.1f / %8.1f  %13.2f  %11.1f ms\n", r.name, r.files,
                static_cast<double>(r.bytes) / (1 << 20), r.startUp.min * 1e3, r.startUp.median * 1e3,
                r.readOnce.min * 1e3, r.readOnce.median * 1e3, r.Ratio(), r.startUp.cpuMedian * 1e3);
  const double sampleMs = rows[0].startUp.median * 1e3, ratio = rows[1].Ratio();
  std::printf("\ntarget: the sample shows its first frame within %.0f ms: %.1f ms, %s\n", kTargetSampleMs, sampleMs,
              sampleMs <= kTargetSampleMs ? "met" : "missed");
  std::printf("target: the large folder starts in <= %.1fx its read-once time: %.2fx, %s\n", kTargetRatio, ratio,
              ratio <= kTargetRatio ? "met" : "missed");
  return 0;
}

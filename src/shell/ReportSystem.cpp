// The machine description of the run log, with the Linux facts in the usual line formats.
#include "shell/ReportSystem.h"

#include <fontconfig/fontconfig.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

#include "platform/Sjis.h"
#include "platform/Thread.h"
#include "platform/window/Display.h"
#include "shell/Fontconfig.h"
#include "shell/Format.h"
#include "shell/Report.h"

namespace {

// Values of "KEY=value" lines of /etc/os-release, quotes removed.
std::string OsReleaseValue(const char* key) {
  std::ifstream in("/etc/os-release");
  std::string line, prefix = std::string(key) + "=";
  while (std::getline(in, line)) {
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    std::string v = line.substr(prefix.size());
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
    return v;
  }
  return {};
}

// The address space a process may use, and what this process has not taken of it yet.
void VirtualMemory(double& total, double& avail) {
  total = static_cast<double>(1ULL << 47);  // user space of a 64-bit Linux process
  avail = total;
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmSize:") {
      double kb = 0;
      in >> kb;
      avail = total - kb * 1024.0;
      return;
    }
    in.ignore(1 << 16, '\n');
  }
}

// Face, pixel height and pitch-and-family byte of the desktop's default user-interface font.
void SystemFont(std::string& face, int& height, unsigned& pitchAndFamily) {
  face = "";
  height = 0;
  pitchAndFamily = 0;
  if (!StartFontconfig()) return;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
  if (!pattern) return;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* family = nullptr;
    double pixels = 0;
    int spacing = FC_PROPORTIONAL;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) face = reinterpret_cast<char*>(family);
    if (FcPatternGetDouble(pattern, FC_PIXEL_SIZE, 0, &pixels) == FcResultMatch)
      height = -static_cast<int>(pixels + 0.5);
    FcPatternGetInteger(match, FC_SPACING, 0, &spacing);
    // FIXED_PITCH | FF_MODERN for a monospaced face, else VARIABLE_PITCH | FF_SWISS (a sans-serif).
    pitchAndFamily = spacing == FC_MONO ? 0x31u : 0x22u;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
}

#if defined(__x86_64__) || defined(__i386__)
// The time-stamp counter with the monotonic clock's time of the reading.
struct CounterReading {
  unsigned long long ticks;
  std::chrono::steady_clock::time_point at;
};

// Read between two clock readings, taken again (a few times at most) when the thread was held
// up between them: a reading late by a time slice would skew a short measurement.
CounterReading ReadCounter() {
  using namespace std::chrono_literals;
  for (int tries = 1;; ++tries) {
    const auto before = std::chrono::steady_clock::now();
    const unsigned long long ticks = __rdtsc();
    const auto after = std::chrono::steady_clock::now();
    if (after - before <= 2us || tries == 10) return {ticks, before + (after - before) / 2};
  }
}
#endif

// Physical memory in bytes: total, and what is available to a program without swapping.
void PhysicalMemory(double& total, double& avail) {
  total = avail = 0;
  std::ifstream in("/proc/meminfo");
  std::string key;
  double kb = 0;
  while (in >> key >> kb) {
    if (key == "MemTotal:") total = kb * 1024.0;
    if (key == "MemAvailable:") avail = kb * 1024.0;
    in.ignore(1 << 16, '\n');
  }
}

}  // namespace

std::string GetOsName() {
  std::string name = OsReleaseValue("PRETTY_NAME");
  utsname u;
  if (uname(&u) == 0) {
    if (!name.empty()) name += ' ';
    name += std::string(u.sysname) + " " + u.release + " " + u.machine;
  }
  return name.empty() ? std::string("Linux") : name;
}

void GetWindowsVersion(int* major, int* minor) {
  if (major) *major = 10;
  if (minor) *minor = 0;
}

bool IsWindowsVersionAtLeast(int major, int minor) {
  int ma, mi;
  GetWindowsVersion(&ma, &mi);
  return ma > major || (ma == major && mi >= minor);
}

int GetDisplayDriverDdiVersion() { return 9; }

void GetCpuInfo(CpuInfo& info) {
  info = CpuInfo{};
#if defined(__x86_64__) || defined(__i386__)
  unsigned a, b, c, d;
  if (__get_cpuid(0, &a, &b, &c, &d) && a > 0) {
    std::memcpy(info.szVendor, &b, 4);
    std::memcpy(info.szVendor + 4, &d, 4);
    std::memcpy(info.szVendor + 8, &c, 4);
    if (__get_cpuid(1, &a, &b, &c, &d)) {
      info.bMMX = (d >> 23) & 1;
      info.bSSE = (d >> 25) & 1;
      info.bSSE2 = (d >> 26) & 1;
    }
    unsigned maxExt = __get_cpuid_max(0x80000000u, nullptr);
    if (maxExt >= 0x80000001u && __get_cpuid(0x80000001u, &a, &b, &c, &d)) {
      info.b3DNowExt = (d >> 30) & 1;
      info.b3DNow = (d >> 31) & 1;
    }
    if (maxExt >= 0x80000004u) {
      for (unsigned leaf = 0; leaf < 3; ++leaf) {
        unsigned r[4];
        __get_cpuid(0x80000002u + leaf, &r[0], &r[1], &r[2], &r[3]);
        std::memcpy(info.szBrand + 16 * leaf, r, 16);
      }
    }
  }
#endif
  info.dClock = MeasureCpuClock();
}

namespace {
std::once_flag g_clockOnce;
double g_clockHz = 0;

// Measures the clock once per run, `meanwhile` run between the two readings: the interval only
// has to be long against a microsecond, and other slow work can fill it.
void MeasureCpuClockOnce(const std::function<void()>& meanwhile) {
  std::call_once(g_clockOnce, [&] {
#if defined(__x86_64__) || defined(__i386__)
    // The time-stamp counter runs at a fixed rate and the monotonic clock has nanoseconds, so a
    // short interval measures as well as a second of busy waiting, without delaying every start:
    // each end is read tightly bracketed.
    const CounterReading first = ReadCounter();
    meanwhile();
    std::this_thread::sleep_until(first.at + std::chrono::milliseconds(10));
    const CounterReading last = ReadCounter();
    const double seconds = std::chrono::duration<double>(last.at - first.at).count();
    if (seconds > 0) g_clockHz = static_cast<double>(last.ticks - first.ticks) / seconds;
#else
    meanwhile();
#endif
  });
}

// The machine description but for the desktop's size, which the display gives once it is open.
struct SystemFacts {
  std::string machine;  // the lines from the system up to the free disk space
  std::string font;     // the system font's line
};

SystemFacts GatherSystemFacts() {
  // The system font's lookup (fontconfig's start reads its whole configuration) fills the time
  // the clock is measured over.
  std::string face;
  int height = 0;
  unsigned pitchAndFamily = 0;
  bool fontFound = false;
  MeasureCpuClockOnce([&] {
    SystemFont(face, height, pitchAndFamily);
    fontFound = true;
  });
  if (!fontFound) SystemFont(face, height, pitchAndFamily);
  // Texts from the system are UTF-8; the run log takes Shift-JIS and converts it back.
  auto sjis = [](const std::string& utf8) { return plat::Utf8ToSjis(utf8); };
  const double mb = 1024.0 * 1024.0;
  SystemFacts facts;
  std::string& text = facts.machine;
  AppendFormat(text, "OS : %s\n", sjis(GetOsName()).c_str());
  CpuInfo cpu;
  GetCpuInfo(cpu);
  AppendFormat(text, "CPU : %s %s %d\n", cpu.szVendor, cpu.szBrand, static_cast<int>(cpu.dClock * 1e-6));
  double memTotal, memFree, virTotal, virFree;
  PhysicalMemory(memTotal, memFree);
  VirtualMemory(virTotal, virFree);
  AppendFormat(text, "Mem Total : %.3fMB\n", memTotal / mb);
  AppendFormat(text, "Mem Free : %3.fMB\n", memFree / mb);
  AppendFormat(text, "Vir Total : %.3fMB\n", virTotal / mb);
  AppendFormat(text, "Vir Free : %3.fMB\n", virFree / mb);
  AppendFormat(text, "HD Free : %3.fMB\n", GetDiskFreeBytes(nullptr) / mb);
  AppendFormat(facts.font, "System Font : %s (%d,%d) %u", sjis(face).c_str(), 0, height, pitchAndFamily);
  return facts;
}

// The facts gathered while the window opens. The gatherer alone touches them until it is joined.
struct Gathering {
  std::thread gatherer;
  SystemFacts facts;

  // A process that ends before the report waits for the gatherer before the facts go.
  ~Gathering() {
    if (gatherer.joinable()) gatherer.join();
  }
};

Gathering g_Gathering;
}  // namespace

double MeasureCpuClock() {
  MeasureCpuClockOnce([] {});
  return g_clockHz;
}

int GetDiskFreeBytes(const char* root) {
  struct statvfs fs;
  if (statvfs(root ? root : ".", &fs) != 0) return 0;
  unsigned long long bytes = static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
  return bytes > 2147483647ULL ? 2147483647 : static_cast<int>(bytes);
}

void StartSystemInfo() {
  if (g_Gathering.gatherer.joinable()) return;
  try {
    g_Gathering.gatherer = plat::StartWorker(nullptr, [] { g_Gathering.facts = GatherSystemFacts(); });
  } catch (const std::system_error&) {
    // Without a thread the report gathers everything itself.
  }
}

int ReportSystemInfo() {
  SystemFacts facts;
  if (g_Gathering.gatherer.joinable()) {
    g_Gathering.gatherer.join();
    facts = std::move(g_Gathering.facts);
  } else {
    facts = GatherSystemFacts();
  }
  // Asked once the window is open, the desktop's size costs no start of the video system of its
  // own. The description is appended as one block, so no other thread's line can land inside it.
  int w, h;
  plat::GetDesktopSize(w, h);
  std::string text = facts.machine;
  AppendFormat(text, "Display : (%d,%d)\n", w, h);
  text += facts.font;
  return ReportPrintf("%s", text.c_str());
}

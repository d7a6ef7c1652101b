// Reading System.ini byte by byte: entries of key, '=' and value, closed by an "Exit" line.
#include "data/system/SystemIni.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/system/SysIniKey.h"
#include "platform/Path.h"
#include "platform/SjisLiteral.h"
#include "shell/Report.h"

SYSTEMINIDATA g_SystemIni;

namespace {

constexpr int kKeyCount = 11;
constexpr int kFreeStageIndex = 8;
constexpr int kMaxEntries = 10000;
// Keys and values were read into 2048-byte buffers: longer ones make the file unreadable
// instead of overrunning.
constexpr std::size_t kMaxText = 2047;

constexpr const auto& kReadFailed = "System.ini の読み込みに失敗しました！"_sj;

int* IntMember(SYSTEMINIDATA& s, int index) {
  switch (index) {
    case 0: return &s.Direct3D;
    case 1: return &s.WindowMode;
    case 2: return &s.Bpp;
    case 3: return &s.VSync;
    case 4: return &s.D3D_FontCache;
    case 5: return &s.DD_FontCache;
    case 6: return &s.DD_VideoStretch;
    case 7: return &s.ShowFps;
    case 9: return &s.English;
    case 10: return &s.Midi_DirectMusic;
    default: return nullptr;
  }
}

// Copies a stage path that fits FreeStage; anything longer is dropped whole, since a cut path
// would name another file.
void SetFreeStage(SYSTEMINIDATA& s, const std::string& text) {
  if (text.size() >= sizeof s.FreeStage) return;
  std::memcpy(s.FreeStage, text.c_str(), text.size() + 1);
}

// atoi as the settings were written for: leading digits with a sign, out-of-range values held
// at the int limits.
int ToInt(const std::string& text) {
  const long v = std::strtol(text.c_str(), nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

void ApplyEntry(SYSTEMINIDATA& settings, const std::vector<cSysIniKey>& keys, const std::string& key,
                std::string value) {
  const int count = keys.size() < kKeyCount ? static_cast<int>(keys.size()) : kKeyCount;
  for (int i = 0; i < count; ++i) {
    if (keys[i].m_strKeyName != key) continue;
    if (i != kFreeStageIndex) {
      *IntMember(settings, i) = ToInt(value);
      return;
    }
    // A CR LF file would otherwise leave a CR at the end of the path and the stage would never
    // be found.
    if (!value.empty() && value.back() == '\r') value.pop_back();
    if (value.size() >= 2 && value.size() <= 259) SetFreeStage(settings, value);
    return;
  }
}

enum class KeyEnd { Value, NextEntry, Success, Failure };

// Bytes of a buffer; -1 at its end.
class MemorySource {
 public:
  MemorySource(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
  int Next() { return pos_ < size_ ? data_[pos_++] : -1; }

 private:
  const unsigned char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Bytes of an open file, read as the parse needs them, so a file of any size (or a device that
// never ends) takes no more memory than one key and one value; -1 at its end or on an error.
class FileSource {
 public:
  explicit FileSource(std::FILE* file) : file_(file) {}
  int Next() {
    const int c = std::getc(file_);
    return c == EOF ? -1 : c;
  }

 private:
  std::FILE* file_;
};

template <class Source>
class IniReader {
 public:
  explicit IniReader(Source& source) : source_(source) {}

  // Key phase: blanks and CR are skipped, '=' starts the value, LF ends the entry.
  KeyEnd ReadKey(std::string& key) {
    key.clear();
    for (;;) {
      const int c = source_.Next();
      if (c < 0) return KeyEnd::Failure;
      if (c == 0) return KeyEnd::Success;
      if (c == ' ' || c == '\t' || c == '\r') continue;
      if (c == '=') return KeyEnd::Value;
      if (c == '\n') return key == "Exit" ? KeyEnd::Success : KeyEnd::NextEntry;
      if (key.size() == kMaxText) return KeyEnd::Failure;
      key.push_back(static_cast<char>(c));
    }
  }

  // Value phase: blanks before the value are skipped (so "Bpp = 16" reads 16); the value ends
  // at a blank, '/', LF or NUL, which is consumed. False when the file ends inside the value.
  bool ReadValue(std::string& value) {
    value.clear();
    for (;;) {
      const int c = source_.Next();
      if (c < 0) return false;
      if ((c == ' ' || c == '\t') && value.empty()) continue;
      if (c == ' ' || c == '\t' || c == '/' || c == '\n' || c == 0) return true;
      if (value.size() == kMaxText) return false;
      value.push_back(static_cast<char>(c));
    }
  }

 private:
  Source& source_;
};

template <class Source>
int ParseEntries(Source& source, SYSTEMINIDATA& settings, const std::vector<cSysIniKey>& keys) {
  IniReader<Source> reader(source);
  std::string key, value;
  for (int entry = 0; entry < kMaxEntries; ++entry) {
    switch (reader.ReadKey(key)) {
      case KeyEnd::Success: return 1;
      case KeyEnd::Failure: return 0;
      case KeyEnd::NextEntry: continue;
      case KeyEnd::Value: break;
    }
    if (!reader.ReadValue(value)) return 0;
    ApplyEntry(settings, keys, key, value);
  }
  return 1;
}

}  // namespace

void SetSystemIniDefault(SYSTEMINIDATA& settings, const std::vector<cSysIniKey>& keys) {
  for (int i = 0; i < kKeyCount; ++i) {
    const cSysIniKey* key = i < static_cast<int>(keys.size()) ? &keys[i] : nullptr;
    if (i == kFreeStageIndex) {
      settings.FreeStage[0] = '\0';
      if (key) SetFreeStage(settings, key->m_strDefault);
    } else {
      *IntMember(settings, i) = key ? key->m_nDefault : 0;
    }
  }
}

int ParseSystemIni(const unsigned char* data, std::size_t size, SYSTEMINIDATA& settings,
                   const std::vector<cSysIniKey>& keys) {
  MemorySource source(data, size);
  return ParseEntries(source, settings, keys);
}

int LoadSystemIni(const char* path, SYSTEMINIDATA& settings, const std::vector<cSysIniKey>& keys) {
  std::FILE* file = path ? plat::OpenFile(path, "rb") : nullptr;
  if (!file) return 0;
  FileSource source(file);
  const int result = ParseEntries(source, settings, keys);
  std::fclose(file);
  return result;
}

int InitSystemIni(const char* path, SYSTEMINIDATA& settings, const std::vector<cSysIniKey>& keys) {
  SetSystemIniDefault(settings, keys);
  const int result = LoadSystemIni(path, settings, keys);
  if (!result) {
    ReportError("%s", kReadFailed);
    SetSystemIniDefault(settings, keys);
  }
  return result;
}

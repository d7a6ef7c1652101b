// Reading user_data\KeyConfig.dat field by field, and its default record.
#include "shell/KeyConfig.h"

#include <cstdio>

#include "platform/Path.h"
#include "platform/SjisLiteral.h"
#include "platform/input/Keyboard.h"
#include "shell/Report.h"

// Turns the bytes of a key configuration file into a record. The global record starts with the
// defaults; LoadKeyConfig reads the file into a buffer, and ParseKeyConfig writes it field by
// field over the record it is given, so whatever the file lacks keeps its earlier value. Values
// are stored unchecked: PollInputConfig clamps the counts when it uses them.
KEYCONFIGDATA g_KeyConfig = [] {
  KEYCONFIGDATA record;
  DefaultKeyConfig(record);
  return record;
}();

void DefaultKeyConfig(KEYCONFIGDATA& record) {
  static constexpr std::uint16_t kCodes[KEYCONFIG_ENTRIES] = {
      plat::VK_LEFT, plat::VK_RIGHT, plat::VK_UP, plat::VK_DOWN, 'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
  for (int i = 0; i < KEYCONFIG_ENTRIES; ++i) record.Entry[i] = {KEYDEVICE_KEYBOARD, kCodes[i]};
  record.nEntryCount = KEYCONFIG_ENTRIES;
  record.nJoyCount = 1;
  // Mode 0 selects the fixed mapping, so PollInputConfig ignores this table until the mode
  // changes.
  record.nMode = 0;
}

namespace {

// Little-endian fields read in order while they lie wholly inside the data.
class FieldReader {
 public:
  FieldReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
  template <class T>
  void Read(T& field) {
    // pos_ never passes size_, so the subtraction cannot wrap.
    if (size_ - pos_ < sizeof(T)) {
      pos_ = size_;  // a cut-off field ends the reading: half a field would mix file bytes into the old value
      return;
    }
    std::uint32_t value = 0;
    // The lowest byte comes first: 00 01 gives 256, JOYAXIS_LEFT.
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= std::uint32_t{data_[pos_ + i]} << (8 * i);
    field = static_cast<T>(value);
    pos_ += sizeof(T);
  }
  void Skip(std::size_t bytes) { pos_ = bytes < size_ - pos_ ? pos_ + bytes : size_; }
  std::size_t Used() const { return pos_; }

 private:
  const unsigned char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace

std::size_t ParseKeyConfig(const unsigned char* data, std::size_t size, KEYCONFIGDATA& record) {
  if (size > KEYCONFIG_SIZE) size = KEYCONFIG_SIZE;
  FieldReader reader(data, size);
  for (KEYCONFIGENTRY& entry : record.Entry) {
    reader.Read(entry.nDevice);
    reader.Read(entry.wCode);
    // An entry fills 8 bytes, 4 + 2 + 2 unused; twelve entries and three 4-byte fields make 108.
    reader.Skip(2);
  }
  reader.Read(record.nEntryCount);
  reader.Read(record.nJoyCount);
  reader.Read(record.nMode);
  return reader.Used();
}

int LoadKeyConfig(const char* path, KEYCONFIGDATA& record) {
  std::FILE* file = plat::OpenFile(path, "rb");
  if (!file) return 0;
  unsigned char data[KEYCONFIG_SIZE];
  const std::size_t got = std::fread(data, 1, sizeof data, file);
  // Asked before fclose, while the stream still exists; it tells a read error from a short file.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    ReportPrintf("%s の読み込みに失敗しました"_sj, path);
    return 0;
  }
  // A short file still counts as loaded: 100 bytes fill the entries and nEntryCount, while
  // nJoyCount and nMode stay.
  ParseKeyConfig(data, got, record);
  if (got < KEYCONFIG_SIZE) {
    ReportPrintf("%s のサイズが足りません（%zu バイト）。足りない設定は元のままです。"_sj, path, got);
  }
  return 1;
}

// Boot.dat: the start dialog's choice written and read back; damaged files leave the defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/paths/ProjectPaths.h"
#include "data/user/BootData.h"
#include "support/ScratchDir.h"

namespace {

// The bytes are copied as they lie in memory, so the expected files follow the byte order of the
// machine running the test. The string gets its four characters first because memcpy does not grow
// it.
std::string Int32(std::int32_t v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}

TEST(BootData, DefaultsAskWithDirect3D) {
  cBootData boot;
  EXPECT_EQ(boot.DrawMode(), 1);
  EXPECT_EQ(boot.NoAsk(), 0);
}

TEST(BootData, RoundTripInTheTwoIntLayout) {
  ScratchDir dir;
  ScratchDir::Write("user_data/.keep", "");
  cBootData saved;
  // Both values are set away from the defaults 1 and 0, so a load that changed nothing could not
  // pass the checks below.
  saved.DrawMode() = 0;
  saved.NoAsk() = 1;
  ASSERT_EQ(saved.SaveToFile(g_PathTable[PATH_BOOT]), 1);
  // Version, two numbers, then no strings.
  EXPECT_EQ(ScratchDir::Read("user_data/Boot.dat"), Int32(912) + Int32(2) + Int32(0) + Int32(1) + Int32(0));
  cBootData loaded;
  ASSERT_EQ(loaded.LoadFromFile(g_PathTable[PATH_BOOT]), 1);
  EXPECT_EQ(loaded.DrawMode(), 0);
  EXPECT_EQ(loaded.NoAsk(), 1);
}

TEST(BootData, DamagedOrNewerFilesLeaveTheDefaults) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"garbage", "not a record at all"},
      {"short: second value cut", Int32(912) + Int32(2) + Int32(0) + std::string(2, '\1')},
      {"more values than the record has", Int32(912) + Int32(3) + Int32(0) + Int32(1) + Int32(1)},
      {"newer data version", Int32(913) + Int32(2) + Int32(0) + Int32(1)},
  };
  // The cut file holds a complete first value of 0, so a loader that stored values while still
  // reading would leave DrawMode at 0 instead of the default 1.
  for (const auto& c : cases) {
    ScratchDir dir;
    ScratchDir::Write("user_data/Boot.dat", c.bytes);
    cBootData boot;
    EXPECT_EQ(boot.LoadFromFile(g_PathTable[PATH_BOOT]), 0) << c.name;
    EXPECT_EQ(boot.DrawMode(), 1) << c.name;
    EXPECT_EQ(boot.NoAsk(), 0) << c.name;
  }
}

}  // namespace

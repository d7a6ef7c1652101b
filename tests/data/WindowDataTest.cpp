// Window.dat: the 32-byte layout, the position kept on the desktop, refused and damaged files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/paths/ProjectPaths.h"
#include "data/user/WindowData.h"
#include "shell/Report.h"
#include "shell/ui/SystemMetrics.h"
#include "support/RecordWriter.h"
#include "support/ScratchDir.h"

namespace {

// Five values in the order the file stores them, so a brace list such as {120, 40, 1280, 960, 1}
// reads like the record's body. The flag is an int here because it takes four bytes on disk.
struct Placement {
  std::int32_t x, y, width, height, maximised;
};

// Builds the expected file by hand, independent of the code that saves: version, a count of 5, the
// five values and a string count of 0. Eight ints of 4 bytes give the 32 bytes.
RecordWriter File(const Placement& p, std::int32_t version = 912) {
  RecordWriter w;
  w.Int(version).Int(5).Int(p.x).Int(p.y).Int(p.width).Int(p.height).Int(p.maximised).Int(0);
  return w;
}

Placement Of(const cWindowData& w) { return {w.m_nX, w.m_nY, w.m_nWidth, w.m_nHeight, w.m_bMaximised}; }

void ExpectPlacement(const cWindowData& w, const Placement& want, const char* name) {
  const Placement got = Of(w);
  EXPECT_EQ(got.x, want.x) << name;
  EXPECT_EQ(got.y, want.y) << name;
  EXPECT_EQ(got.width, want.width) << name;
  EXPECT_EQ(got.height, want.height) << name;
  EXPECT_EQ(got.maximised, want.maximised) << name;
}

TEST(WindowData, RoundTripIsTheFiveIntsIn32Bytes) {
  ScratchDir dir;
  // The file is there only to make the user_data folder exist before the save writes into it.
  ScratchDir::Write("user_data/.keep", "");
  cWindowData saved;
  saved.Set(120, 40, 1280, 960, 1);
  ASSERT_EQ(saved.SaveToFile(g_PathTable[PATH_WINDOW]), 1);
  const std::string bytes = ScratchDir::Read("user_data/Window.dat");
  const std::vector<std::uint8_t> want = File({120, 40, 1280, 960, 1}).Bytes();
  ASSERT_EQ(bytes.size(), 32u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), want);

  cWindowData loaded;
  ASSERT_EQ(loaded.LoadFromFile(g_PathTable[PATH_WINDOW]), 1);
  ExpectPlacement(loaded, {120, 40, 1280, 960, 1}, "round trip");
}

TEST(WindowData, PositionIsKeptOnTheDesktopAndTheSizeAsStored) {
  // The limits are read from the running system, so the expected positions follow whatever desktop
  // the test runs on. Both limits are inclusive: x = right stays, while right + 1 comes back as
  // right.
  const int right = GetSystemMetrics(SM_CXFULLSCREEN);
  const int bottom = GetSystemMetrics(SM_CYFULLSCREEN);
  ASSERT_GT(right, 0);
  ASSERT_GT(bottom, 0);
  const struct {
    const char* name;
    Placement stored, want;
  } cases[] = {
      {"left of the desktop", {-50, 10, 640, 480, 0}, {0, 10, 640, 480, 0}},
      {"below the desktop", {10, 99999, 800, 600, 1}, {10, bottom, 800, 600, 1}},
      {"right of the desktop", {right + 1, -1, 640, 480, 0}, {right, 0, 640, 480, 0}},
      {"on the limits", {right, bottom, 1, 1, 0}, {right, bottom, 1, 1, 0}},
  };
  for (const auto& c : cases) {
    cWindowData w;
    ASSERT_EQ(w.LoadFromData(OpenDataBufferRead(File(c.stored).Bytes(), "Window.dat")), 1) << c.name;
    ExpectPlacement(w, c.want, c.name);
  }
}

TEST(WindowData, RefusedAndDamagedFilesKeepThePlacementHeld) {
  // Both coordinates differ from those in the refused files below, so a load that failed after
  // storing part of its values would show.
  const Placement held{30, 20, 640, 480, 0};
  // The flag fills bytes 24 to 27 and the string count bytes 28 to 31. Keeping 26 bytes therefore
  // cuts the flag in half, and dropping the last 4 removes just the string count.
  const std::vector<std::uint8_t> good = File({100, 100, 800, 600, 1}).Bytes();
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"width 0", File({100, 100, 0, 600, 0}).Bytes()},
      {"negative height", File({100, 100, 800, -480, 1}).Bytes()},
      {"short: cut inside the flag", std::vector<std::uint8_t>(good.begin(), good.begin() + 26)},
      {"short: no string count", std::vector<std::uint8_t>(good.begin(), good.end() - 4)},
      {"newer data version", File({100, 100, 800, 600, 1}, 913).Bytes()},
      {"more blocks than the record has",
       RecordWriter().Int(912).Int(6).Int(1).Int(1).Int(800).Int(600).Int(0).Int(0).Int(0).Bytes()},
  };
  for (const auto& c : cases) {
    cWindowData w;
    w.Set(held.x, held.y, held.width, held.height, held.maximised);
    EXPECT_EQ(w.LoadFromData(OpenDataBufferRead(c.bytes, "Window.dat")), 0) << c.name;
    ExpectPlacement(w, held, c.name);
  }
  // A record never loaded is undone as cleanly: the run log names the refusal, not a failed undo.
  ScratchDir dir;
  ASSERT_TRUE(ReportOpen("Report_Game.txt"));
  // No Set or load comes before this one, so the undo has only the constructor's values to go back
  // to: 0, 0, 640, 480, 0.
  cWindowData fresh;
  // The first case is the width of 0, which is why the log is searched for the window size below.
  EXPECT_EQ(fresh.LoadFromData(OpenDataBufferRead(cases[0].bytes, "Window.dat")), 0);
  ExpectPlacement(fresh, {0, 0, 640, 480, 0}, "fresh");
  const std::string log = ScratchDir::Read("Report_Game.txt");
  EXPECT_NE(log.find("window size"), std::string::npos) << log;
  EXPECT_EQ(log.find("could not be restored"), std::string::npos) << log;
}

}  // namespace

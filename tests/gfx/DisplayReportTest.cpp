// The display description of the run log in each back end, and the video memory query.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "GfxMode.h"
#include "gfx/device/DisplayReport.h"
#include "shell/Report.h"
#include "support/ScratchDir.h"

namespace {

// One row brings up a mode with the given caps and lists the log it must produce. Each pattern
// must match the whole log line at the same index, so order counts and literal dots and brackets
// need escaping.
struct Case {
  GfxMode mode;
  DDDEVICECAPS caps;
  // Passed to ReportDisplayInfo. The Direct3D row with 1 expects the lines AU to WR and the one
  // with 0 does not; the DirectDraw rows pass 1 and still expect none.
  int withFormats;
  // Patterns of the lines; "@TEXMEM@", "@VRAMTOTAL@" and "@VRAMFREE@" stand for the numbers that
  // depend on the surfaces set-up made.
  std::vector<std::string> lines;
};

// Turns the restrictions on and the optional features off, so the expected capability lines are
// the opposite of the default row's. Width and height differ so that a swap of the two would show.
DDDEVICECAPS StrictCaps() {
  DDDEVICECAPS caps;
  caps.bPow2 = 1;
  caps.bSquareOnly = 1;
  caps.bDynamicTextures = 0;
  caps.bAlphaFullscreenFlipOrDiscard = 0;
  caps.nMaxTextureWidth = 1024;
  caps.nMaxTextureHeight = 512;
  caps.nVideoMemory = 32LL << 20;
  return caps;
}

DDDEVICECAPS LimitedCaps() {
  DDDEVICECAPS caps;
  caps.nVideoMemory = 64LL << 20;
  return caps;
}

const std::vector<std::string> kAdapter = {"---デバイス0", "Description : Software renderer", R"(Driver : \S* \d+)"};

// Flattens the groups in the order given, which lets the shared adapter lines sit between the
// lines of a single mode.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Built at start-up from kAdapter, so kAdapter must stay defined above it.
const Case kCases[] = {
    {{"D3D32Window", 1, 32, 1},
     DDDEVICECAPS{},
     1,
     Join({{"Mode : Window", "Bpp : 32", "TextureMem : @TEXMEM@MB"},
           kAdapter,
           {R"(TextureMaxSize : \(8192,8192\))", R"(TextureMaxBlend : \(1,1\))",
            "D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD", "D3DCAPS2_DYNAMICTEXTURES", "AU-SU× AU-TE× ", "DE-SU× DE-TE× ",
            "DM-SU× DM-TE× ", "DO-SU？ DO-TE？ ", "DY-SU× DY-TE○ ", "NP-SU？ NP-TE？ ", "PO-SU？ PO-TE？ ",
            "RT-SU？ RT-TE？ ", "RE-SU○ RE-TE○ ", "SO-SU○ SO-TE○ ", "WR-SU？ WR-TE？ "}})},
    {{"D3D16Full", 1, 16, 0},
     StrictCaps(),
     0,
     Join({{"Mode : Fullscreen", "Bpp : 16", "TextureMem : @TEXMEM@MB"},
           kAdapter,
           {R"(TextureMaxSize : \(1024,512\))", R"(TextureMaxBlend : \(1,1\))", "D3DPTEXTURECAPS_POW2",
            "D3DPTEXTURECAPS_SQUAREONLY"}})},
    // DirectDraw: video memory and refresh rate, no texture memory and no adapter table.
    {{"DD8Full", 0, 8, 0},
     LimitedCaps(),
     1,
     {"Mode : Fullscreen", "Bpp : 8", R"(VRAM Total : 64\.000MB)", "VRAM Free : @VRAMFREE@MB", R"(RR : \d+)"}},
    {{"DD32Window", 0, 32, 1},
     DDDEVICECAPS{},
     1,
     {"Mode : Window", "Bpp : 32", "VRAM Total : @VRAMTOTAL@MB", "VRAM Free : @VRAMFREE@MB", R"(RR : \d+)"}},
};

// Searches from the start after each replacement, so a value that contained its key would loop for
// ever. Text without the key comes back unchanged.
std::string Replace(std::string s, const std::string& key, const std::string& value) {
  for (std::size_t at; (at = s.find(key)) != std::string::npos;) s.replace(at, key.size(), value);
  return s;
}

// Gives a pattern, not plain text: 67108864 bytes print as 64.000 and become 64\.000, so that the
// dot matches only a dot.
std::string Megabytes(long long bytes) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return std::regex_replace(text, std::regex(R"(\.)"), R"(\.)");
}

TEST(DisplayReport, DescribesTheModeAndTheAdapter) {
  ScratchDir dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mode.name);
    GfxModeScope scope(c.mode, c.caps);
    ASSERT_TRUE(scope.Ok());
    ASSERT_TRUE(ReportOpen("Report_Game.txt"));  // set-up wrote its own lines
    ASSERT_EQ(ReportDisplayInfo(c.withFormats), 1);
    // Without a positive figure in the caps the expected total is the machine's physical memory.
    // The cast makes the product of pages and page size 64 bits wide.
    const long long total = c.caps.nVideoMemory > 0
                                ? c.caps.nVideoMemory
                                : static_cast<long long>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
    // Taken while the scope still holds the mode's surfaces; creating or releasing one between the
    // report and this line would make the numbers disagree.
    const long long free = total - SoftSurface::VideoBytes();
    std::vector<std::string> lines;
    std::string log = ScratchDir::Read("Report_Game.txt");
    // Only text ended by a newline counts as a line, so an unfinished last line shows up as a
    // wrong count.
    for (std::size_t at = 0, nl; (nl = log.find('\n', at)) != std::string::npos; at = nl + 1)
      lines.push_back(log.substr(at, nl - at));
    // Must stop the test here, because the loop below indexes both lists with one counter.
    ASSERT_EQ(lines.size(), c.lines.size()) << log;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string pattern = Replace(c.lines[i], "@TEXMEM@", std::to_string(free >> 20));
      pattern = Replace(pattern, "@VRAMTOTAL@", Megabytes(total));
      pattern = Replace(pattern, "@VRAMFREE@", Megabytes(free));
      EXPECT_TRUE(std::regex_match(lines[i], std::regex(pattern))) << lines[i] << " / " << pattern;
    }
  }
  std::remove("Report_Game.txt");
  EXPECT_EQ(ReportDisplayInfo(1), 0);  // the log is gone: the description is lost, nothing else
}

TEST(DisplayReport, VideoMemoryInWholeMegabytesOnlyUnderDirectDraw) {
  // Values the query never gives, so outputs left unwritten fail the checks.
  int total = -1, free = -1;
  {
    GfxModeScope scope({"DD32Full", 0, 32, 0}, LimitedCaps());
    ASSERT_TRUE(scope.Ok());
    GetVidMemMB(&total, &free);
    EXPECT_EQ(total, 64);
    // Rounded down to whole megabytes: with 64 MB in all, a single byte in use already gives 63.
    EXPECT_EQ(free, static_cast<int>(((64LL << 20) - SoftSurface::VideoBytes()) >> 20));
    EXPECT_LT(free, 64);  // the screen surfaces take their share
  }
  // The same 64 MB as above, so the zeros come from the back end and not from a lack of memory.
  GfxModeScope scope({"D3D32Full", 1, 32, 0}, LimitedCaps());
  ASSERT_TRUE(scope.Ok());
  GetVidMemMB(&total, &free);
  EXPECT_EQ(total, 0);
  EXPECT_EQ(free, 0);
}

}  // namespace

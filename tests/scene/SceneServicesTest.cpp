// The services scenes share: scene music requests, hbt palettes, colour cycling, the loading picture.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "data/records/Database.h"
#include "data/system/SystemData.h"
#include "gfx/GfxMode.h"
#include "gfx/pictures/BitmapWrite.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/Message.h"
#include "scene/CyclePalette.h"
#include "scene/HbtPalette.h"
#include "scene/LoadingImage.h"
#include "scene/SceneManager.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"
#include "shell/Report.h"
#include "support/RecordingMusic.h"
#include "support/ScratchDir.h"
#include "support/ShownBoxes.h"

namespace {

// The slots whose music a recorder was asked to play, in order.
std::vector<WPARAM> Slots(const RecordingMusic& music) {
  std::vector<WPARAM> slots;
  // The recorder notes calls as text, and only those that start with "track " count. The prefix is
  // six characters long, so substr(6) leaves the number alone: "track 1" gives 1.
  for (const std::string& call : music.calls)
    if (call.rfind("track ", 0) == 0) slots.push_back(static_cast<WPARAM>(std::stoi(call.substr(6))));
  return slots;
}

TEST(SceneMusic, KeptMusicIsNotAskedForAgain) {
  g_Database.m_vecBgm.resize(2);
  // All four music slots name this one record, so the requests below differ only in their setting,
  // keep flag and slot.
  g_Database.m_vecBgm[1].m_strFile = "bgm\\Song.ogg";
  g_SystemData.m_vecBgm = {1, 1, 1, 1};
  g_SystemData.m_vecBgmLoop = {1, 1, 1, 1};
  RecordingMusic music;
  ScopedMusicTarget target(music);
  // These are static members, so values from an earlier test would carry over. With both at zero,
  // the first request has no kept music to match.
  cSceneManager::m_nLastBgm = cSceneManager::m_bLastBgmKeep = 0;
  const struct {
    int setting, keep, slot;
    bool sent;
  } requests[] = {
      {3, 1, 0, true},                    // title
      {5, 1, 1, true},                    // world map
      {5, 1, 1, false},                   // its menu, same music kept
      {5, 1, 1, false},                   // back to the map
      {5, 0, 1, true},                    // without the keep flag every entry asks
      {5, 0, 1, true},  {5, 1, 1, true},  // the last request was not kept
      {5, 1, 1, false}, {0, 1, 1, true},  // no music is always asked for
      {0, 1, 1, true},
  };
  std::vector<WPARAM> expected;
  for (const auto& r : requests) {
    g_SceneManager.RequestBgm(r.setting, r.keep, r.slot);
    if (r.sent) expected.push_back(static_cast<WPARAM>(r.slot));
  }
  EXPECT_EQ(Slots(music), expected);
  // Stage set-up clears the last request: the next scene asks again.
  g_SceneManager.RequestBgm(5, 1, 1);
  // Only the remembered setting is cleared, not the keep flag. The request before it is sent
  // because the table ended on setting 0, the one after it because of this reset, hence two more
  // calls in the recorder.
  cSceneManager::m_nLastBgm = 0;
  g_SceneManager.RequestBgm(5, 1, 1);
  EXPECT_EQ(Slots(music).size(), expected.size() + 2);
}

// A step that would reach or pass a limit is not taken: the value stays and only the direction
// turns. With step 10 in 0 to 255, a rising 244 goes to 254, but 245 would reach 255 and so stays
// 245, now falling. A falling 11 goes to 1, while 10 would reach 0 and stays. The function returns
// true only at that lower turn, which completes a cycle.
TEST(PingPongStep, StepsTurnAtTheEndsWithoutPassingThem) {
  const struct {
    int value, falling, step;
    int valueAfter, fallingAfter;
    bool cycle;
  } cases[] = {
      {0, 0, 10, 10, 0, false},   {244, 0, 10, 254, 0, false}, {245, 0, 10, 245, 1, false}, {250, 0, 10, 250, 1, false},
      {100, 1, 10, 90, 1, false}, {11, 1, 10, 1, 1, false},    {10, 1, 10, 10, 0, true},    {5, 1, 10, 5, 0, true},
  };
  for (const auto& c : cases) {
    int value = c.value, falling = c.falling;
    EXPECT_EQ(PingPongStep(value, falling, c.step, 0, 255), c.cycle) << c.value << "," << c.falling;
    EXPECT_EQ(value, c.valueAfter) << c.value << "," << c.falling;
    EXPECT_EQ(falling, c.fallingAfter) << c.value << "," << c.falling;
  }
}

// The cycling carries its level, direction and call count from one call to the next, so each test
// starts from a reset. The teardown also puts back the settings the tests change in the global
// system data.
class CyclePaletteTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCyclePalette(); }
  void TearDown() override {
    ResetCyclePalette();
    g_SystemData.SetDefaults();
  }
};

TEST_F(CyclePaletteTest, FlashColoursFollowTheLevelsUnderDirect3D) {
  GfxModeScope mode({"D3D32Window", 1, 32, 1});
  ASSERT_TRUE(mode.Ok());
  g_SystemData.m_nColourCycleStep = 100;
  // The level each call's entries are built from, and the colour phase of entry 9 then.
  const int level[] = {0, 100, 200, 200, 100, 100, 200, 200, 100, 100};
  // The level steps by 100 after a call's entries are built. From 200 the next step would pass
  // 255, so 200 shows twice while the direction turns; from a falling 100 it would reach 0, so 100
  // shows twice as well. That lower turn ends the cycle and moves the phase on, first seen at call
  // 5 and again at call 9.
  const int phase[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 2};
  const DWORD phaseColour[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
  for (int call = 0; call < 10; ++call) {
    CyclePalette();
    const DWORD v = static_cast<DWORD>(level[call]);
    const DWORD grey = 0xFF000000u | v << 16 | v << 8 | v;
    // Entries 7 and 8 mix one full channel with a quarter of another: level 200 gives 200 and 50.
    // For entry 9, dividing by 255 turns each full channel into 1, so multiplying by the level
    // scales it: green at 200 becomes 0x00FF00 / 255 * 200 = 0x00C800.
    const struct {
      int entry;
      DWORD colour, op;
    } expected[] = {
        {1, grey, D3DTOP_ADD},
        {2, grey, D3DTOP_SUBTRACT},
        {3, 0xFF000000u | v << 16, D3DTOP_ADD},
        {4, 0xFF000000u | v << 8, D3DTOP_ADD},
        {5, 0xFF000000u | v, D3DTOP_ADD},
        {6, 0xFF000000u | v << 16 | v << 8, D3DTOP_ADD},
        {7, 0xFF000000u | v << 16 | v / 4, D3DTOP_ADD},
        {8, 0xFF000000u | (v / 4) << 16 | v, D3DTOP_ADD},
        {9, 0xFF000000u | (phaseColour[phase[call]] / 255 * v), D3DTOP_ADD},
    };
    for (const auto& e : expected) {
      EXPECT_EQ(g_FlashColorTable[e.entry].dwColor, e.colour) << "call " << call << " entry " << e.entry;
      EXPECT_EQ(g_FlashColorTable[e.entry].dwColorOp, e.op) << "call " << call << " entry " << e.entry;
    }
  }
  EXPECT_EQ(g_FlashColorTable[0].dwColor, 0u);
}

TEST_F(CyclePaletteTest, EightBitPaletteTurnsItsGroupsEverySixthCall) {
  GfxModeScope mode({"DD8Full", 0, 8, 0});
  ASSERT_TRUE(mode.Ok());
  // Each entry's red is its own index, so after a turn the red tells which entry the colour came
  // from.
  for (int i = 0; i < 256; ++i) ScreenPal[i] = PALETTEENTRY{BYTE(i), BYTE(255 - i), 0, 0};
  auto red = [](int i) { return static_cast<int>(ScreenPal[i].peRed); };
  g_SystemData.m_bPaletteCycle = 0;
  // Twelve calls are two whole periods of six, so a turn would have shown by now. Being whole
  // periods, they also leave the count below the same whether or not calls with the setting off
  // are counted.
  for (int call = 0; call < 12; ++call) CyclePalette();
  EXPECT_EQ(red(208), 208);
  g_SystemData.m_bPaletteCycle = 1;
  for (int call = 0; call < 5; ++call) CyclePalette();
  EXPECT_EQ(red(208), 208);
  CyclePalette();
  // Each four-entry group turns one entry toward lower indices; nothing else moves.
  const std::vector<std::pair<int, int>> moved = {{207, 207}, {208, 209}, {210, 211}, {211, 208},
                                                  {236, 237}, {239, 236}, {240, 240}};
  // The first entry of a group wraps to its end: 208 to 211 then hold 209, 210, 211, 208. Entries
  // 207 and 240 lie just outside the turning range and must keep their colours.
  for (auto [entry, from] : moved) EXPECT_EQ(red(entry), from) << entry;
  // The turned colours must reach the display palette too, not just the program's own copy.
  for (int i = 208; i < 240; ++i) EXPECT_EQ(lpDDPalette->entries[i].peRed, ScreenPal[i].peRed) << i;
}

// 8-bit DirectDraw with a palette picture whose colour table entry i is (i, 255 - i, 3i) and
// blend tables for some palette numbers.
class HbtPaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BitmapImage img;
    img.nWidth = 16;
    img.nHeight = 24;
    img.nBitCount = 8;
    for (DWORD i = 0; i < 256; ++i) img.vecPalette.push_back(i << 16 | (255 - i) << 8 | ((i * 3) & 0xFF));
    // The picture has 384 dots but an index is one byte, so the last eight rows repeat indices 0
    // to 127. The mask below gives the dots' true colours the same wrap.
    for (int p = 0; p < 16 * 24; ++p) {
      img.vecIndex.push_back(BYTE(p));
      img.vecPixel.push_back(0xFF000000u | img.vecPalette[static_cast<std::size_t>(p & 0xFF)]);
    }
    std::vector<BYTE> bytes;
    ASSERT_TRUE(WriteBmp(img, 8, false, bytes));
    ScratchDir::Write("bmp/plt/Palette.bmp", std::string(bytes.begin(), bytes.end()));
    // Only these four variants get a blend table. The failure test relies on number 5 having none.
    for (int n : {0, 11, 12, 23}) ScratchDir::Write("bmp/hbt/hbt" + Two(n) + ".dat", BlendFile(n));
    ASSERT_TRUE(ReportOpen("Report_Game.txt"));
  }

  static std::string Two(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }
  // One byte for each pair of 256 colours, 65536 in all. The number shifts every byte, so the
  // loaded table shows which file it came from: file 12 begins 12, 19, 26, file 0 begins 0, 7, 14.
  static std::string BlendFile(int n) {
    std::string bytes(65536, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 7 + static_cast<std::size_t>(n)) & 0xFF);
    return bytes;
  }
  // The red of BasePal entry i: its colour-table index in the picture.
  static int From(int i) { return BasePal[i].peRed; }

  ScratchDir dir_;
  // Must stay declared before answered_, which holds a reference to it: members are built in this
  // order and destroyed in reverse.
  std::vector<std::string> boxes_;
  ShownBoxes answered_{boxes_};
};

TEST_F(HbtPaletteTest, VariantsTurnOrCopyTheColourGroups) {
  GfxModeScope mode({"DD8Full", 0, 8, 0});
  ASSERT_TRUE(mode.Ok());
  // Variant 11 turns the 192 entries by 11 groups of 16, that is 176: entry 16 takes 16 + 176 =
  // 192, and entry 32 wraps round to 16. Variants 12 and 23 instead repeat a single group
  // throughout: entry 40 is 8 into its group, so it takes 24 from the first group or 200 from the
  // last.
  const struct {
    int n;
    int (*source)(int entry);  // the table entry that entry 16..207 must hold
  } cases[] = {
      {0, [](int e) { return e; }},
      {11, [](int e) { return 16 + (e - 16 + 176) % 192; }},
      {12, [](int e) { return 16 + (e - 16) % 16; }},
      {23, [](int e) { return 192 + (e - 16) % 16; }},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(LoadHbtPalette(c.n)) << c.n;
    for (int e = 0; e < 256; ++e) {
      // Entries below 16 and above 207 belong to no turning group and keep their own colour in
      // every variant.
      const int source = e >= 16 && e <= 207 ? c.source(e) : e;
      ASSERT_EQ(From(e), source) << c.n << " entry " << e;
      ASSERT_EQ(BasePal[e].peGreen, 255 - source) << c.n << " entry " << e;
      ASSERT_EQ(ScreenPal[e].peRed, BasePal[e].peRed) << c.n << " entry " << e;
    }
    for (int e = 0; e < 255; ++e) ASSERT_EQ(lpDDPalette->entries[e].peRed, ScreenPal[e].peRed) << c.n << " " << e;
    const std::string blend = BlendFile(c.n);
    // The cast matters where char is signed: a byte of 0xFF would otherwise compare as -1 against
    // 255.
    EXPECT_TRUE(std::equal(blend.begin(), blend.end(), BlendTable, [](char a, BYTE b) { return BYTE(a) == b; })) << c.n;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(HbtPaletteTest, MissingFilesAndUnknownNumbersFail) {
  GfxModeScope mode({"DD8Full", 0, 8, 0});
  ASSERT_TRUE(mode.Ok());
  ASSERT_TRUE(LoadHbtPalette(12));
  EXPECT_FALSE(LoadHbtPalette(5));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "bmp\\hbt\\hbt05.dat の読み込みに失敗！" + ReasonLine(ENOENT));
  EXPECT_EQ(From(16), 16);  // the palette of 12 stays
  // The valid numbers are 0 to 23, and these two lie just outside. They fail without a message
  // box, as the unchanged box count at the end confirms.
  EXPECT_FALSE(LoadHbtPalette(24));
  EXPECT_FALSE(LoadHbtPalette(-1));
  // The blend table of 11 is still there, so the palette picture alone makes this load fail. That
  // failure goes to the run log, not to a box.
  std::remove("bmp/plt/Palette.bmp");
  EXPECT_FALSE(LoadHbtPalette(11));
  EXPECT_NE(ScratchDir::Read("Report_Game.txt").find("DDLoadPaletteFromFile失敗"), std::string::npos);
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(HbtPaletteTest, OtherModesNeedNoFiles) {
  // The file of the very variant asked for is removed, so success shows that these modes do not
  // need it.
  std::remove("bmp/hbt/hbt11.dat");
  for (const GfxMode& m : {GfxMode{"D3D32Window", 1, 32, 1}, GfxMode{"DD32Full", 0, 32, 0}}) {
    GfxModeScope mode(m);
    ASSERT_TRUE(mode.Ok()) << m.name;
    EXPECT_TRUE(LoadHbtPalette(11)) << m.name;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST(LoadingImage, ShownOnlyWhenItsSlotIsLoaded) {
  for (const GfxMode& m : {GfxMode{"D3D32Window", 1, 32, 1}, GfxMode{"DD32Window", 0, 32, 1}}) {
    GfxModeScope mode(m);
    ASSERT_TRUE(mode.Ok()) << m.name;
    // The table is just long enough for the loading picture's slot to be its last entry, and it
    // starts with no surface loaded.
    std::vector<DDSURFACEDATA> table(LOADING_IMAGE_SLOT + 1);
    const DDSURFACETABLE saved = lpSDTable;
    lpSDTable.lpSD = table.data();
    lpSDTable.nCount = static_cast<int>(table.size());
    // A known fill: if it is still there after the first call, nothing was drawn from the empty
    // slot.
    DDFillSurface(&BackBuffer, 7);
    ShowLoadingImage();
    EXPECT_EQ(PixelAt(&BackBuffer, 320, 240), ScreenValue(7)) << m.name;
    ASSERT_TRUE(DDCreateSurface(&table[LOADING_IMAGE_SLOT], 640, 480, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DDFillSurface(&table[LOADING_IMAGE_SLOT], 9);
    ShowLoadingImage();
    // Opposite corners are checked, so the picture must reach across the whole 640 by 480 screen.
    EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), ScreenValue(9)) << m.name;
    EXPECT_EQ(PixelAt(&BackBuffer, 639, 479), ScreenValue(9)) << m.name;
    DDReleaseSurface(&table[LOADING_IMAGE_SLOT]);
    // The global table points into the local vector, so it is put back before the vector goes at
    // the end of this pass.
    lpSDTable = saved;
  }
}

}  // namespace

// The fixed surface table and the font table start-up hands to the graphics library.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "gfx/pictures/FixedSurfaces.h"
#include "platform/Sjis.h"

namespace {

// Checks the link table as data first, then the pointers that LinkSharedSurfaces derives from it.
TEST(FixedSurfaces, SharedSlotsDrawFromAnUnsharedSlotOfTheSameFile) {
  std::set<int> shared;
  for (const SharedSurfaceLink& link : g_SharedSurfaceLinks) {
    SCOPED_TRACE(testing::Message() << link.nShared << " -> " << link.nSource);
    ASSERT_TRUE(link.nShared >= 0 && link.nShared < SURFACE_TABLE_SIZE);
    // A source has a lower slot than the one sharing it, so a walk up the table meets the source
    // first.
    ASSERT_TRUE(link.nSource >= 0 && link.nSource < link.nShared);
    EXPECT_STREQ(g_SurfaceInfoTable[link.nShared].szFile, g_SurfaceInfoTable[link.nSource].szFile);
    EXPECT_TRUE(shared.insert(link.nShared).second);  // one source each
  }
  // Needs the complete set, hence a second loop: a source that was itself shared would form a
  // chain.
  for (const SharedSurfaceLink& link : g_SharedSurfaceLinks) EXPECT_EQ(shared.count(link.nSource), 0u);
  // A system-memory copy of every character sheet, shot and item: what the hit masks read.
  for (int slot : {3, 22, 23, 24, 37, 38, 39, 41, 44, 69}) EXPECT_EQ(shared.count(slot), 1u) << slot;

  LinkSharedSurfaces();
  for (int slot = 0; slot < SURFACE_TABLE_SIZE; ++slot) {
    const DDSURFACEDATA* source = g_SurfaceInfoTable[slot].lpShareSD;
    // Slots outside the link table must keep a null pointer after linking.
    if (!shared.count(slot)) {
      EXPECT_EQ(source, nullptr) << slot;
      continue;
    }
    ASSERT_NE(source, nullptr) << slot;
    // The distance from the start of g_SurfaceTable is the source's slot, which also indexes the
    // info table because both tables use the same slot numbers.
    EXPECT_STREQ(g_SurfaceInfoTable[source - g_SurfaceTable].szFile, g_SurfaceInfoTable[slot].szFile) << slot;
  }
  // The table is global, so the links are cleared again for tests that run later in the same
  // process.
  for (DDSURFACEINFO& row : g_SurfaceInfoTable) row.lpShareSD = nullptr;
}

// Samples rows by slot number, so inserting or moving a row in the table means updating the slots
// here.
TEST(FixedSurfaces, RowsDescribeTheGamePictures) {
  struct Case {
    int slot;
    const char* file;  // UTF-8
    int colourKey, memType, optional, mirrorW, emptyW, emptyH;
  } cases[] = {
      {0, "bmp\\plt\\Palette.bmp", 0, 1, 0, 0, 0, 0},
      {5, "bmp\\Character1.bmp", 1, 0, 0, 32, 0, 0},
      {6, "bmp\\Character2.bmp", 1, 0, 1, 0, 0, 0},
      {19, "bmp\\Character8.bmp", 1, 0, 1, 32, 0, 0},
      {21, "bmp\\Shot.bmp", 1, 0, 0, 16, 0, 0},
      {36, "bmp\\Character8.bmp", 1, 1, 1, 0, 0, 0},
      {37, "bmp\\Character8.bmp", 1, 1, 1, 32, 0, 0},
      {39, "bmp\\Shot.bmp", 1, 1, 0, 16, 0, 0},
      {SURFACE_LOADING, "bmp\\Loading.bmp", 1, 0, 1, 0, 0, 0},
      {48, "bmp\\Title.bmp", 0, 0, 0, 0, 0, 0},
      {55, "bmp\\WorldBack.bmp", 0, 1, 1, 0, 0, 0},
      {56, "背景その1.bmp", 1, 0, 1, 0, 0, 0},
      {63, "背景その8.bmp", 1, 0, 1, 0, 0, 0},
      {64, "E", 1, 1, 0, 0, 256, 960},
      {67, "E", 0, 1, 0, 0, 640, 480},
      {70, "E", 1, 0, 0, 0, 1024, 1024},
  };
  for (const Case& c : cases) {
    const DDSURFACEINFO& row = g_SurfaceInfoTable[c.slot];
    SCOPED_TRACE(c.slot);
    // The table's names are Shift-JIS and the expected ones UTF-8, so they are converted before
    // the comparison.
    EXPECT_EQ(plat::SjisToUtf8(row.szFile), c.file);
    EXPECT_EQ(row.bColorKey, c.colourKey);
    EXPECT_EQ(row.nMemType, c.memType);
    EXPECT_EQ(row.bOptional, c.optional);
    EXPECT_EQ(row.nMirrorW, c.mirrorW);
    EXPECT_EQ(row.nEmptyW, c.emptyW);
    EXPECT_EQ(row.nEmptyH, c.emptyH);
  }
  // MemType is a field apart from nMemType: slot 70 has 0 in nMemType above and still names its
  // own kind of memory here.
  EXPECT_EQ(g_SurfaceInfoTable[70].MemType, DTMEMORYTYPE_VIDEO_NORT);
  EXPECT_EQ(g_SurfaceInfoTable[71].MemType, DTMEMORYTYPE_SYSTEM);
  int empty = 0;
  // Each comparison adds 0 or 1, so adding or removing a row named E changes the count of 8.
  for (const DDSURFACEINFO& row : g_SurfaceInfoTable) empty += std::strcmp(row.szFile, "E") == 0;
  EXPECT_EQ(empty, 8);
}

TEST(FixedSurfaces, FontRowsUseTheWindowAndSymbolPictures) {
  // Indexed by font row: FONT_TABLE_SIZE must not exceed three unless these lists grow with it.
  const int heights[] = {9, 16, 30}, pitches[] = {10, 16, 32}, caches[] = {2, 2, 0};
  for (int i = 0; i < FONT_TABLE_SIZE; ++i) {
    const FONTTABLEROW& row = g_FontTable[i];
    EXPECT_EQ(row.nHeight, heights[i]);
    EXPECT_EQ(row.nCharPitch, pitches[i]);
    // The line height equals the character pitch, so the row of height 9 advances by 10 both ways.
    EXPECT_EQ(row.nLineHeight, pitches[i]);
    EXPECT_EQ(row.nCacheMode, caches[i]);
    // Looks the picture up through the stored index and compares its file, so slots may move as
    // long as the font rows follow.
    EXPECT_STREQ(g_SurfaceInfoTable[row.nWindowIndex].szFile, "bmp\\Window.bmp");
    EXPECT_STREQ(g_SurfaceInfoTable[row.nIconIndex].szFile, "bmp\\Symbol.bmp");
    // Uses the font's row number too, so the number sheet table needs a row for each font.
    EXPECT_EQ(g_NumberSheetInfoTable[i].bColorKey, 1);
  }
}

}  // namespace

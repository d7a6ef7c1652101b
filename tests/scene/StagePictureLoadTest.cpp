// The play scene's picture families: dedicated bitmaps and swords four surfaces per entry, effects two, in order, the twins sharing the first surface's texture under Direct3D, a missing picture logged and left empty while loading goes on, all released again; and the background rows named after the stage's layers.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/records/Database.h"
#include "data/stage/StageData.h"
#include "gfx/GfxMode.h"
#include "gfx/device/Device.h"
#include "gfx/pictures/BitmapWrite.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "scene/play/StagePictureLoad.h"
#include "shell/Report.h"
#include "stage/draw/StagePictures.h"
#include "support/ScratchDir.h"

namespace {

// The pixels are all one colour because the tests tell pictures apart by their width. A failed
// ASSERT leaves only this helper, not the calling test. Paths are written with slashes here, while
// the database entries name the same files with backslashes.
void WritePicture(const std::string& path, int w, int h) {
  BitmapImage img;
  img.nWidth = w;
  img.nHeight = h;
  img.nBitCount = 24;
  img.vecPixel.assign(static_cast<std::size_t>(w * h), 0xFF336699u);
  std::vector<BYTE> bytes;
  ASSERT_TRUE(WriteBmp(img, 24, false, bytes));
  ScratchDir::Write(path, std::string(bytes.begin(), bytes.end()));
}

cSwordTypeData SwordType(const char* left, const char* right) {
  cSwordTypeData type;
  type.m_strLeftFile = left;
  type.m_strRightFile = right;
  return type;
}

// How often a line is in the run log.
std::size_t LogCount(const std::string& line) {
  // The log is read afresh on each call. The tests need the number of lines and not just their
  // presence, since a missing file is reported once for each surface that wanted it.
  const std::string log = ScratchDir::Read("Report_Game.txt");
  std::size_t count = 0;
  for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
  return count;
}

class StagePictureLoad : public ::testing::TestWithParam<GfxMode> {
 protected:
  void SetUp() override {
    // The three lists belong to the global database, which later tests share, so they are copied
    // here and put back in TearDown.
    m_SavedBmp = g_Database.m_vecBmpCharaExc;
    m_SavedSwords = g_Database.m_vecSwordType;
    m_SavedEffects = g_Database.m_vecEffect;
    ASSERT_TRUE(ReportOpen("Report_Game.txt"));
    m_Mode = std::make_unique<GfxModeScope>(GetParam());
    ASSERT_TRUE(m_Mode->Ok());
  }
  void TearDown() override {
    // Surfaces are released while the graphics mode that made them still stands; only then is the
    // mode ended.
    ReleaseStagePictures(m_Pictures);
    m_Mode.reset();
    g_Database.m_vecBmpCharaExc = m_SavedBmp;
    g_Database.m_vecSwordType = m_SavedSwords;
    g_Database.m_vecEffect = m_SavedEffects;
  }
  ScratchDir m_Dir;
  cStagePictures m_Pictures;
  std::unique_ptr<GfxModeScope> m_Mode;
  std::vector<cBmpCharaExcData> m_SavedBmp;
  std::vector<cSwordTypeData> m_SavedSwords;
  std::vector<cEffectData> m_SavedEffects;
};

// Each type takes four surfaces in the order left, right, left twin, right twin, so type 0 has 0
// to 3 and type 1 has 4 to 7.
TEST_P(StagePictureLoad, EachSwordTypeGivesItsTwoPicturesAndTheirTwinsAndAMissingOneIsLogged) {
  WritePicture("bmp/sword/Left.bmp", 48, 16);
  WritePicture("bmp/sword/Right.bmp", 32, 24);
  g_Database.m_vecSwordType = {SwordType("bmp\\sword\\Left.bmp", "bmp\\sword\\Right.bmp"),
                               SwordType("bmp\\sword\\None.bmp", "bmp\\sword\\Right.bmp")};
  LoadSwordPictures(m_Pictures);
  ASSERT_EQ(m_Pictures.m_Sword.m_vecSurface.size(), 8u);
  ASSERT_EQ(m_Pictures.m_Sword.m_vecInfo.size(), 8u);
  // Type 1 has no left file, so surfaces 4 and 6 stay empty with width 0. Its right picture still
  // loads into 5 and 7, which keeps the index arithmetic valid for the types that follow.
  const int widths[] = {48, 32, 48, 32, 0, 32, 0, 32};
  const bool direct3D = lpDTCon != nullptr;
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m_Pictures.m_Sword.m_vecSurface[i].nWidth, widths[i]);
    EXPECT_EQ(m_Pictures.m_Sword.m_vecInfo[i].nMemType, i % 4 < 2 ? 0 : 1);
    EXPECT_EQ(m_Pictures.m_Sword.m_vecInfo[i].bColorKey, 1);
    // A twin refers to the surface two places before it: 2 to 0, 7 to 5, and 6 to 4 even though 4
    // is empty. These are addresses of vector elements, so the surface list must not reallocate
    // once they are set.
    const DDSURFACEDATA* shared = direct3D && i % 4 >= 2 ? &m_Pictures.m_Sword.m_vecSurface[i - 2] : nullptr;
    EXPECT_EQ(m_Pictures.m_Sword.m_vecSurface[i].lpShareSD, shared);
    EXPECT_EQ(m_Pictures.m_Sword.m_vecInfo[i].lpShareSD, shared);
  }
  // Two lines for one missing file: one for the picture and one for its twin. This holds in both
  // graphics modes.
  EXPECT_EQ(LogCount("ソード bmp\\sword\\None.bmp 読み込み失敗！"), 2u);
  EXPECT_EQ(LogCount("Right.bmp 読み込み失敗"), 0u);

  // Loading again starts afresh; releasing empties both lists.
  g_Database.m_vecSwordType.resize(1);
  // With one type left the second load gives 4 surfaces. Appending to the 8 already there would
  // give 12.
  LoadSwordPictures(m_Pictures);
  EXPECT_EQ(m_Pictures.m_Sword.m_vecSurface.size(), 4u);
  ReleaseStagePictures(m_Pictures);
  EXPECT_TRUE(m_Pictures.m_Sword.m_vecSurface.empty());
  EXPECT_TRUE(m_Pictures.m_Sword.m_vecInfo.empty());
}

TEST_P(StagePictureLoad, DedicatedBitmapsFromEntryOneGiveTheirPictureMirroredAndTheTwins) {
  WritePicture("bmp/own/A.bmp", 128, 32);
  WritePicture("bmp/own/B.bmp", 64, 16);
  g_Database.m_vecBmpCharaExc.assign(5, cBmpCharaExcData());
  // The mirror width is 32 times the entry's scale, held to 1 to 16, when the entry has wide
  // cells, and plain 32 when it has not. So scale 2 gives 64, 40 is held to 16 and gives 512, -3
  // becomes 1 and gives 32, and the 3 of the first entry is ignored.
  const struct {
    const char* file;
    int wide, cellWidth, mirrorW;
  } entries[] = {
      {"bmp\\own\\A.bmp", 0, 3, 32},    // 32-pixel cells
      {"bmp\\own\\B.bmp", 1, 2, 64},    // cells of the entry's scale
      {"bmp\\own\\A.bmp", 1, 40, 512},  // a scale beyond 16 is held to it
      {"bmp\\own\\B.bmp", 1, -3, 32},   // and below 1 to 1
  };
  for (std::size_t n = 1; n <= 4; ++n) {
    cBmpCharaExcData& entry = g_Database.m_vecBmpCharaExc[n];
    entry.m_strFile = entries[n - 1].file;
    entry.m_bWideCells = entries[n - 1].wide;
    entry.m_nCellWidth = entries[n - 1].cellWidth;
  }
  // This file was never written. If entry 0 were loaded, there would be 20 surfaces and failure
  // lines in the log.
  g_Database.m_vecBmpCharaExc[0].m_strFile = "bmp\\own\\Zero.bmp";
  LoadBmpExcPictures(m_Pictures);
  ASSERT_EQ(m_Pictures.m_BmpExc.m_vecSurface.size(), 16u) << "entry 0 has none";
  ASSERT_EQ(m_Pictures.m_BmpExc.m_vecInfo.size(), 16u);
  const bool direct3D = lpDTCon != nullptr;
  for (std::size_t i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    const auto& want = entries[i / 4];
    const std::size_t k = i % 4;
    EXPECT_STREQ(m_Pictures.m_BmpExc.m_vecInfo[i].szFile, want.file);
    EXPECT_EQ(m_Pictures.m_BmpExc.m_vecInfo[i].nMemType, k < 2 ? 0 : 1);
    // Within an entry's four surfaces the odd ones are mirrored: picture, mirrored picture, then
    // the twins of both. The memory type splits them differently, the first two against the last
    // two.
    EXPECT_EQ(m_Pictures.m_BmpExc.m_vecInfo[i].nMirrorW, k % 2 == 1 ? want.mirrorW : 0);
    // Unlike the swords, all three followers refer to the entry's first surface, the mirrored one
    // included: surface 7 (k = 3) refers to 4.
    const DDSURFACEDATA* shared = direct3D && k > 0 ? &m_Pictures.m_BmpExc.m_vecSurface[i - k] : nullptr;
    EXPECT_EQ(m_Pictures.m_BmpExc.m_vecInfo[i].lpShareSD, shared);
    // Mirroring does not change the surface's width. The entries alternate between A at 128 and B
    // at 64.
    EXPECT_EQ(m_Pictures.m_BmpExc.m_vecSurface[i].nWidth, i / 4 % 2 == 0 ? 128 : 64);
  }
  EXPECT_EQ(LogCount("読み込み失敗"), 0u);
}

TEST_P(StagePictureLoad, AMissingEffectPictureIsLoggedAndTheOtherEntriesStillLoad) {
  WritePicture("bmp/effect/Spark.bmp", 96, 32);
  g_Database.m_vecEffect.assign(4, cEffectData());
  g_Database.m_vecEffect[1].m_strFile = "bmp\\effect\\Spark.bmp";
  g_Database.m_vecEffect[2].m_strFile = "bmp\\effect\\Gone.bmp";
  g_Database.m_vecEffect[3].m_strFile = "bmp\\effect\\Spark.bmp";
  g_Database.m_vecBmpCharaExc.assign(2, cBmpCharaExcData());
  g_Database.m_vecBmpCharaExc[1].m_strFile = "bmp\\own\\Gone.bmp";
  // Both families load one after the other, each with a missing file, to show that a failure in
  // one stops neither its own remaining entries nor the next family.
  LoadEffectPictures(m_Pictures);
  LoadBmpExcPictures(m_Pictures);
  // Entry 0 is passed over here too, so three entries of two surfaces each make 6.
  ASSERT_EQ(m_Pictures.m_Effect.m_vecSurface.size(), 6u);
  const int widths[] = {96, 96, 0, 0, 96, 96};
  const bool direct3D = lpDTCon != nullptr;
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m_Pictures.m_Effect.m_vecSurface[i].nWidth, widths[i]);
    // Effects come in pairs of picture and twin, so the odd index is the twin and refers to the
    // surface just before it.
    EXPECT_EQ(m_Pictures.m_Effect.m_vecInfo[i].nMemType, static_cast<int>(i % 2));
    EXPECT_EQ(m_Pictures.m_Effect.m_vecInfo[i].lpShareSD,
              direct3D && i % 2 ? &m_Pictures.m_Effect.m_vecSurface[i - 1] : nullptr);
  }
  EXPECT_EQ(LogCount("エフェクト bmp\\effect\\Gone.bmp 読み込み失敗！"), 2u);
  EXPECT_EQ(LogCount("Spark.bmp 読み込み失敗"), 0u);
  // Four lines, since each of the entry's four surfaces reports the file, mirrored ones and twins
  // alike.
  EXPECT_EQ(LogCount("専用bmp bmp\\own\\Gone.bmp 読み込み失敗！"), 4u);
  ASSERT_EQ(m_Pictures.m_BmpExc.m_vecSurface.size(), 4u) << "empty surfaces stand in";

  ReleaseStagePictures(m_Pictures);
  EXPECT_TRUE(m_Pictures.m_Effect.m_vecSurface.empty());
  EXPECT_TRUE(m_Pictures.m_Effect.m_vecInfo.empty());
  EXPECT_TRUE(m_Pictures.m_BmpExc.m_vecSurface.empty());
  EXPECT_TRUE(m_Pictures.m_BmpExc.m_vecInfo.empty());
}

TEST(StageBackgroundRows, ThePictureLayersNameTheirRowsAndTheOthersLeaveThemEmpty) {
  // The rows are in a global table, which is copied whole and put back at the end. The checks in
  // between are EXPECT and not ASSERT, so a failure cannot skip the restoring line.
  const std::array<DDSURFACEINFO, SURFACE_TABLE_SIZE> saved = g_SurfaceInfoTable;
  cStageData stage;
  stage.m_vecBackground.assign(3, cBackgroundData());
  stage.m_vecBackground[0].m_bFill = 1;
  // The fill layer gets a file name as well, to show that its row stays empty because of its kind
  // and not for want of a name.
  stage.m_vecBackground[0].m_strPicture = "bmp\\back\\fill.bmp";
  stage.m_vecBackground[1].m_strPicture = "bmp\\back\\sky.bmp";
  stage.m_vecBackground[2].m_bShow = 0;  // hidden now, shown later by a command
  stage.m_vecBackground[2].m_strPicture = "bmp\\back\\hill.bmp";
  // A name left by an earlier stage in the last of the eight layer rows, 56 to 63. Three layers do
  // not reach it, so it has to be cleared and not merely skipped.
  std::snprintf(g_SurfaceInfoTable[63].szFile, sizeof g_SurfaceInfoTable[63].szFile, "%s", "old.bmp");
  NameBackgroundRows(stage);
  // Layer i keeps row 56 + i whatever its kind: the fill layer leaves row 56 empty and does not
  // move the sky up from 57.
  const char* want[] = {"", "bmp\\back\\sky.bmp", "bmp\\back\\hill.bmp", "", "", "", "", ""};
  for (int i = 0; i < 8; ++i) EXPECT_STREQ(g_SurfaceInfoTable[static_cast<std::size_t>(56 + i)].szFile, want[i]) << i;
  EXPECT_EQ(g_SurfaceInfoTable[63].bOptional, 1) << "a missing picture stays optional";
  EXPECT_STREQ(g_SurfaceInfoTable[55].szFile, saved[55].szFile) << "no other row";
  EXPECT_STREQ(g_SurfaceInfoTable[64].szFile, saved[64].szFile);
  g_SurfaceInfoTable = saved;
}

// The sharing of surfaces differs between the two modes, so each TEST_P of the fixture runs once
// with Direct3D and once without.
INSTANTIATE_TEST_SUITE_P(Modes, StagePictureLoad,
                         ::testing::Values(GfxMode{"D3D32Window", 1, 32, 1}, GfxMode{"DD32Window", 0, 32, 1}),
                         ModeName);

}  // namespace

// The sword pictures of the play scene: four surfaces per sword type in order, the twins sharing the texture under Direct3D, a missing picture logged and left empty, all released again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Database.h"
#include "gfx/BitmapWrite.h"
#include "gfx/Device.h"
#include "gfx/GfxMode.h"
#include "scene/SwordLoad.h"
#include "shell/Report.h"
#include "stage/SwordPictures.h"
#include "support/ScratchDir.h"

namespace {

// Writes a 24-bit BMP filled with one colour, so that two pictures differ by nothing but their
// size. The ASSERT_TRUE here leaves this helper alone; the calling test goes on, and a failed
// write shows up there as a missing picture.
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

class SwordLoad : public ::testing::TestWithParam<GfxMode> {
 protected:
  // The sword types are saved before anything can fail, because TearDown also runs after a failed
  // SetUp and puts m_Saved back into the global database. The report is opened before any loading,
  // since the test reads its lines afterwards.
  void SetUp() override {
    m_Saved = g_Database.m_vecSwordType;
    ASSERT_TRUE(ReportOpen("Report_Game.txt"));
    m_Mode = std::make_unique<GfxModeScope>(GetParam());
    ASSERT_TRUE(m_Mode->Ok());
  }
  void TearDown() override {
    // The surfaces go first, while the graphics mode they were created in is still up; ending the
    // mode comes after that.
    ReleaseSwordPictures();
    m_Mode.reset();
    g_Database.m_vecSwordType = m_Saved;
  }
  ScratchDir m_Dir;
  std::unique_ptr<GfxModeScope> m_Mode;
  std::vector<cSwordTypeData> m_Saved;
};

TEST_P(SwordLoad, EachSwordTypeGivesItsTwoPicturesAndTheirTwinsAndAMissingOneIsLogged) {
  WritePicture("bmp/sword/Left.bmp", 48, 16);
  WritePicture("bmp/sword/Right.bmp", 32, 24);
  // The second type mixes a missing left picture with a right one that exists, so one failure must
  // not stop the pictures after it.
  g_Database.m_vecSwordType = {SwordType("bmp\\sword\\Left.bmp", "bmp\\sword\\Right.bmp"),
                               SwordType("bmp\\sword\\None.bmp", "bmp\\sword\\Right.bmp")};
  LoadSwordPictures();
  ASSERT_EQ(g_vecSwordSurface.size(), 8u);
  ASSERT_EQ(g_vecSwordInfo.size(), 8u);
  // Index i splits into sword type i / 4 and place i % 4: left, right, then the twins of both. The
  // missing left picture of type 1 therefore leaves width 0 at 4 and at its twin 6, while 5 and 7
  // still get 32.
  const int widths[] = {48, 32, 48, 32, 0, 32, 0, 32};
  const bool direct3D = lpDTCon != nullptr;
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g_vecSwordSurface[i].nWidth, widths[i]);
    EXPECT_EQ(g_vecSwordInfo[i].nMemType, i % 4 < 2 ? 0 : 1);
    EXPECT_EQ(g_vecSwordInfo[i].bColorKey, 1);
    // A twin points two entries back, for example 7 to 5, and 6 to 4 even though 4 is empty. The
    // addresses are those of the list's final elements, so the list must not move its storage once
    // a twin has been linked.
    const DDSURFACEDATA* shared = direct3D && i % 4 >= 2 ? &g_vecSwordSurface[i - 2] : nullptr;
    EXPECT_EQ(g_vecSwordSurface[i].lpShareSD, shared);
    EXPECT_EQ(g_vecSwordInfo[i].lpShareSD, shared);
  }
  const std::string log = ScratchDir::Read("Report_Game.txt");
  const std::string line = "ソード bmp\\sword\\None.bmp 読み込み失敗！";
  std::size_t count = 0;
  // Two lines are expected in both modes: the missing file is reported for the picture and again
  // for its twin, shared texture or not.
  for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
  EXPECT_EQ(count, 2u) << log;
  EXPECT_EQ(log.find("Right.bmp 読み込み失敗"), std::string::npos) << log;

  // Loading again starts afresh; releasing empties both lists.
  g_Database.m_vecSwordType.resize(1);
  LoadSwordPictures();
  // Four and not twelve: a second load replaces the eight earlier entries instead of adding to
  // them.
  EXPECT_EQ(g_vecSwordSurface.size(), 4u);
  ReleaseSwordPictures();
  EXPECT_TRUE(g_vecSwordSurface.empty());
  EXPECT_TRUE(g_vecSwordInfo.empty());
}

// One mode with a Direct3D device and one without, so both outcomes of the sharing check are run.
INSTANTIATE_TEST_SUITE_P(Modes, SwordLoad,
                         ::testing::Values(GfxMode{"D3D32Window", 1, 32, 1}, GfxMode{"DD32Window", 0, 32, 1}),
                         ModeName);

}  // namespace

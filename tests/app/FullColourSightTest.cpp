// The sight mask of a full-colour game, under Direct3D and DirectDraw at 32 bits: the sample played as a full-colour game whose palette's colour 0 is not its transparent colour, the hero's sight a circle; the hole shows the stage as it is drawn without the mask, the mask covers the rest, and a golden crop keeps the whole picture around the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "gfx/device/Device.h"
#include "scene/play/StageScene.h"
#include "stage/draw/SightMask.h"
#include "stage/objects/chara/Player.h"
#include "support/GoldenCrop.h"
#include "support/StageRun.h"

namespace fullcoloursight {
namespace {

using namespace golden;

constexpr int kSightHbl = 5;  // half blocks of 16 dots
constexpr int kRadius = kSightHbl * 16;
constexpr int kRing = 16;  // of the mask around the hole, in the checks and the crop
constexpr int kMaskColour = 16;
constexpr const char* kPalettePicture = "bmp/plt/Palette.bmp";
// The sample's pictures are keyed by magenta; the palette's colour 0 becomes a dark blue.
constexpr std::uint8_t kColour0[4] = {0x60, 0x20, 0x20, 0};  // blue, green, red, reserved

// The colour table's first entry of an 8-bit BMP rewritten.
bool RepaintColour0(const std::filesystem::path& path) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  char header[30] = {};
  if (!file.read(header, sizeof header)) return false;
  const auto headerSize =
      static_cast<std::uint32_t>(static_cast<std::uint8_t>(header[14]) | static_cast<std::uint8_t>(header[15]) << 8);
  if (header[28] != 8) return false;
  file.seekp(14 + headerSize);
  return static_cast<bool>(file.write(reinterpret_cast<const char*>(kColour0), sizeof kColour0));
}

void PrepareGame(int direct3D) {
  WriteWindowSystemIni(direct3D);
  // Saving the system data checks its music slots against the music records.
  if (!g_Database.LoadFiles()) return;
  cSystemData system;
  if (!system.LoadFromFile(g_PathTable[PATH_SYSTEM])) return;
  system.m_bFullColour = 1;
  system.m_byTransR = 255;
  system.m_byTransG = 0;
  system.m_byTransB = 255;
  if (!system.SaveToFile(g_PathTable[PATH_SYSTEM])) return;
  if (!RepaintColour0(kPalettePicture)) return;
  ChangeStage([](cStageData& stage) {
    const int hero = stage.FindHeroIndex();
    if (hero < 0) return;
    cCharaData& definition = stage.m_vecChara[static_cast<std::size_t>(hero)];
    definition.m_cSightShape = SIGHT_CIRCLE;
    definition.m_cSightRange = kSightHbl;
  });
}

class FullColourSight : public ::testing::TestWithParam<golden::Mode> {
 protected:
  void SetUp() override {
    const int direct3D = GetParam().direct3D;
    run = std::make_unique<StageRun>(StageRun::Options{.prepare = [direct3D] { PrepareGame(direct3D); }});
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
    ASSERT_EQ(lpDTCon != nullptr, direct3D != 0);
    ASSERT_EQ(g_SystemData.m_bFullColour, 1);
    ASSERT_EQ(run->Hero().m_CharaData.m_cSightShape, SIGHT_CIRCLE);
    ASSERT_EQ(run->Hero().m_nSight, kRadius);
  }
  std::unique_ptr<StageRun> run;
};

TEST_P(FullColourSight, TheHoleShowsTheStageAndTheMaskTheRest) {
  run->Frames(2);
  const std::vector<std::uint32_t> masked = run->FramePixels();
  // The same frame drawn without the mask.
  cPlayer& hero = run->Hero();
  hero.m_CharaData.m_cSightShape = SIGHT_ALL;
  run->DrawAgain();
  const std::vector<std::uint32_t> open = run->FramePixels();
  hero.m_CharaData.m_cSightShape = SIGHT_CIRCLE;
  ASSERT_EQ(masked.size(), open.size());

  const int cx = hero.CellCentreX(), cy = hero.CellCentreY();
  const std::uint32_t mask = StageRun::PaletteColour(kMaskColour);
  ASSERT_NE(StageRun::PaletteColour(0), 0xFF00FFu) << "colour 0 is not the transparent colour";
  // The crop: the hole and a ring of the mask around it.
  const int left = std::max(cx - kRadius - kRing, 0), top = std::max(cy - kRadius - kRing, 0);
  const Box box{left, top, std::min(cx + kRadius + kRing, kScreenW) - left,
                std::min(cy + kRadius + kRing, kScreenH) - top};
  int inside = 0, ring = 0, wrongInside = 0, wrongRing = 0;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) {
      const auto at = static_cast<std::size_t>(y * kScreenW + x);
      const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (d2 < (kRadius - 2) * (kRadius - 2)) {
        ++inside;
        wrongInside += masked[at] != open[at];
      } else if (d2 > (kRadius + 2) * (kRadius + 2) && d2 < (kRadius + kRing) * (kRadius + kRing)) {
        ++ring;
        wrongRing += masked[at] != mask;
      }
    }
  EXPECT_GT(inside, 3 * (kRadius - 2) * (kRadius - 2)) << "the hole lies on the screen";
  EXPECT_GT(ring, 0);
  EXPECT_EQ(wrongInside, 0) << "the stage through the hole";
  EXPECT_EQ(wrongRing, 0) << "the mask around it";

  FrameCheck frame(ScreenImage(masked));
  const GoldenCrop crop{"sight_full_colour", box, {}, {}};
  EXPECT_EQ(CheckCrop(frame, crop, GetParam().name), 0);
  if (frame.AnyWrong())
    ADD_FAILURE() << "frame kept: "
                  << frame.Keep(std::filesystem::current_path() / "golden-frames",
                                std::string("FullColourSight_") + GetParam().name);
  if (Updating()) GTEST_SKIP() << "golden crop written";
}

INSTANTIATE_TEST_SUITE_P(Modes, FullColourSight, ::testing::ValuesIn(golden::kModes), golden::ModeName);

}  // namespace
}  // namespace fullcoloursight

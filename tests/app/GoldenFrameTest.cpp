// The play scene's whole frame after a short scripted play of the sample's first stage, under
// Direct3D and DirectDraw at 32 bits: what follows from the inputs (map tiles, background layers,
// the time digits, character cells) against references computed here, the rest against small
// golden crops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/device/SurfaceLock.h"
#include "gfx/pictures/BitmapPicture.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/soft/PixelFormat.h"
#include "gfx/soft/SoftSurface.h"
#include "platform/SjisLiteral.h"
#include "scene/play/StageScene.h"
#include "shell/Random.h"
#include "stage/draw/CellRect.h"
#include "stage/map/MapBlocks.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "stage/shots/Shot.h"
#include "support/GameKeys.h"
#include "support/GoldenCrop.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace {

using namespace golden;

constexpr int kCell = 32;
constexpr int kFirstLayerSlot = 56, kWordSlot = 52;
constexpr int kTimeX = 272, kTimeY = 24, kTimeDigitsY = 160, kTimeDigits = 3;
// The giant and the ghost brought into the first screen, the step taken away so that the hero's
// shots reach the giant.
constexpr int kGiantColumn = 8, kGhostColumn = 16;
// Room a turned, zoomed or waving cell may take beyond its rectangle.
constexpr int kEffectMargin = 16;
constexpr unsigned int kSeed = 1000;

const char* const kGiant = "おおきいの"_sj;
const char* const kGhost = "ゆうれい"_sj;
const char* const kWalker = "あるきん"_sj;

Box BoxOf(const RECT& r) { return {r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1}; }

// A picture's pixels as the screen shows them, nothing where it is transparent: under Direct3D
// where the texture's alpha is 0, under DirectDraw where it has the game's transparent colour.
class SourcePixels {
 public:
  SourcePixels(DDSURFACEDATA* sd, std::uint32_t transparent) : m_dwTransparent(transparent) {
    m_lock.LockForReading(sd);
  }
  bool Ok() const { return m_lock.m_lpBits != nullptr; }
  std::optional<std::uint32_t> At(int x, int y) {
    const DWORD raw = m_lock.Pixels().GetPixel(x, y);
    if (lpDTCon) {
      const DWORD argb = PixelToARGB(m_lock.Pixels().Format(), raw);
      if ((argb >> 24) == 0) return std::nullopt;
      return argb & 0xFFFFFFu;
    }
    if ((raw & 0xFFFFFFu) == m_dwTransparent) return std::nullopt;
    return raw & 0xFFFFFFu;
  }

 private:
  SurfaceLock m_lock;
  std::uint32_t m_dwTransparent;
};

cChara* FindChara(cStage& stage, const char* name, double nearX = 0) {
  cChara* found = nullptr;
  for (cChara& c : stage.Charas())
    if (!c.m_bDead && c.m_CharaData.m_strName == name &&
        (!found || std::abs(c.m_dX - nearX) < std::abs(found->m_dX - nearX)))
      found = &c;
  return found;
}

void PrepareGame(int direct3D) {
  WriteWindowSystemIni(direct3D);
  ChangeStage([](cStageData& stage) {
    RemoveTheStep(stage);
    for (cCharaData& c : stage.m_vecChara) {
      if (c.m_strName == kGiant) c.m_sCellX = kGiantColumn;
      if (c.m_strName == kGhost) c.m_sCellX = kGhostColumn;
    }
  });
}

class GoldenFrame : public ::testing::TestWithParam<golden::Mode> {
 protected:
  void SetUp() override {
    m_outDir = std::filesystem::current_path() / "golden-frames";
    const int direct3D = GetParam().direct3D;
    run = std::make_unique<StageRun>(StageRun::Options{.prepare = [direct3D] { PrepareGame(direct3D); }});
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
    // The stage seeds its numbers with the clock at its set-up, which the start-up's sleeps have
    // moved on by a number of milliseconds that differs by mode and by what ran before in the
    // process; the sparks' jitter must not.
    run->Stage().Random().Seed(kSeed);
    ASSERT_EQ(lpDTCon != nullptr, direct3D != 0);
    ASSERT_EQ(nBpp, 32);
    // The screen's colours, read on their own from the colour table of the game's palette picture.
    BitmapImage palette;
    ASSERT_TRUE(LoadPictureFile(g_SurfaceInfoTable[SURFACE_PALETTE].szFile, PictureFormats::BmpOnly, palette));
    ASSERT_EQ(palette.vecPalette.size(), 256u);
    m_palette = palette.vecPalette;
    // Its top-left pixel is the transparent colour.
    m_transparent = palette.vecPixel.at(0) & 0xFFFFFFu;
  }

  // A few steps right, a shot that reaches the giant, and a second one still on its way while
  // the giant turns round in its appearance and the first shot's spark plays.
  void Play() {
    run->Frames(4, {kRight});
    run->Frames(1, {kButton3});
    run->Frames(22);
    run->Frames(1, {kButton3});
    run->Frames(6);
  }

  // The map blocks in view, from the block sheet's cells, where no object or text covers them.
  int CheckMapTiles(FrameCheck& frame, const std::vector<Box>& covered) {
    const cStageScene& scene = *run->Scene();
    const int left = static_cast<int>(scene.m_Stage.Camera().m_ScrollX.m_dPos),
              top = static_cast<int>(scene.m_Stage.Camera().m_ScrollY.m_dPos);
    int wrong = 0, shown = 0;
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 21; ++c) {
        cMapBlock& block = run->Stage().GetMapCell(left / kCell + c, top / kCell + r);
        if (block.m_sGraphic == 0 || block.m_bHidden || block.m_cLayer != 0 || block.m_cMark == 1) continue;
        CellRef cell;
        GetCellRect(&cell, nullptr, CELLUSE_ICON, GRAPH_BLOCK, block.m_sGraphic, 0, nullptr, 0);
        SourcePixels source(cell.lpChosen, m_transparent);
        if (!source.Ok()) return -1;
        const int x0 = c * kCell - (left & 31), y0 = r * kCell - (top & 31);
        for (int dy = 0; dy < kCell; ++dy)
          for (int dx = 0; dx < kCell; ++dx) {
            const int x = x0 + dx, y = y0 + dy;
            if (x < 0 || y < 0 || x >= kScreenW || y >= kScreenH || InAny(covered, x, y)) continue;
            const auto want = source.At(cell.sx + dx, cell.sy + dy);
            if (!want) continue;
            ++shown;
            if (!frame.Expect(x, y, *want)) ++wrong;
          }
      }
    EXPECT_GT(shown, 20 * kCell * kCell) << "two rows of ground at least";
    return wrong;
  }

  // The sky colour under the background layers tiled at their scroll rates and auto-scroll.
  int CheckBackground(FrameCheck& frame, const Box& region) {
    const cStageScene& scene = *run->Scene();
    const int originX = scene.m_Stage.Camera().m_ScrollX.m_nBorder * cScrollAxis::kCellSize;
    const int originY = scene.m_Stage.Camera().m_ScrollY.m_nBorder * cScrollAxis::kCellSize;
    const double camX = static_cast<double>(Trunc(scene.m_Stage.Camera().m_ScrollX.m_dPos + 0.5)) - originX;
    const double camY = static_cast<double>(Trunc(scene.m_Stage.Camera().m_ScrollY.m_dPos)) - originY;
    Image want{region.w, region.h, std::vector<std::uint32_t>(static_cast<std::size_t>(region.w * region.h), 0)};
    int pictures = 0;
    for (std::size_t i = 0; i < GameSession().m_StageData.m_vecBackground.size(); ++i) {
      const cBackgroundData& layer = GameSession().m_StageData.m_vecBackground[i];
      if (!layer.m_bShow || layer.m_nPass != 0) continue;
      if (layer.m_bFill) {
        const auto entry = static_cast<std::size_t>(std::clamp(layer.m_nFillColor, 0, 255));
        std::fill(want.px.begin(), want.px.end(), m_palette[entry]);
        continue;
      }
      DDSURFACEDATA* picture = &g_SurfaceTable[kFirstLayerSlot + static_cast<int>(i)];
      SourcePixels source(picture, m_transparent);
      if (!source.Ok() || picture->nWidth <= 0 || picture->nHeight <= 0) return -1;
      ++pictures;
      const int ox = Trunc(camX * layer.m_dScrollRateX + (layer.m_bAutoScrollX ? layer.m_dOffsetX : 0.0));
      const int oy = Trunc(camY * layer.m_dScrollRateY + (layer.m_bAutoScrollY ? layer.m_dOffsetY : 0.0));
      for (int y = 0; y < region.h; ++y)
        for (int x = 0; x < region.w; ++x) {
          const int sx = ((ox + region.x + x) % picture->nWidth + picture->nWidth) % picture->nWidth;
          const int sy = ((oy + region.y + y) % picture->nHeight + picture->nHeight) % picture->nHeight;
          if (const auto p = source.At(sx, sy)) want.At(x, y) = *p;
        }
    }
    EXPECT_EQ(pictures, 2) << "hills and clouds over the sky";
    int wrong = 0;
    for (int y = 0; y < region.h; ++y)
      for (int x = 0; x < region.w; ++x)
        if (!frame.Expect(region.x + x, region.y + y, want.At(x, y))) ++wrong;
    return wrong;
  }

  // The time left in digits of the word sheet.
  int CheckTimeDigits(FrameCheck& frame) {
    const int timeLeft = run->Scene()->m_Stage.TimeLimit().m_nTimeLeft;
    EXPECT_GE(timeLeft, 100) << "three digits, none centred away";
    SourcePixels source(&g_SurfaceTable[kWordSlot], m_transparent);
    if (!source.Ok()) return -1;
    int wrong = 0, shown = 0;
    for (int k = 0, divisor = 100; k < kTimeDigits; ++k, divisor /= 10) {
      const int digit = timeLeft / divisor % 10;
      for (int dy = 0; dy < kCell; ++dy)
        for (int dx = 0; dx < kCell; ++dx)
          if (const auto want = source.At(digit * kCell + dx, kTimeDigitsY + dy)) {
            ++shown;
            if (!frame.Expect(kTimeX + k * kCell + dx, kTimeY + dy, *want)) ++wrong;
          }
    }
    EXPECT_GT(shown, 100);
    return wrong;
  }

  // A character's cell at its place, pixel for pixel where the cell is not transparent.
  int CheckCharaCell(FrameCheck& frame, cCharaBase& chara) {
    EXPECT_EQ(chara.m_CharaEffect.m_sIndex, 0) << "drawn plain";
    CellRef tint, cell;
    const int row = chara.GetDrawRow(&tint);
    GetCellRect(&cell, chara.Pictures(), CELLUSE_OBJECT, chara.m_CharaData.m_cGraphicKind, chara.m_nGraphic, row,
                &chara, chara.UpdateAnime(1));
    SourcePixels source(cell.lpSource, m_transparent);
    if (!source.Ok()) return -1;
    // Under Direct3D a mirrored sheet reads its owner's texture with each cell turned round.
    const bool turned = lpDTCon && cell.lpSource->nMirrorW;
    int wrong = 0, shown = 0;
    for (int dy = 0; dy < kCell; ++dy)
      for (int dx = 0; dx < kCell; ++dx)
        if (const auto want = source.At(cell.sx + (turned ? kCell - 1 - dx : dx), cell.sy + dy)) {
          ++shown;
          if (!frame.Expect(chara.m_rcScreen.left + dx, chara.m_rcScreen.top + dy, *want)) ++wrong;
        }
    EXPECT_GT(shown, 100);
    return wrong;
  }

  std::unique_ptr<StageRun> run;
  std::filesystem::path m_outDir;
  std::vector<DWORD> m_palette;  // 0x00RRGGBB
  std::uint32_t m_transparent = 0;
};

TEST_P(GoldenFrame, TheFrameAfterAShotAtTheGiantShowsTheStageItsCharactersAndTheStatus) {
  Play();
  // What the frame is meant to show.
  cPlayer& hero = run->Hero();
  cChara* giant = FindChara(run->Stage(), kGiant);
  cChara* ghost = FindChara(run->Stage(), kGhost);
  ASSERT_NE(giant, nullptr);
  ASSERT_NE(ghost, nullptr);
  cChara* walker = FindChara(run->Stage(), kWalker, giant->m_dX);
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(giant->m_nHp, giant->m_CharaData.m_nMaxHp - 1) << "hit once";
  EXPECT_GT(giant->m_HpGauge.nTimer, 0) << "its gauge shows";
  EXPECT_NE(giant->m_CharaEffect.m_sIndex, 0) << "still turning in its appearance";
  EXPECT_NE(ghost->m_CharaEffect.m_sIndex, 0) << "see-through";
  const cStageScene& scene = *run->Scene();
  // The firework's sparks fly too, far above.
  ASSERT_EQ(std::count_if(scene.m_Stage.Shots().begin(), scene.m_Stage.Shots().end(),
                          [&hero](const cShot& s) { return s.m_lpShooter == &hero; }),
            1)
      << "the second shot on its way";
  ASSERT_EQ(scene.m_Stage.Effects().size(), 1u) << "the first shot's spark";
  cChara* flyer = nullptr;
  for (cChara& c : run->Stage().Charas())
    // The flying enemy: not the lift, nor the unseen signpost, nor the unhurt firework.
    if (!c.m_CharaData.m_bBlockChara && !c.m_CharaData.m_bTransparent && c.m_CharaData.m_cInvincible == 0 &&
        (c.m_bFly || c.m_CharaData.m_cFlying))
      flyer = &c;
  ASSERT_NE(flyer, nullptr);

  int otherColours = 0;
  for (int i = 1; i < 256; ++i) otherColours += StageRun::PaletteColour(i) != m_palette[static_cast<std::size_t>(i)];
  EXPECT_EQ(otherColours, 0) << "palette entries the screen shows otherwise than the palette picture";

  FrameCheck frame(ScreenImage(run->FramePixels()));
  // Characters (turned, zoomed or waving past their cells), the shot, the spark and the texts
  // cover the map and the sky.
  const Box hint{232, 452, 176, 24};
  std::vector<Box> covered = {hint};
  covered.push_back(BoxOf(hero.m_rcScreen).Grown(kEffectMargin));
  for (const cChara& c : scene.m_Stage.Charas()) covered.push_back(BoxOf(c.m_rcScreen).Grown(kEffectMargin));

  EXPECT_EQ(CheckMapTiles(frame, covered), 0) << "map tiles";
  EXPECT_EQ(CheckBackground(frame, Box{0, 60, 240, 220}), 0) << "sky, hills and clouds";
  EXPECT_EQ(CheckTimeDigits(frame), 0) << "time digits";
  EXPECT_EQ(CheckCharaCell(frame, hero), 0) << "the hero's cell";
  EXPECT_EQ(CheckCharaCell(frame, *walker), 0) << "the walker's cell";
  EXPECT_EQ(CheckCharaCell(frame, *flyer), 0) << "the flyer's cell";
  EXPECT_EQ(CheckInk(frame, hint), 0) << "the test-play hint";

  const GoldenCrop crops[] = {
      // Icons, gauges and the lives of the status bar; scores, the HP number and the SP label are text.
      {"status",
       {0, 0, 640, 20},
       {{44, 2, 24, 17}, {186, 2, 72, 17}, {360, 2, 16, 17}, {444, 2, 40, 17}, {574, 2, 24, 17}},
       {}},
      // The second shot, the turning giant with the first one's spark and the giant's gauge.
      {"giant", {140, 336, 160, 80}, {}, {BoxOf(giant->m_rcScreen).Grown(kEffectMargin)}},
      {"ghost", {464, 376, 72, 40}, {}, {}},
  };
  for (const GoldenCrop& crop : crops) EXPECT_EQ(CheckCrop(frame, crop, GetParam().name), 0) << crop.name;
  if (frame.AnyWrong())
    ADD_FAILURE() << "frame kept: " << frame.Keep(m_outDir, std::string("GoldenFrame_") + GetParam().name);
  if (Updating()) GTEST_SKIP() << "golden crops written";
}

// A game that asks for its objects one by one (no texture batches, the effects' forms without
// Direct3D) sees the same frame: the turning giant, the see-through ghost and the spark drawn in
// order. Under Direct3D the see-through ghost then reads its cell from the sheet, not slot 69.
TEST_P(GoldenFrame, ObjectsDrawnOneByOneShowTheSameFrame) {
  constexpr int kWorkSlot = 69;
  const auto workPixels = [] {
    SurfaceLock work;
    work.LockForReading(&g_SurfaceTable[kWorkSlot]);
    std::vector<DWORD> pixels;
    if (!work.m_lpBits) return pixels;
    for (int y = 0; y < work.Pixels().Height(); ++y)
      for (int x = 0; x < work.Pixels().Width(); ++x) pixels.push_back(work.Pixels().GetPixel(x, y));
    return pixels;
  };
  Play();
  ASSERT_NE(FindChara(run->Stage(), kGhost)->m_CharaEffect.m_sIndex, 0) << "see-through";
  const std::vector<std::uint32_t> batched = run->FramePixels();
  const int legacy = g_SystemData.m_bLegacyDrawEffect;
  g_SystemData.m_bLegacyDrawEffect = 1;
  DDFillSurface(&g_SurfaceTable[kWorkSlot], 0x123456);
  const std::vector<DWORD> filled = workPixels();
  DDFillSurface(&BackBuffer, 0);
  run->DrawAgain();
  g_SystemData.m_bLegacyDrawEffect = legacy;
  ASSERT_FALSE(filled.empty());
  EXPECT_TRUE(workPixels() == filled) << "the see-through ghost went through the work surface";
  const std::vector<std::uint32_t> oneByOne = run->FramePixels();
  ASSERT_EQ(oneByOne.size(), batched.size());
  int differing = 0;
  for (std::size_t i = 0; i < batched.size(); ++i) differing += batched[i] != oneByOne[i];
  EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, GoldenFrame, ::testing::ValuesIn(golden::kModes), golden::ModeName);

}  // namespace

// The sample game's pictures, blend tables and font, as make-sample writes them: every picture
// start-up or the data names (but the eight background pictures no stage lets show) is there and
// loads in every drawing mode without a run-log line,
// 8-bit mode finds a blend table for every palette variant, the title scene finds its
// menu, cursors, save slots and music, and play finds its captions and digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "data/stage/StageData.h"
#include "data/system/FontFaceList.h"
#include "data/system/StatusItem.h"
#include "data/system/SystemData.h"
#include "gfx/DD.h"
#include "gfx/GfxMode.h"
#include "gfx/pictures/BitmapLoad.h"
#include "gfx/pictures/BitmapPicture.h"
#include "gfx/text/FontFace.h"
#include "platform/FontFamily.h"
#include "platform/Path.h"
#include "platform/Sjis.h"
#include "platform/SjisLiteral.h"
#include "scene/HbtPalette.h"
#include "shell/Report.h"
#include "support/SampleGame.h"
#include "support/WorkDir.h"

namespace {

// Every picture file of the fixed surface table, the optional ones included, but for the eight
// background pictures: a stage entry names its own in their slots before anything draws them.
// The size where the player relies on it (0 by 0: any); the bits show which ones are true colour.
struct FixedPicture {
  const char* file;
  int nWidth, nHeight, nBitCount;
};
const FixedPicture kFixedPictures[] = {
    {"bmp\\plt\\Palette.bmp", 16, 24, 8},
    {"bmp\\Debug.bmp", 0, 0, 8},
    {"bmp\\Block.bmp", 0, 0, 8},
    {"bmp\\Character1.bmp", 512, 256, 24},
    {"bmp\\Character2.bmp", 512, 256, 24},
    {"bmp\\Character3.bmp", 512, 256, 8},
    {"bmp\\Character4.bmp", 512, 256, 8},
    {"bmp\\Character5.bmp", 512, 256, 8},
    {"bmp\\Character6.bmp", 512, 256, 8},
    {"bmp\\Character7.bmp", 512, 256, 8},
    {"bmp\\Character8.bmp", 512, 256, 8},
    {"bmp\\Shot.bmp", 0, 0, 8},
    {"bmp\\Item.bmp", 0, 0, 8},
    {"bmp\\Item_Mini.bmp", 0, 0, 8},
    {"bmp\\Mark.bmp", 0, 0, 8},
    {"bmp\\Loading.bmp", 640, 480, 24},
    {"bmp\\Window.bmp", 640, 480, 8},  // the font boxes take any part of it
    {"bmp\\StatusWindow.bmp", 640, 20, 8},
    {"bmp\\Title.bmp", 640, 480, 8},
    {"bmp\\GameMode.bmp", 0, 0, 8},
    {"bmp\\Accessory.bmp", 0, 0, 8},
    {"bmp\\Symbol.bmp", 0, 0, 8},
    {"bmp\\Word.bmp", 0, 0, 8},
    {"bmp\\WorldMapChip.bmp", 0, 0, 8},
    {"bmp\\WorldEvent.bmp", 0, 0, 8},
    {"bmp\\WorldBack.bmp", 640, 480, 8},
};

// The pictures the database names; record 0 of the picture and effect lists stands for none.
std::vector<std::string> DataPictures(const cDatabase& db) {
  std::vector<std::string> files;
  for (std::size_t k = 1; k < db.m_vecPicture.size(); ++k) files.push_back(db.m_vecPicture[k].m_strFile);
  for (std::size_t k = 1; k < db.m_vecBmpCharaExc.size(); ++k) files.push_back(db.m_vecBmpCharaExc[k].m_strFile);
  for (std::size_t k = 1; k < db.m_vecEffect.size(); ++k) files.push_back(db.m_vecEffect[k].m_strFile);
  for (const cSwordTypeData& sword : db.m_vecSwordType) {
    files.push_back(sword.m_strLeftFile);
    files.push_back(sword.m_strRightFile);
  }
  return files;
}

// The transparent colour: index 0 of an 8-bit picture, magenta in a true-colour one.
bool IsKey(const BitmapImage& img, int x, int y) {
  return img.nBitCount == 8 ? img.vecIndex[static_cast<std::size_t>(y) * img.nWidth + x] == 0
                            : (img.Pixel(x, y) & 0xFFFFFFu) == 0xFF00FFu;
}

// The dots of the w by h cell at (x, y) that are not the transparent colour.
int DrawnDots(const BitmapImage& img, int x, int y, int w, int h) {
  int drawn = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) drawn += !IsKey(img, i, j);
  return drawn;
}

// A sprite cell: something drawn in it, the transparent colour around it (its top-left dot).
void ExpectSpriteCell(const BitmapImage& img, int x, int y, int w, int h) {
  SCOPED_TRACE(testing::Message() << "cell at " << x << "," << y);
  ASSERT_LE(x + w, img.nWidth);
  ASSERT_LE(y + h, img.nHeight);
  EXPECT_GT(DrawnDots(img, x, y, w, h), w * h / 32);
  EXPECT_TRUE(IsKey(img, x, y));
}

class SampleGraphics : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteSampleGame());
    ASSERT_EQ(g_Database.LoadFiles(), 1);
    ASSERT_EQ(system_.LoadFromFile(g_PathTable[PATH_SYSTEM]), 1);
  }
  static BitmapImage Load(const std::string& file) {
    BitmapImage img;
    EXPECT_TRUE(LoadPictureFile(file, PictureFormats::BmpOnly, img)) << plat::SjisToUtf8(file);
    return img;
  }

  ScopedWorkDir dir_;
  cSystemData system_;
};

TEST_F(SampleGraphics, EveryPictureLoadsWithoutARunLogLine) {
  std::vector<std::string> files;
  for (const FixedPicture& p : kFixedPictures) files.push_back(p.file);
  const std::vector<std::string> named = DataPictures(g_Database);
  ASSERT_EQ(named.size(), 7u);  // two signboards, the giant, two effects, a sword's two facings
  files.insert(files.end(), named.begin(), named.end());
  for (const GfxMode& m : AllModes()) {
    // One mode of each picture path: palette indices, 16-bit conversion, GDI copy, textures.
    const std::string name = m.name;
    if (name != "DD8Full" && name != "DD16Full" && name != "DD32Window" && name != "D3D16Full") continue;
    GfxModeScope scope(m);
    ASSERT_TRUE(scope.Ok());
    ASSERT_TRUE(ReportOpen("Report_Game.txt"));  // set-up wrote its own lines
    for (const std::string& file : files) {
      // 8-bit mode copies palette indices: its pictures must be 8-bit (true-colour ones are
      // matched to the palette, which also works).
      DDSURFACEDATA sd;
      EXPECT_EQ(DDCreateSurfaceFromFile(&sd, file.c_str(), 1, m.nBpp, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0)
          << m.name << " " << plat::SjisToUtf8(file);
      DDReleaseSurface(&sd);
    }
    EXPECT_EQ(ScratchDir::Read("Report_Game.txt"), "") << m.name;
  }
}

TEST_F(SampleGraphics, SizesAndColoursFitTheirUse) {
  const BitmapImage palette = Load("bmp\\plt\\Palette.bmp");
  for (const FixedPicture& p : kFixedPictures) {
    SCOPED_TRACE(plat::SjisToUtf8(p.file));
    const BitmapImage img = Load(p.file);
    if (p.nWidth) {
      EXPECT_EQ(img.nWidth, p.nWidth);
      EXPECT_EQ(img.nHeight, p.nHeight);
    }
    EXPECT_EQ(img.nBitCount, p.nBitCount);
    if (img.nBitCount == 8) {
      EXPECT_TRUE(img.vecPalette == palette.vecPalette);
    }
  }
  // The title menu's picture: one band 32 dots high per entry.
  EXPECT_EQ(Load("bmp\\GameMode.bmp").nHeight, 32 * static_cast<int>(system_.m_vecTitleMenu.size()));
  // The world map's background is drawn without the colour key: no dot is left transparent.
  const BitmapImage back = Load("bmp\\WorldBack.bmp");
  EXPECT_EQ(std::count(back.vecIndex.begin(), back.vecIndex.end(), 0), 0);
  // An effect's cells lie side by side, one for each pattern its frames show, each a sprite of
  // its own: the frames change.
  for (std::size_t k = 1; k < g_Database.m_vecEffect.size(); ++k) {
    const cEffectData& effect = g_Database.m_vecEffect[k];
    SCOPED_TRACE(effect.m_strFile);
    int cells = 0;
    for (const cEffectFrame& f : effect.m_vecFrame) cells = std::max(cells, f.m_nPattern + 1);
    const BitmapImage img = Load(effect.m_strFile);
    EXPECT_GE(img.nWidth, cells * effect.m_nCellWidth);
    EXPECT_GE(img.nHeight, effect.m_nCellHeight);
    std::set<int> looks;
    for (int c = 0; c < cells; ++c) {
      ASSERT_NO_FATAL_FAILURE(
          ExpectSpriteCell(img, c * effect.m_nCellWidth, 0, effect.m_nCellWidth, effect.m_nCellHeight));
      looks.insert(DrawnDots(img, c * effect.m_nCellWidth, 0, effect.m_nCellWidth, effect.m_nCellHeight));
    }
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(cells));
  }
  // A dedicated picture with scaled cells: 16 sheet cells' width of its large cells to a line, a
  // cell for each of the 16 patterns the sample's animations may show. The character sheets:
  // 16 patterns a line too, every line a character.
  ASSERT_EQ(g_Database.m_vecBmpCharaExc.size(), 2u);
  for (std::size_t k = 1; k < g_Database.m_vecBmpCharaExc.size(); ++k) {
    const cBmpCharaExcData& picture = g_Database.m_vecBmpCharaExc[k];
    SCOPED_TRACE(picture.m_strFile);
    ASSERT_EQ(picture.m_bWideCells, 1);
    ASSERT_EQ(picture.m_nCellWidth, 2);
    const BitmapImage img = Load(picture.m_strFile);
    EXPECT_EQ(img.nWidth, 8 * 64);
    EXPECT_EQ(img.nHeight, 2 * 64);
    for (int p = 0; p < 16; ++p) ASSERT_NO_FATAL_FAILURE(ExpectSpriteCell(img, p % 8 * 64, p / 8 * 64, 64, 64));
  }
  for (const char* sheet : {"bmp\\Character1.bmp", "bmp\\Character2.bmp", "bmp\\Character8.bmp"}) {
    SCOPED_TRACE(sheet);
    const BitmapImage img = Load(sheet);
    for (const int n : {1, 7})
      for (int p = 0; p < 16; ++p) ASSERT_NO_FATAL_FAILURE(ExpectSpriteCell(img, p * 32, n * 32, 32, 32));
  }
  // Every step of a swing finds its cell in both facings.
  for (const cSwordTypeData& sword : g_Database.m_vecSwordType)
    for (const std::string& file : {sword.m_strLeftFile, sword.m_strRightFile}) {
      const BitmapImage img = Load(file);
      for (const cSwordTypeEntry& e : sword.m_vecEntry) {
        EXPECT_LE(e.m_nSrcX + e.m_nWidth, img.nWidth) << file;
        EXPECT_LE(e.m_nSrcY + e.m_nHeight, img.nHeight) << file;
      }
    }
}

TEST_F(SampleGraphics, TheStatusBarShowsFiveItemsFromItsPictures) {
  // Icons in front of some values, labels in front of the others; the numbers with room to show.
  const BitmapImage accessory = Load("bmp\\Accessory.bmp");
  int icons = 0, labels = 0;
  for (int item = STATUSITEM_TOTALSCORE; item <= STATUSITEM_LIVES; ++item) {
    SCOPED_TRACE(item);
    const cStatusItem& status = system_.m_vecStatusItem.at(static_cast<std::size_t>(item));
    EXPECT_EQ(status.m_bShow, 1);
    if (status.m_bIcon) {
      ++icons;
      ASSERT_NO_FATAL_FAILURE(ExpectSpriteCell(accessory, 16 * item, 32, 16, 16));
    } else {
      ++labels;
      EXPECT_FALSE(status.m_strLabel.empty());
    }
    if (item != STATUSITEM_HP && item != STATUSITEM_SP) {
      EXPECT_GT(status.m_nCells, 0);
    }
  }
  EXPECT_GT(icons, 0);
  EXPECT_GT(labels, 0);
  // Each gauge's frame, bar and low bar, and the characters' thin gauge rows under them.
  for (const int x : {0, 64}) {
    SCOPED_TRACE(x);
    for (const int y : {128, 144, 160}) EXPECT_EQ(DrawnDots(accessory, x, y, 50, 16), 50 * 16) << y;
    EXPECT_EQ(DrawnDots(accessory, x, 208, 50, 10), 50 * 10);
  }
}

TEST_F(SampleGraphics, EveryStageShowsHillsAndDriftingCloudsOverItsSky) {
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    cStageData stage;
    const std::string path = "data\\stg4\\Stage" + std::to_string(k) + ".stg4_" + std::to_string(kDataVersion);
    ASSERT_EQ(stage.LoadFromFile(path.c_str()), 1);
    // The sky fill first; the layers the play scene loads into its eight layer slots after it.
    const std::vector<cBackgroundData>& layers = stage.m_vecBackground;
    ASSERT_GE(layers.size(), 3u);
    ASSERT_LE(layers.size(), 8u);
    EXPECT_TRUE(layers[0].m_bShow && layers[0].m_bFill);
    bool halfPace = false, drifting = false;
    int hidden = 0;
    for (std::size_t i = 1; i < layers.size(); ++i) {
      const cBackgroundData& layer = layers[i];
      SCOPED_TRACE(plat::SjisToUtf8(layer.m_strPicture));
      hidden += layer.m_bShow == 0;
      EXPECT_EQ(layer.m_bFill, 0);
      EXPECT_EQ(layer.m_nPass, 0) << "over the stage it would hide the play";
      halfPace |= layer.m_dScrollRateX == 0.5 && !layer.m_bAutoScrollX;
      drifting |= layer.m_bAutoScrollX && layer.m_dAutoSpeedX != 0;
      // Keyed around its shapes, the sky between them; the top rows are sky throughout.
      const BitmapImage img = Load(layer.m_strPicture);
      ASSERT_EQ(img.nWidth, 640);
      ASSERT_EQ(img.nHeight, 480);
      EXPECT_EQ(DrawnDots(img, 0, 0, 640, 32), 0);
      EXPECT_GT(DrawnDots(img, 0, 0, 640, 480), 640 * 480 / 40);
      EXPECT_LT(DrawnDots(img, 0, 0, 640, 480), 640 * 480 * 3 / 4);
    }
    EXPECT_TRUE(halfPace);
    EXPECT_TRUE(drifting);
    EXPECT_EQ(hidden, k == 2 ? 1 : 0) << "the second stage's rainbow waits for its guard's fall";
  }
}

TEST_F(SampleGraphics, ThePaletteAndItsKey) {
  // The palette picture: 8 bits, index 0 (the key) at the top-left, index i of the colour block
  // at (i mod 16, 8 + i / 16).
  const BitmapImage palette = Load("bmp\\plt\\Palette.bmp");
  EXPECT_EQ(palette.vecIndex[0], 0);
  EXPECT_EQ(palette.vecIndex[(8 + 1) * 16 + 1], 17);
  EXPECT_EQ(palette.vecIndex[(8 + 15) * 16 + 15], 255);
  EXPECT_EQ(palette.vecPalette[0], 0xFF00FFu);
  // Every mode reads the same 256 colours from it (the deeper ones from the block's pixels) and
  // the transparent colour from its top-left pixel.
  for (const GfxMode& m : AllModes()) {
    const std::string name = m.name;
    if (name != "DD8Full" && name != "DD32Window" && name != "D3D32Window") continue;
    GfxModeScope scope(m);
    ASSERT_TRUE(scope.Ok());
    PALETTEENTRY pal[256];
    ASSERT_TRUE(DDLoadPaletteFromFile(pal, "bmp\\plt\\Palette.bmp"));
    for (int i = 0; i < 256; ++i) {
      const DWORD rgb = DWORD(pal[i].peRed) << 16 | DWORD(pal[i].peGreen) << 8 | pal[i].peBlue;
      ASSERT_EQ(rgb, palette.vecPalette[static_cast<std::size_t>(i)]) << m.name << " entry " << i;
    }
    // As at start-up, before any key: a Direct3D picture load makes the key colour transparent.
    if (lpDTCon) lpDTCon->rgbTransmit = RGBTRIPLE{};
    ASSERT_EQ(SetTrans("bmp\\plt\\Palette.bmp"), 1);
    const DWORD key = lpDTCon ? lpDTCon->dwTransmitOpaque : dwColorKey;
    EXPECT_EQ(key, m.nBpp == 8 ? 0u : lpDTCon ? 0xFFFF00FFu : 0xFF00FFu) << m.name;
  }
}

// Squared distance of two palette colours.
int Distance(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  const int r = a.peRed - b.peRed, g = a.peGreen - b.peGreen, bl = a.peBlue - b.peBlue;
  return r * r + g * g + bl * bl;
}

TEST_F(SampleGraphics, EveryPaletteVariantHasTheBlendTableOfItsColours) {
  GfxModeScope mode({"DD8Full", 0, 8, 0});
  ASSERT_TRUE(mode.Ok());
  ASSERT_TRUE(ReportOpen("Report_Game.txt"));
  for (int n = 0; n < 24; ++n) {
    ASSERT_TRUE(LoadHbtPalette(n)) << n;
    // The blend of s over d, in the variant's own colours: never the transparent entry, at
    // least as near to the half mix as either colour, and the colour itself when both are one.
    int faults = 0;
    for (int d = 1; d < 256; ++d)
      for (int s = 1; s < 256; ++s) {
        const PALETTEENTRY& a = ScreenPal[s];
        const PALETTEENTRY& b = ScreenPal[d];
        const PALETTEENTRY mix{BYTE((a.peRed + b.peRed) >> 1), BYTE((a.peGreen + b.peGreen) >> 1),
                               BYTE((a.peBlue + b.peBlue) >> 1), 0};
        const int t = BlendTable[s + d * 256];
        const bool ok = t != 0 && Distance(ScreenPal[t], mix) <= std::min(Distance(a, mix), Distance(b, mix)) &&
                        (Distance(a, b) != 0 || Distance(ScreenPal[t], a) == 0);
        if (!ok && faults++ == 0) ADD_FAILURE() << "variant " << n << ": " << s << " over " << d << " gives " << t;
      }
    EXPECT_EQ(faults, 0) << "variant " << n;
  }
  EXPECT_EQ(ScratchDir::Read("Report_Game.txt"), "");
}

TEST_F(SampleGraphics, TheTitleSceneFindsWhatItShows) {
  // The entries the title routes by, offered under their captions.
  const struct {
    std::size_t entry;
    const char* caption;
  } kOffered[] = {
      {0, "はじめから"_sj}, {1, "つづきから"_sj}, {3, "フリー"_sj}, {5, "オプション"_sj}, {6, "しゅうりょう"_sj}};
  ASSERT_EQ(system_.m_vecTitleMenu.size(), 7u);
  for (const auto& e : kOffered) {
    EXPECT_EQ(system_.m_vecTitleMenu[e.entry].m_strCaption, e.caption) << e.entry;
    EXPECT_EQ(system_.m_vecTitleMenu[e.entry].m_bEnable, 1) << e.entry;
  }
  // In picture mode each entry number is a 32-dot band of the menu picture: each shows its own
  // caption in the text white.
  const BitmapImage menu = Load("bmp\\GameMode.bmp");
  std::set<std::vector<BYTE>> bands;
  for (int k = 0; k < 7; ++k) {
    const auto first = menu.vecIndex.begin() + 32 * k * menu.nWidth;
    const std::vector<BYTE> band(first, first + 32 * menu.nWidth);
    EXPECT_GT(std::count(band.begin(), band.end(), 241), 60) << "band " << k;
    bands.insert(band);
  }
  EXPECT_EQ(bands.size(), 7u);

  // The cursors are colour-keyed cells of the accessory picture: visible, with the key around.
  const BitmapImage accessory = Load("bmp\\Accessory.bmp");
  const struct { int x, y, size; } kCursors[] = {{0, 0, 32}, {64, 0, 16}};
  for (const auto& cursor : kCursors) {
    int seen = 0;
    for (int j = 0; j < cursor.size; ++j)
      for (int i = 0; i < cursor.size; ++i)
        seen += accessory.vecIndex[static_cast<std::size_t>(cursor.y + j) * accessory.nWidth + cursor.x + i] != 0;
    EXPECT_GT(seen, cursor.size * cursor.size / 4) << cursor.x;
    EXPECT_LT(seen, cursor.size * cursor.size * 3 / 4) << cursor.x;
  }
  EXPECT_EQ(accessory.vecIndex[0], 0);  // the deeper modes take the key from this pixel

  // Around the menu window the title picture is quiet: at most two colours a row (sky and hill).
  const BitmapImage title = Load("bmp\\Title.bmp");
  for (int y = 240; y < 470; ++y) {
    const auto row = title.vecIndex.begin() + y * title.nWidth;
    EXPECT_LE(std::set<BYTE>(row + 192, row + 450).size(), 2u) << "row " << y;
  }

  // A new game first asks for a save slot.
  EXPECT_EQ(system_.m_bNewGameSlot, 1);
  // The title's music (slot 0) is a music record of the sample whose file is there.
  const int bgm = system_.m_vecBgm.at(0);
  ASSERT_GT(bgm, 0);  // record 0 is "no music"
  ASSERT_LT(static_cast<std::size_t>(bgm), g_Database.m_vecBgm.size());
  EXPECT_TRUE(plat::FileExists(g_Database.m_vecBgm[static_cast<std::size_t>(bgm)].m_strFile));
}

TEST_F(SampleGraphics, TheWordPictureHoldsEachCaptionInItsOwnColour) {
  const BitmapImage word = Load("bmp\\Word.bmp");
  struct Cell {
    int x, y, w;
  };
  // The captions play draws: stage, start, replay, clear, game over; then the stage number's and
  // the time limit's digit strips.
  std::vector<Cell> cells = {{0, 0, 128}, {160, 0, 80}, {0, 32, 128}, {0, 64, 128}, {0, 96, 144}};
  for (const int y : {128, 160})
    for (int d = 0; d < 10; ++d) cells.push_back({32 * d, y, 32});
  auto at = [&](int x, int y) { return word.vecIndex[static_cast<std::size_t>(y) * word.nWidth + x]; };

  // Each cell's main colour: its most frequent dot but the key (index 0) and the shadow (1).
  std::vector<BYTE> colour;
  std::vector<std::vector<BYTE>> dots;
  for (const Cell& c : cells) {
    std::map<BYTE, int> counts;
    std::vector<BYTE> cell;
    for (int j = 0; j < 32; ++j)
      for (int i = 0; i < c.w; ++i) {
        cell.push_back(at(c.x + i, c.y + j));
        if (cell.back() > 1) ++counts[cell.back()];
      }
    ASSERT_FALSE(counts.empty()) << c.x << "," << c.y;
    const auto main =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_GT(main->second, 40) << c.x << "," << c.y;
    EXPECT_EQ(at(c.x, c.y), 0) << c.x << "," << c.y;  // keyed around the letters
    colour.push_back(main->first);
    dots.push_back(cell);
  }
  // A colour per caption and per digit strip; within a strip every digit differs.
  const std::set<BYTE> captionColours(colour.begin(), colour.begin() + 5);
  EXPECT_EQ(captionColours.size(), 5u);
  for (const std::size_t strip : {5u, 15u}) {
    EXPECT_EQ(std::count(colour.begin() + strip, colour.begin() + strip + 10, colour[strip]), 10);
    EXPECT_EQ(captionColours.count(colour[strip]), 0u);
    EXPECT_EQ(std::set<std::vector<BYTE>>(dots.begin() + strip, dots.begin() + strip + 10).size(), 10u);
  }
  EXPECT_NE(colour[5], colour[15]);
  // Nothing spills out of the cells: a caption drawn in full shows no neighbour's dots.
  for (int y = 0; y < word.nHeight; ++y)
    for (int x = 0; x < word.nWidth; ++x) {
      const bool inside = std::any_of(cells.begin(), cells.end(), [&](const Cell& c) {
        return x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + 32;
      });
      if (!inside) {
        ASSERT_EQ(at(x, y), 0) << x << "," << y;
      }
    }
}

TEST_F(SampleGraphics, TheFontFaceIsAnInstalledJapaneseOne) {
  const char* face = GetFontFaceName(system_.m_nFontFace);
  // A face the player maps itself, not one left to fontconfig's guess.
  EXPECT_NE(plat::JapaneseFontFamily(plat::SjisToUtf8(face)), "") << plat::SjisToUtf8(face);
  EXPECT_NE(ResolveFontFile(face), "");
  FontFace font;
  ASSERT_TRUE(font.Open(face, 16));
  GlyphMask mask;
  ASSERT_TRUE(font.Render("ほ"_sj, 2, false, mask));
  EXPECT_GT(std::count(mask.vecCoverage.begin(), mask.vecCoverage.end(), 255), 0);
}

}  // namespace

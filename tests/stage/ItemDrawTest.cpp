// Items drawn on a test surface: the sheet cell of the animation pattern, scaled items from the twin, pictures of their own at their own scale, the emblem over the item, and invisible items.
#include <gtest/gtest.h>

#include <memory>

#include "data/records/Database.h"
#include "data/system/SystemIni.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "stage/DrawTarget.h"
#include "stage/draw/CellRect.h"
#include "stage/draw/StagePictures.h"
#include "stage/draw/SurfaceSlot.h"
#include "stage/objects/Item.h"
#include "support/TestStage.h"

namespace {

using drawtest::DrawTarget;
using drawtest::kBack;

constexpr int kX = 100, kY = 200;  // where the item shows
constexpr int kGraphic = 16;       // the item sheet's second column pair, second row
constexpr int kEmblem = 16;        // the emblem sheet's cell at (32, 32)
// The item sheet (slot 40) shows kSheet + pattern in the graphic's cells, its twin (41) kTwin + pattern.
constexpr int kSheet = 10, kTwin = 12;
constexpr int kOwn = 20, kOwnTwin = 22;  // a dedicated bitmap and its twin
constexpr int kEmblemColour = 30;        // the emblem's top half; its bottom half is transparent
constexpr int kScaledEmblemColour = 31;  // the same cell of the scaled-icon sheet

DDSURFACEDATA* T(int slot) { return &g_SurfaceTable[slot]; }

class ItemDraw : public ::testing::TestWithParam<GfxMode> {
 protected:
  void SetUp() override {
    m_Draw = std::make_unique<DrawTarget>(GetParam());
    ASSERT_TRUE(m_Draw->Ok());
    for (const int slot : {40, 41, 43, 44}) {
      ASSERT_TRUE(DDCreateSurface(T(slot), 128, 480, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
      DDFillSurface(T(slot), 0);
    }
    for (int pattern = 0; pattern < 2; ++pattern) {
      DDFillRect(T(40), 64 + pattern * 32, 32, 32, 32, kSheet + pattern);
      DDFillRect(T(41), 64 + pattern * 32, 32, 32, 32, kTwin + pattern);
    }
    DDFillRect(T(43), 32, 32, 32, 16, kEmblemColour);
    DDFillRect(T(44), 32, 32, 32, 16, kScaledEmblemColour);
    SelectEffectSurfaces(m_Stage.scene);
  }
  void TearDown() override {
    for (const int slot : {40, 41, 43, 44}) DDReleaseSurface(T(slot));
    DDReleaseSurfaceVector(m_Stage.scene.Pictures().m_BmpExc.m_vecSurface);
    m_Stage.scene.Pictures().m_BmpExc.m_vecSurface.clear();
    g_Database.SetDefaults();
    g_SystemIni.DD_VideoStretch = 0;
    m_Draw.reset();
  }
  // An item set up at the test place, its animation at the start of pattern 0.
  cItem& Item(int kind, int graphic, int enlarge) {
    cItemData def;
    def.m_cGraphicKind = static_cast<std::int8_t>(kind);
    def.m_sGraphic = static_cast<std::int16_t>(graphic);
    def.m_cEnlarge = static_cast<std::int8_t>(enlarge);
    m_Item.m_lpStage = &m_Stage.scene;
    m_Item.Setup(1, def, 0);
    m_Item.m_dX = m_Stage.scene.Camera().m_ScrollX.m_dPos + kX + m_Item.m_rcCell.left;
    m_Item.m_dY = m_Stage.scene.Camera().m_ScrollY.m_dPos + kY + m_Item.m_rcCell.top;
    return m_Item;
  }
  int Shown(int w, int h, int dy = 0) { return m_Draw->Shown(kX, kY + dy, w, h); }
  // A frame of the item as the play scene shows it: its step, then its draw.
  void Frame(cItem& item, int noAdvance) {
    item.Advance(noAdvance);
    item.Draw(m_Draw->Target());
  }

  TestStage m_Stage{SmallStage()};
  std::unique_ptr<DrawTarget> m_Draw;
  cItem m_Item;
};

TEST_P(ItemDraw, AnItemShowsTheCellOfItsPatternAndAdvancesOnlyWhenAsked) {
  cItem& item = Item(GRAPH_ITEM, kGraphic, 1);
  item.m_Anime.m_nTick = 14;  // one tick before pattern 1
  Frame(item, 1);
  EXPECT_EQ(Shown(32, 32), kSheet);
  EXPECT_EQ(item.m_Anime.m_nTick, 14);
  Frame(item, 0);
  EXPECT_EQ(Shown(32, 32), kSheet + 1);
  EXPECT_EQ(m_Draw->Shown(kX + 32, kY, 1, 32), kBack) << "one cell only";
}

TEST_P(ItemDraw, AnItemFollowsTheCamera) {
  cItem& item = Item(GRAPH_ITEM, kGraphic, 1);
  Frame(item, 1);
  m_Stage.scene.Camera().m_ScrollX.m_dPos += 40;
  m_Draw->Clear();
  Frame(item, 1);
  EXPECT_EQ(m_Draw->Shown(kX - 40, kY, 32, 32), kSheet);
  EXPECT_EQ(m_Draw->Shown(kX, kY, 32, 32), kBack) << "nothing at the old place";
}

TEST_P(ItemDraw, AScaledItemIsStretchedFromTheTwinUnlessDirectDrawStretchesInVideoMemory) {
  const bool directDraw = !GetParam().bDirect3D;
  cItem& item = Item(GRAPH_ITEM, kGraphic, 2);
  Frame(item, 1);
  EXPECT_EQ(Shown(64, 64), kTwin);
  EXPECT_EQ(m_Draw->Shown(kX + 64, kY, 1, 64), kBack);

  g_SystemIni.DD_VideoStretch = 1;
  m_Draw->Clear();
  Frame(item, 1);
  EXPECT_EQ(Shown(64, 64), directDraw ? kSheet : kTwin);
}

TEST_P(ItemDraw, APictureOfItsOwnIsCopiedWhenTheEnlargementEqualsItsScale) {
  cBmpCharaExcData wide;
  wide.m_bWideCells = 1;
  wide.m_nCellWidth = 2;
  m_Stage.scene.Pictures().m_BmpExc.m_vecSurface.resize(4);
  for (int i = 0; i < 4; ++i) {
    DDSURFACEDATA* picture = &m_Stage.scene.Pictures().m_BmpExc.m_vecSurface[static_cast<std::size_t>(i)];
    ASSERT_TRUE(DDCreateSurface(picture, 128, 128, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    DDFillSurface(picture, 0);
  }
  DDFillRect(&m_Stage.scene.Pictures().m_BmpExc.m_vecSurface[0], 0, 0, 64, 64, kOwn);
  DDFillRect(&m_Stage.scene.Pictures().m_BmpExc.m_vecSurface[2], 0, 0, 64, 64, kOwnTwin);
  const struct {
    const char* name;
    int wideCells, enlarge, colour;
  } cases[] = {
      {"scale 2 at 2: copied", 1, 2, kOwn},
      {"scale 2 at 1: shrunk from the twin", 1, 1, kOwnTwin},
      {"scale 2 at 3: stretched from the twin", 1, 3, kOwnTwin},
      {"no scale at 1: copied", 0, 1, kOwn},
      {"no scale at 2: stretched from the twin", 0, 2, kOwnTwin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wide.m_bWideCells = c.wideCells;
    g_Database.m_vecBmpCharaExc = {cBmpCharaExcData(), wide};
    m_Draw->Clear();
    Frame(Item(GRAPH_OWNBMP, 1, c.enlarge), 1);
    EXPECT_EQ(Shown(32 * c.enlarge, 32 * c.enlarge), c.colour);
    EXPECT_EQ(m_Draw->Shown(kX + 32 * c.enlarge, kY, 1, 32), kBack);
  }
}

TEST_P(ItemDraw, TheEmblemLiesOverTheItemAndIsScaledFromTheScaledIconSheet) {
  const struct { int enlarge, emblem, item; } cases[] = {{1, kEmblemColour, kSheet}, {2, kScaledEmblemColour, kTwin}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.enlarge);
    cItem& item = Item(GRAPH_ITEM, kGraphic, c.enlarge);
    item.m_ItemData.m_cMark = 1;
    item.m_ItemData.m_sMarkIcon = kEmblem;
    m_Draw->Clear();
    Frame(item, 1);
    const int size = 32 * c.enlarge;
    EXPECT_EQ(Shown(size, size / 2), c.emblem);
    EXPECT_EQ(Shown(size, size / 2, size / 2), c.item) << "the emblem's transparent half";

    item.m_ItemData.m_cMark = 0;
    Frame(item, 1);
    EXPECT_EQ(Shown(size, size), c.item) << "no emblem without its switch";
  }
}

TEST_P(ItemDraw, AnInvisibleItemShowsNothingAndDoesNotAnimate) {
  cItem& item = Item(GRAPH_ITEM, kGraphic, 1);
  item.m_ItemData.m_bHidden = 1;
  item.m_ItemData.m_cMark = 1;
  item.m_Anime.m_nTick = 14;
  Frame(item, 0);
  EXPECT_EQ(Shown(32, 32), kBack);
  EXPECT_EQ(item.m_Anime.m_nTick, 14);
}

INSTANTIATE_TEST_SUITE_P(Modes, ItemDraw, drawtest::Modes(), ModeName);

}  // namespace

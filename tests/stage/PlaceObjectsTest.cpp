// Placed characters and items: clones with consecutive IDs, placement offsets, objects outside the stage left out, removal from play.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlaceStage.h"
#include "data/system/SystemData.h"
#include "stage/Stage.h"

namespace {

using placetest::PlaceStage;

class PlaceObjects : public PlaceStage {};

TEST_F(PlaceObjects, ClonesTakeConsecutiveIdsAndOnesOutsideTheStageUseNone) {
  // Cell x of the stage is world pixel (x + 10) x 32; the stage ends at its cell 29.
  struct Case {
    int cell, step;
    std::vector<double> xs;
  } cases[] = {
      {5, 32, {480.5, 512.5, 544.5}},
      {28, 32, {1216.5, 1248.5}},  // the third clone would stand on cell 30
      {1, -32, {352.5, 320.5}},    // the third on cell -1
      {40, 0, {}},
  };
  for (const Case& c : cases) {
    scene.Charas().Clear();
    def.m_cOption2 = 2;
    def.m_sCopyXStep = static_cast<std::int16_t>(c.step);
    int id = 10;
    const int made = scene.PlaceChara(c.cell, 4, id, def, nullptr);
    EXPECT_EQ(made, static_cast<int>(c.xs.size())) << c.cell;
    EXPECT_EQ(id, 10 + made) << c.cell;
    std::vector<double> xs;
    std::vector<int> ids;
    for (const cChara& chara : scene.Charas()) {
      xs.push_back(chara.m_dX);
      ids.push_back(chara.m_nId);
      EXPECT_EQ(chara.m_sClone, chara.m_nId - 10);
      EXPECT_EQ(chara.m_dRight, chara.m_dX + 31);
      EXPECT_EQ(chara.m_nCellLeft, static_cast<int>(chara.m_dX) >> 5);
    }
    EXPECT_EQ(xs, c.xs) << c.cell;
    std::vector<int> expected(c.xs.size());
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = 10 + static_cast<int>(i);
    EXPECT_EQ(ids, expected) << c.cell;
  }
}

TEST_F(PlaceObjects, PlacementOffsetsMoveTheBodyAndThePlacedPositionUnlessTheOptionKeepsIt) {
  def.m_cOption2 = 1;
  def.m_sCopyXOffset = 8;
  def.m_sCopyXStep = 40;
  def.m_sCopyYOffset = -4;
  def.m_sCopyYStep = 2;
  def.m_bCopyXMirror = 1;
  struct Case {
    int facing, keepPlaced;
    double x1, y1, placedX1, placedY1;  // the second clone
  } cases[] = {
      // The cell (5, 4) starts at world (480, 448); its centre is (496, 464).
      {0, 0, 480.5 + 48, 448 - 2, 496 + 48, 464 - 2},
      {1, 0, 480.5 - 48, 448 - 2, 496 - 48, 464 - 2},  // mirrored for a character facing right
      {0, 1, 480.5 + 48, 448 - 2, 496, 464},
  };
  for (const Case& c : cases) {
    scene.Charas().Clear();
    g_SystemData.m_bLegacy733 = c.keepPlaced;
    def.m_cFacing = static_cast<std::int8_t>(c.facing);
    int id = 0;
    ASSERT_EQ(scene.PlaceChara(5, 4, id, def, nullptr), 2);
    const cChara& second = *std::next(scene.Charas().begin());
    EXPECT_EQ(second.m_dX, c.x1);
    EXPECT_EQ(second.m_dY, c.y1);
    EXPECT_EQ(second.m_dBottom, c.y1 + 31);
    EXPECT_EQ(second.m_dPlacedX, c.placedX1);
    EXPECT_EQ(second.m_dPlacedY, c.placedY1);
    EXPECT_EQ(second.m_nCellTop, static_cast<int>(c.y1) >> 5);
  }
}

TEST_F(PlaceObjects, ACarriedItemGoesWithEveryClone) {
  cItemData itemDef;
  itemDef.m_sGraphic = 6;
  cItem carried;
  carried.m_lpStage = &scene;
  carried.Setup(50, itemDef, 1);
  def.m_cOption2 = 1;
  int id = 0;
  ASSERT_EQ(scene.PlaceChara(3, 3, id, def, &carried), 2);
  for (cChara& chara : scene.Charas()) {
    EXPECT_EQ(chara.GetItem()->m_ItemData.m_sGraphic, 6);
    EXPECT_EQ(chara.GetItem()->m_bCarried, 1);
  }
}

TEST_F(PlaceObjects, AnItemIsPlacedAtItsOffsetInsideTheStageOnly) {
  // Items are 28 x 28, two pixels in from the cell's edges.
  struct Case {
    int cell, offsetX, offsetY;
    bool placed;
    double x;
  } cases[] = {
      {5, 0, 0, true, 482.5},
      {5, 10, -6, true, 492.5},
      {0, -3, 0, false, 0},   // its left edge leaves the stage
      {19, 0, 40, false, 0},  // so does its bottom
  };
  for (const Case& c : cases) {
    scene.Items().Clear();
    cItemData itemDef;
    itemDef.m_sValue1 = static_cast<std::int16_t>(c.offsetX);
    itemDef.m_sValue2 = static_cast<std::int16_t>(c.offsetY);
    int id = 7;
    EXPECT_EQ(scene.PlaceItem(c.cell, c.cell, id, itemDef), c.placed ? 1 : 0) << c.cell;
    EXPECT_EQ(id, c.placed ? 8 : 7);
    ASSERT_EQ(scene.Items().size(), c.placed ? 1u : 0u);
    if (!c.placed) continue;
    const cItem& item = *scene.Items().begin();
    EXPECT_EQ(item.m_nId, 7);
    EXPECT_EQ(item.m_dX, c.x);
    EXPECT_EQ(item.m_dY, (c.cell + 10) * 32 + 2 + c.offsetY);
    EXPECT_EQ(item.m_dRight, c.x + 27);
    // The camera stands at (0, 0).
    EXPECT_EQ(item.m_rcScreen.left, static_cast<int>(c.x) - 2);
  }
}

TEST_F(PlaceObjects, RemovingACharacterTakesItOutOfItsGroupListTheListAndItsReferences) {
  cPlayer& hero = AddHero(400, 400);
  def.m_cProbeKind = 2;
  cChara& summoner = AddChara(3, 500, 500);
  cChara& chara = AddChara(4, 600, 500);
  chara.InitRefs(&summoner);
  scene.CharasByGroup()[2] = {&summoner, &chara};
  scene.CharasByGroup()[5] = {&chara};  // entered again after a change of group
  scene.RemoveChara(chara);
  EXPECT_EQ(scene.CharasByGroup()[2], CharaPtrList{&summoner});
  EXPECT_TRUE(scene.CharasByGroup()[5].empty());
  EXPECT_EQ(Ids(scene.Charas()), std::vector<int>{3});
  EXPECT_TRUE(summoner.m_vecRefBy.empty());
  EXPECT_TRUE(hero.m_vecRefBy.empty());
  EXPECT_EQ(chara.m_lpParent, nullptr);
}

}  // namespace

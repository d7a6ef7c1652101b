// Summoned characters and items: the way out of a wall, objects outside the stage, the summoner's references, lifetimes and group lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "PlaceStage.h"
#include "stage/Stage.h"

namespace {

using placetest::PlaceStage;

// Creates characters and items through the scene's summon calls and checks where they stand, whom
// they refer to, how long they live and which lists hold them. The tests fill the record and the
// definition first, then pass an id by reference: the call hands out ids from there, advances it
// by one for each object created and returns their number. Cases that share one test clear the
// scene's lists between them.
class Summon : public PlaceStage {
 protected:
  int SummonAt(double x, double y, int& id, cCharaBase* summoner = nullptr, int dir = 0, int group = 1) {
    return scene.SummonChara(x, y, dir, group, record, def, id, summoner);
  }
  cChara* Find(int id) {
    for (cChara& chara : scene.Charas())
      if (chara.m_nId == id) return &chara;
    return nullptr;
  }

  cEdShot record;
};

// A character covers 32 pixels and row 21 begins at y 672: at y 641 its lowest pixel is 672, one
// deep, and it moves up to 640. At 642 it is two deep and isn't created.
TEST_F(Summon, ACharacterStuckOnePixelDeepStepsOutUpLeftOrUpAndLeft) {
  using Cells = std::vector<std::pair<int, int>>;
  const Cells floor = {{19, 21}, {20, 21}, {21, 21}, {22, 21}};
  const Cells wall = {{21, 19}, {21, 20}, {21, 21}};
  Cells corner = floor;
  corner.insert(corner.end(), wall.begin(), wall.end());
  struct Case {
    const char* name;
    double x, y;
    Cells solid;
    double blockerX;  // a block character standing there, or 0 for none
    bool created;
    double endX, endY;
  } cases[] = {
      {"open", 641, 641, {}, 0, true, 641, 641},
      {"floor", 640, 641, floor, 0, true, 640, 640},
      {"wall", 641, 640, wall, 0, true, 640, 640},
      {"corner", 641, 641, corner, 0, true, 640, 640},
      {"block character", 641, 640, {}, 672, true, 640, 640},  // edges that meet touch
      {"floor two deep", 640, 642, floor, 0, false, 0, 0},
      {"wall two deep", 642, 640, wall, 0, false, 0, 0},
      {"outside", 300, 640, {}, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    scene.Charas().Clear();
    ASSERT_TRUE(scene.SetupMapBlocks(Data()));
    for (const auto& [column, row] : c.solid) SetHit(column, row, BLOCKHIT_SOLID);
    if (c.blockerX != 0) {
      // Set for the blocker alone; the character summoned below must not be one.
      def.m_bBlockChara = 1;
      AddChara(5, c.blockerX, 620);
      def.m_bBlockChara = 0;
    }
    int id = 100;
    EXPECT_EQ(SummonAt(c.x, c.y, id), c.created ? 1 : 0) << c.name;
    EXPECT_EQ(id, c.created ? 101 : 100) << c.name;
    const cChara* chara = Find(100);
    ASSERT_EQ(chara != nullptr, c.created) << c.name;
    if (!chara) continue;
    EXPECT_EQ(chara->m_dX, c.endX) << c.name;
    EXPECT_EQ(chara->m_dY, c.endY) << c.name;
    EXPECT_EQ(chara->m_dBottom, c.endY + 31) << c.name;
    EXPECT_FALSE(scene.IsBlocked(*chara)) << c.name;
  }
}

TEST_F(Summon, AKeptCharacterBelongsToItsSummonerAndEntersTheFrontOfItsGroup) {
  Physics(1.0, 2);
  cPlayer& hero = AddHero(400, 400);
  cChara& summoner = AddChara(3, 500, 500);
  // The summoner is listed beforehand, so that the new character's place in front of it shows.
  scene.CharasByGroup()[3] = {&summoner};
  def.m_nScore = 500;
  record.m_cSummonOption3 = 1;
  record.m_bRange = 1;
  record.m_sRange = 25;
  record.m_bAttackForOwner = 1;
  record.m_cOwnerFlowId = 7;
  int id = 40;
  ASSERT_EQ(SummonAt(700, 600, id, &summoner, 1, 3), 1);
  cChara& chara = *Find(40);
  EXPECT_EQ(chara.m_nDir, 1);
  EXPECT_EQ(chara.m_nBlockKind, 3);
  EXPECT_EQ(chara.m_CharaData.m_nScore, 0);
  // The placed position is the centre of the 32-pixel character: 700 + 16.
  EXPECT_EQ(chara.m_dPlacedX, 716);
  EXPECT_EQ(chara.m_dPlacedY, 616);
  EXPECT_EQ(chara.m_lpParent, &summoner);
  EXPECT_EQ(summoner.m_vecRefBy, (std::vector<CharaRef>{{&chara, 4}}));
  EXPECT_EQ(chara.m_vecTarget[0], &hero);
  // 25 tenths of a second are 25 * 6 = 150 frames at 60 a second, which makes 300 steps at 2 steps
  // per frame.
  EXPECT_EQ(chara.m_nLife, 25 * 6 * 2);
  EXPECT_EQ(chara.m_bAttackForParent, 1);
  EXPECT_EQ(chara.m_cParentFlowId, 7);
  EXPECT_EQ(scene.CharasByGroup()[3].front(), &chara);
  EXPECT_EQ(scene.CharasByGroup()[3].size(), 2u);
}

TEST_F(Summon, ClonesTakeConsecutiveIdsAndOneInAWallUsesNone) {
  // Two clones besides the first character make three places, 32 pixels apart.
  def.m_cOption2 = 2;
  def.m_sCopyXStep = 32;
  def.m_bCopyXMirror = 1;
  SetHit(21, 20, BLOCKHIT_SOLID);  // the whole place of the second clone
  int id = 0;
  // Facing right the offsets are mirrored: the clones would stand at 704, 672 and 640.
  EXPECT_EQ(SummonAt(704, 640, id, nullptr, 1, 0), 2);
  // The clone refused at 672 takes no id, so the one at 640 gets 1 and the next free id is 2.
  EXPECT_EQ(id, 2);
  std::vector<double> xs;
  for (const cChara& chara : scene.Charas()) xs.push_back(chara.m_dX);
  EXPECT_EQ(xs, (std::vector<double>{704, 640}));
  EXPECT_EQ(Ids(scene.Charas()), (std::vector<int>{0, 1}));
  // The list of group 0 holds them newest first.
  std::vector<int> group;
  for (const cCharaBase* chara : scene.CharasByGroup()[0]) group.push_back(chara->m_nId);
  EXPECT_EQ(group, (std::vector<int>{1, 0}));
}

// INT_MAX stands for no limit, so a counted lifetime stops at INT_MAX - 1: 30000 * 6 * 1048576 is
// about 1.9e11, far above an int's range, and must be capped instead of wrapping.
TEST_F(Summon, LifetimesCountLogicStepsAndSaturate) {
  struct Case {
    int on, tenths, stepsPerFrame, life;
  } cases[] = {
      {0, 25, 1, INT_MAX},  // endless
      {1, 25, 1, 150},
      {1, 25, 3, 450},
      {1, 30000, 1 << 20, INT_MAX - 1},  // would wrap to a negative lifetime
  };
  for (const Case& c : cases) {
    scene.Charas().Clear();
    scene.Items().Clear();
    Data().m_nStepsPerFrame = c.stepsPerFrame;
    record.m_bRange = static_cast<std::int8_t>(c.on);
    record.m_sRange = static_cast<std::int16_t>(c.tenths);
    int id = 0;
    ASSERT_EQ(SummonAt(640, 640, id), 1);
    EXPECT_EQ(scene.Charas().begin()->m_nLife, c.life) << c.tenths << " x " << c.stepsPerFrame;
    ASSERT_EQ(scene.SummonItem(640, 640, record, cItemData(), id), 1);
    EXPECT_EQ(scene.Items().begin()->m_nLife, c.life) << c.tenths << " x " << c.stepsPerFrame;
  }
}

// The lists are numbered 0 to 7; group 9 would index past them, so it falls back to list 0.
TEST_F(Summon, AGroupOutsideTheEightListsIsEnteredInTheFirst) {
  int id = 0;
  ASSERT_EQ(SummonAt(640, 640, id, nullptr, 0, 9), 1);
  EXPECT_EQ(scene.CharasByGroup()[0].size(), 1u);
}

// The item stands at the 2-pixel inset plus the definition's offset: x + 2 + 4 and y + 2 - 1. The
// stage limits apply to that place: 316 puts the left edge at 322 and is accepted, 313 puts it at
// 319 and isn't.
TEST_F(Summon, AnItemStandsAtItsCellOffsetAndPlacementOffsetInsideTheStageOnly) {
  // Items are 28 x 28, two pixels in from the summoned cell's edges.
  cItemData itemDef;
  itemDef.m_sValue1 = 4;
  itemDef.m_sValue2 = -1;
  struct Case {
    double x, y;
    bool created;
  } cases[] = {{640, 640, true}, {316, 640, true}, {313, 640, false}, {640, 934, false}};
  int id = 20;
  int expectedId = 20;
  for (const Case& c : cases) {
    scene.Items().Clear();
    EXPECT_EQ(scene.SummonItem(c.x, c.y, record, itemDef, id), c.created ? 1 : 0) << c.x;
    ASSERT_EQ(scene.Items().size(), c.created ? 1u : 0u) << c.x;
    if (c.created) {
      const cItem& item = *scene.Items().begin();
      EXPECT_EQ(item.m_nId, expectedId++);
      EXPECT_EQ(item.m_dX, c.x + 6);
      EXPECT_EQ(item.m_dY, c.y + 1);
      EXPECT_EQ(item.m_dBottom, c.y + 28);
      EXPECT_EQ(item.m_bCarried, 0);
    }
    EXPECT_EQ(id, expectedId);
  }
}

}  // namespace

// A sword at its owner: the steps of its sword type timed in logic steps, sized and placed by each entry, and its end when the steps run out or the owner goes.
#include <gtest/gtest.h>

#include "stage/ShotStage.h"
#include "stage/objects/MoverMath.h"

namespace {

using shottest::ShotStage;

// Steps a sword attached to an owner and checks its size, place, direction and end. A sword is a
// shot with m_bIsShot at 0 that finds its owner by the id in m_nShooterId, and its sizes and times
// in the database's sword type. A test therefore fills Entries and adds the owner before it calls
// Step, which returns 0 while the sword lasts and 1 when it ends.
constexpr int kOwnerId = 5;

cSwordTypeEntry Entry(int anchor, int w, int h, int time) {
  cSwordTypeEntry e;
  e.m_nAnchor = anchor;
  e.m_nWidth = w;
  e.m_nHeight = h;
  e.m_nTime = time;
  return e;
}

class Sword : public ShotStage {
 protected:
  void SetUp() override { g_Database.m_vecSwordType.assign(1, cSwordTypeData()); }
  std::vector<cSwordTypeEntry>& Entries() { return g_Database.m_vecSwordType[0].m_vecEntry; }
  cShot& AddSword(int scale = 1) {
    cShot& sword = AddShot(0, 0);
    sword.m_bIsShot = 0;
    sword.m_nShooterId = kOwnerId;
    sword.m_EdShot.m_cMoveKind = 0;
    sword.m_EdShot.m_cScale = static_cast<std::int8_t>(scale);
    return sword;
  }
};

// An entry of time 1 at 2 steps per frame lasts 1 * 2 * 6 = 12 steps, and step 13 switches to the
// next one. The new size follows a step later: in step 13 the entry is already 1 but the width
// still 16, and step 14 makes it 24. Step 26 ends the sword.
TEST_F(Sword, EachEntryLastsItsTimeInLogicStepsPlusTheStepThatSwitches) {
  Physics(1.0, 2);
  Entries() = {Entry(SWORD_FRONT, 16, 8, 1), Entry(SWORD_FRONT, 24, 12, 1)};
  AddChara(kOwnerId, 500, 400);
  cShot& sword = AddSword();
  const int entrySteps = 1 * Data().m_nStepsPerFrame * 6 + 1;
  ASSERT_EQ(entrySteps, 13);
  for (int step = 1; step < 2 * entrySteps; ++step) {
    ASSERT_EQ(Step(sword), 0) << "step " << step;
    EXPECT_EQ(sword.m_nSwordEntry, step < entrySteps ? 0 : 1) << "step " << step;
    EXPECT_EQ(sword.m_nWidth, step <= entrySteps ? 16 : 24) << "step " << step;
  }
  EXPECT_EQ(Step(sword), 1) << "ends in step " << 2 * entrySteps;
}

// 2147483647 * 9 * 6 is about 1.2e11; wrapped to 32 bits it could come out small or negative and
// end the sword at once.
TEST_F(Sword, TheLongestEntryTimeDoesNotWrapIntoAnEarlyEnd) {
  Physics(1.0, 9);
  Entries() = {Entry(SWORD_FRONT, 16, 8, 2147483647)};
  AddChara(kOwnerId, 500, 400);
  cShot& sword = AddSword();
  for (int step = 1; step <= 3; ++step) ASSERT_EQ(Step(sword), 0);
  EXPECT_EQ(sword.m_nStepCount, 3);
  EXPECT_EQ(sword.m_nSwordEntry, 0);
}

TEST_F(Sword, ASwordEndsInTheStepAfterItsOwnerIsRemoved) {
  Entries() = {Entry(SWORD_FRONT, 16, 8, 5)};
  cChara& owner = AddChara(kOwnerId, 500, 400);
  cShot& sword = AddSword();
  ASSERT_EQ(Step(sword), 0);
  scene.RemoveChara(owner);
  EXPECT_EQ(Step(sword), 1);
}

TEST_F(Sword, TheHeroOwnsSwordsByItsIdToo) {
  Entries() = {Entry(SWORD_ABOVE, 16, 8, 5)};
  AddHero(500, 400);
  cShot& sword = AddSword();
  sword.m_nShooterId = 1;
  ASSERT_EQ(Step(sword), 0);
  EXPECT_DOUBLE_EQ(sword.m_dY, 400 - 8);
}

// There is no entry 0 to read, so the step must end the sword before it looks one up.
TEST_F(Sword, ASwordTypeWithoutEntriesEndsAtItsFirstStep) {
  Entries().clear();
  AddChara(kOwnerId, 500, 400);
  EXPECT_EQ(Step(AddSword()), 1);
}

TEST_F(Sword, EachAnchorPlacesTheScaledSwordBesideItsOwnerThenShiftsItByTheOffsets) {
  constexpr int scale = 2, w = 16 * scale, h = 8 * scale, offX = 3, offY = 5;
  struct Case {
    int anchor, ownerDir, mirrorX, mirrorY;
  };
  const Case cases[] = {
      {SWORD_FRONT, 1, 1, 0},  {SWORD_FRONT, 0, 1, 0}, {SWORD_FRONT, 1, 0, 1}, {SWORD_BEHIND, 1, 1, 0},
      {SWORD_BEHIND, 0, 1, 1}, {SWORD_ABOVE, 1, 1, 1}, {SWORD_ABOVE, 0, 0, 0}, {SWORD_BELOW, 1, 0, 0},
      {SWORD_BELOW, 0, 1, 1},  {7, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "anchor " << c.anchor << " owner facing " << c.ownerDir << " mirrors "
                                    << c.mirrorX << c.mirrorY);
    cShotList(scene).Clear();
    scene.Charas().Clear();
    // This list holds pointers, which would be left referring to the characters just cleared.
    scene.CharasByGroup()[0].clear();
    cSwordTypeEntry entry = Entry(c.anchor, 16, 8, 5);
    entry.m_nOffsetX = offX;
    entry.m_nOffsetY = offY;
    entry.m_bMirrorX = c.mirrorX;
    entry.m_bMirrorY = c.mirrorY;
    Entries() = {entry};
    cChara& owner = AddChara(kOwnerId, 500, 400);
    owner.m_nDir = c.ownerDir;
    cShot& sword = AddSword(scale);
    // A known start, since an anchor such as 7 that matches no placement keeps the sword's
    // position: 600 and 300 then change only by the offsets, to 594 and 310.
    sword.m_dX = 600;
    sword.m_dY = 300;
    ASSERT_EQ(Step(sword), 0);

    const int sx = Trunc(scene.Camera().m_ScrollX.m_dPos), sy = Trunc(scene.Camera().m_ScrollY.m_dPos);
    // Screen rectangles plus the camera's scroll give map pixels; right and bottom are the last
    // pixels inside, hence the + 1 below.
    const int left = owner.m_rcScreen.left + sx, right = owner.m_rcScreen.right + sx;
    const int top = owner.m_rcScreen.top + sy, bottom = owner.m_rcScreen.bottom + sy;
    const int cx = left + 32 / 2, cy = top + 32 / 2;
    const bool facesRight = c.ownerDir == 1;
    double x = 600, y = 300;
    int dir = c.ownerDir;
    if (c.anchor == SWORD_FRONT) {
      x = facesRight ? right + 1 : left - w;
      y = cy - h / 2;
    } else if (c.anchor == SWORD_BEHIND) {
      dir = 1 - c.ownerDir;
      x = facesRight ? left - w : right + 1;
      y = cy - h / 2;
    } else if (c.anchor == SWORD_ABOVE) {
      x = cx - w / 2;
      y = top - h;
    } else if (c.anchor == SWORD_BELOW) {
      x = cx - w / 2;
      y = bottom + 1;
    }
    // Mirroring takes effect only for an owner facing right, and the scale applies to the offsets
    // too: 3 becomes 6, subtracted when mirrored.
    x += facesRight && c.mirrorX ? -scale * offX : scale * offX;
    y += facesRight && c.mirrorY ? -scale * offY : scale * offY;
    EXPECT_DOUBLE_EQ(sword.m_dX, x);
    EXPECT_DOUBLE_EQ(sword.m_dY, y);
    EXPECT_EQ(sword.m_nDir, dir);
    EXPECT_EQ(sword.m_nWidth, w);
    EXPECT_EQ(sword.m_nHeight, h);
    EXPECT_EQ(sword.m_rcCell.right, w);
    // The base rectangles keep the entry's own size, 8 high, while the working ones carry the
    // scale.
    EXPECT_EQ(sword.m_rcCellBase.bottom, 8);
    EXPECT_EQ(sword.m_rcHitOffset.nWidth, w);
    EXPECT_EQ(sword.m_rcHitBase.nHeight, 8);
    EXPECT_DOUBLE_EQ(sword.m_dRight, x + w - 1);
  }
}

}  // namespace

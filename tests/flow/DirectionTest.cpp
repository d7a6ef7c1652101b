// Direction codes made absolute by the facing, the input held when the flow started or held now, and replays' reading of "any direction".
#include <gtest/gtest.h>

#include "MoveStage.h"
#include "data/flows/FlowEnums.h"
#include "data/flows/InputDirection.h"
#include "flow/movement/Direction.h"
#include "shell/Input.h"
#include "support/PlaySessionReset.h"

namespace movetest {
namespace {

// Input direction indexes.
constexpr int kNone = 0, kLeft = 1, kRight = 2, kUp = 3, kDown = 4, kUpLeft = 5, kDownLeft = 6, kUpRight = 7,
              kDownRight = 8, kAny = 9;

class DirectionTest : public MoveStage {};

// Each row sets the facing and the start direction, then resolves one code against them. DIR_FRONT
// gives left for facing 0 and right for facing 1, while DIR_FRONT_Y gives up for 0 and down for 1;
// the two back codes are the reverse.
TEST_F(DirectionTest, CodesByFacingAndStartInput) {
  cChara& chara = Walker(400, kOnFloorY);
  struct Case {
    int dir;
    int facing;
    int startDir;
    int inputFlag;
    int allowDiagonal;
    MoveDir expected;
  };
  // With DIR_INPUT, a start direction of kNone or the out-of-range 10 falls back to the facing.
  // When diagonals are not allowed, a diagonal keeps only its horizontal part: up-left gives
  // DIR_LEFT even for a character facing right. kAny follows the facing only when the input flag
  // is 0.
  const Case cases[] = {
      {DIR_FRONT, 0, kNone, 1, 1, DIR_LEFT},
      {DIR_FRONT, 1, kNone, 1, 1, DIR_RIGHT},
      {DIR_BACK, 0, kNone, 1, 1, DIR_RIGHT},
      {DIR_BACK, 1, kNone, 1, 1, DIR_LEFT},
      {DIR_FRONT_Y, 0, kNone, 1, 1, DIR_UP},
      {DIR_FRONT_Y, 1, kNone, 1, 1, DIR_DOWN},
      {DIR_BACK_Y, 0, kNone, 1, 1, DIR_DOWN},
      {DIR_BACK_Y, 1, kNone, 1, 1, DIR_UP},
      // Absolute codes pass, diagonals too, whatever the diagonal setting.
      {DIR_LEFT, 1, kNone, 1, 0, DIR_LEFT},
      {DIR_UP, 0, kNone, 1, 0, DIR_UP},
      {DIR_DOWN_RIGHT, 0, kNone, 1, 0, DIR_DOWN_RIGHT},
      {DIR_UP_LEFT, 1, kNone, 1, 0, DIR_UP_LEFT},
      {42, 0, kNone, 1, 0, static_cast<MoveDir>(42)},
      // The input held when the flow started.
      {DIR_INPUT, 0, kNone, 1, 1, DIR_LEFT},
      {DIR_INPUT, 1, kNone, 1, 1, DIR_RIGHT},
      {DIR_INPUT, 1, kLeft, 1, 1, DIR_LEFT},
      {DIR_INPUT, 0, kRight, 1, 1, DIR_RIGHT},
      {DIR_INPUT, 0, kUp, 1, 0, DIR_UP},
      {DIR_INPUT, 0, kDown, 1, 0, DIR_DOWN},
      {DIR_INPUT, 0, kUpLeft, 1, 1, DIR_UP_LEFT},
      {DIR_INPUT, 0, kDownLeft, 1, 1, DIR_DOWN_LEFT},
      {DIR_INPUT, 0, kUpRight, 1, 1, DIR_UP_RIGHT},
      {DIR_INPUT, 0, kDownRight, 1, 1, DIR_DOWN_RIGHT},
      {DIR_INPUT, 1, kUpLeft, 1, 0, DIR_LEFT},
      {DIR_INPUT, 1, kDownLeft, 1, 0, DIR_LEFT},
      {DIR_INPUT, 0, kUpRight, 1, 0, DIR_RIGHT},
      {DIR_INPUT, 0, kDownRight, 1, 0, DIR_RIGHT},
      // "Any direction" stays DIR_FRONT with the flag: it is not made absolute again.
      {DIR_INPUT, 1, kAny, 1, 1, DIR_FRONT},
      {DIR_INPUT, 1, kAny, 0, 1, DIR_RIGHT},
      {DIR_INPUT, 0, kAny, 0, 0, DIR_LEFT},
      {DIR_INPUT, 1, 10, 1, 1, DIR_RIGHT},
  };
  for (const Case& c : cases) {
    chara.m_nDir = c.facing;
    flow.m_nStartDir = c.startDir;
    // The fourth argument is 0 here, so DIR_INPUT reads flow.m_nStartDir and not the input held
    // now.
    EXPECT_EQ(ResolveDirection(chara, &flow, c.dir, 0, c.inputFlag, c.allowDiagonal), c.expected)
        << "dir " << c.dir << " facing " << c.facing << " start " << c.startDir << " flag " << c.inputFlag
        << " diagonal " << c.allowDiagonal;
  }
}

// The facing (right), the start direction (left) and the live input (up-left) all differ, so the
// result tells which of them was read.
TEST_F(DirectionTest, LiveInputReadsTheFirstRecordNow) {
  cChara& chara = Walker(400, kOnFloorY);
  chara.m_nDir = 1;
  flow.m_nStartDir = kLeft;
  EXPECT_EQ(ResolveDirection(chara, &flow, DIR_INPUT, 1, 1, 1), DIR_RIGHT) << "no record: nothing is held";
  // The live direction comes from the first input record, so the record has to exist before its
  // up-left list can be filled. Until then the live reading falls back to the facing, even though
  // the flow has a start direction.
  GameSession().m_Input.resize(1);
  GameSession().m_Input[0].m_vecDirTransition[kUpLeft].assign(1, INPUTTRANSITION{1, 3});
  EXPECT_EQ(ResolveDirection(chara, &flow, DIR_INPUT, 1, 1, 1), DIR_UP_LEFT);
  // DIR_LEFT is also the start direction here, so only the check above, with diagonals allowed,
  // proves that the live input was read.
  EXPECT_EQ(ResolveDirection(chara, &flow, DIR_INPUT, 1, 1, 0), DIR_LEFT);
  EXPECT_EQ(ResolveDirection(chara, &flow, DIR_INPUT, 0, 1, 1), DIR_LEFT) << "the start direction, not the live one";
}

// A null flow is accepted: DIR_INPUT then behaves as with a start direction of kNone and gives the
// facing, here right.
TEST_F(DirectionTest, WithoutARunningFlowNoInputWasHeld) {
  cChara& chara = Walker(400, kOnFloorY);
  chara.m_nDir = 1;
  EXPECT_EQ(ResolveDirection(chara, nullptr, DIR_INPUT, 0, 1, 1), DIR_RIGHT);
}

TEST(InputToDirectionTest, ReplaysReadAnyDirectionByTheirVersion) {
  struct Case {
    int version;
    int frontFlag;
    MoveDir expected;
  };
  // In these rows the flag decides at version 0 and again at 780 and 912. Versions 700 and 777
  // give DIR_FRONT although the flag is 0, and 778 and 779 give DIR_RIGHT although it is 1.
  const Case cases[] = {
      {0, 1, DIR_FRONT},   {0, 0, DIR_RIGHT},   {777, 0, DIR_FRONT}, {700, 0, DIR_FRONT}, {778, 1, DIR_RIGHT},
      {779, 1, DIR_RIGHT}, {780, 1, DIR_FRONT}, {780, 0, DIR_RIGHT}, {912, 0, DIR_RIGHT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InputToDirection(kAny, c.frontFlag, 1, c.version), c.expected)
        << "version " << c.version << " flag " << c.frontFlag;
    EXPECT_EQ(InputToDirection(kDown, c.frontFlag, 1, c.version), DIR_DOWN)
        << "held directions do not depend on the version";
  }
}

}  // namespace
}  // namespace movetest

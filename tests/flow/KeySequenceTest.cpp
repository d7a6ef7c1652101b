// Key sequences matched against the keys' history: tolerance, overlap, mirror, match modes, the history's end and continuous flows.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "data/flows/Flow.h"
#include "data/flows/FlowEnums.h"
#include "data/flows/KeyCond.h"
#include "data/system/SystemData.h"
#include "flow/FlowInterpreter.h"
#include "flow/conditions/KeyCondCheck.h"
#include "flow/conditions/KeyCursors.h"
#include "shell/Input.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/objects/chara/Player.h"
#include "support/TestStage.h"

namespace keyseqtest {
namespace {

// Direction and button words as the poll leaves them.
constexpr std::int16_t kL = INPUT_LEFT, kR = INPUT_RIGHT, kU = INPUT_UP, kD = INPUT_DOWN;
constexpr std::int16_t kB1 = 1, kB2 = 2;

// Key condition lines: direction lines 0 to 9, then button lines 10 (no button) to 18.
constexpr int kNoDir = 0, kLineRight = 2, kLineUp = 3, kLineDown = 4, kLineUpRight = 7, kLineDownRight = 8;
constexpr int kLineB1 = 11, kLineB2 = 12;
constexpr int kPress = 1, kRelease = 2;

// Keys held for a number of frames.
struct Keys {
  std::int16_t dir;
  std::int16_t buttons;
  // Zero frames records nothing, which the gap timelines use to express no gap at all.
  int frames;
};
using Timeline = std::vector<Keys>;

// The frames oldest first, each recorded as the frame step records the polled keys.
void Feed(cInput& input, const Timeline& timeline) {
  // A key held across neighbouring entries stays in one run: four frames of right followed by two
  // of right with button 1 make right 6 frames long and button 1 only 2. Feeding again later
  // continues the same history.
  for (const Keys& keys : timeline) {
    for (int f = 0; f < keys.frames; ++f) {
      input.m_wDirection = keys.dir;
      input.m_wButton = keys.buttons;
      input.RecordTransitions();
    }
  }
}

cInput Played(const Timeline& timeline) {
  cInput input;
  Feed(input, timeline);
  return input;
}

// A condition over the given lines, any hold counting unless bounds are given.
struct Cond {
  std::vector<std::pair<int, int>> lines;  // line, setting
  int mode = KEYJOIN_ALL;
  int holdMin = 0, holdMax = 0;  // both 0: any hold
  int mirror = 0;

  // Lines that are not named keep the default setting and are not tested.
  cKeyCond Make() const {
    cKeyCond cond;
    for (const auto& [line, setting] : lines)
      cond.m_vecKeyState.at(static_cast<std::size_t>(line)) = static_cast<std::int8_t>(setting);
    cond.m_cMatchMode = static_cast<std::int8_t>(mode);
    cond.m_sHoldMin = static_cast<std::int16_t>(holdMin);
    cond.m_sHoldMax = static_cast<std::int16_t>(holdMax);
    // Bounds of 0 and 5 are real bounds, although the lower one is 0; only a pair of zeros
    // switches the hold test off.
    cond.m_bAnyHold = holdMin == 0 && holdMax == 0;
    cond.m_bMirrorByFacing = static_cast<std::int8_t>(mirror);
    return cond;
  }
};

// The mode stays KEYJOIN_ALL, so every line named must be pressed at the same time.
Cond Pressed(std::initializer_list<int> lines) {
  Cond cond;
  for (int line : lines) cond.lines.push_back({line, kPress});
  return cond;
}

struct Case {
  const char* name;
  Timeline timeline;
  std::vector<Cond> conds;  // oldest first
  KeySeqRules rules;
  bool faceLeft;
  int expected;
};

// The matcher takes pointers to the conditions. They are gathered only after conds is complete,
// since a push_back that moved its storage would leave the earlier pointers dangling. The order,
// oldest first, is kept.
int Match(const Case& c) {
  const cInput input = Played(c.timeline);
  std::vector<cKeyCond> conds;
  for (const Cond& cond : c.conds) conds.push_back(cond.Make());
  std::vector<cKeyCond*> sequence;
  for (cKeyCond& cond : conds) sequence.push_back(&cond);
  return MatchKeySequence(input, sequence, c.faceLeft, c.rules);
}

void ExpectMatches(std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(Match(c), c.expected) << c.name;
}

// The rules not named here keep their defaults, so a sequence built this way is not continuous and
// has no earlier match.
KeySeqRules Tolerance(int frames, bool allowOverlap = false) {
  return {.nTolerance = frames, .bAllowOverlap = allowOverlap};
}

// The tolerance bridges gaps between conditions, not the gap up to now: right ended two frames ago
// and still fails with a tolerance of 3. Without any recorded frame even a release fails, unlike
// in CheckKeyCondList.
TEST(KeySequence, OneConditionIsTestedAtTheNewestFrameOnly) {
  const Timeline rightThenNothing = {{kR, 0, 5}, {0, 0, 2}};
  ExpectMatches({
      {"right ended two frames ago", rightThenNothing, {Pressed({kLineRight})}, Tolerance(3), false, 0},
      {"right released now", rightThenNothing, {{{{kLineRight, kRelease}}}}, {}, false, 1},
      {"no direction now", rightThenNothing, {Pressed({kNoDir})}, {}, false, 1},
      {"held now", {{kR, 0, 5}}, {Pressed({kLineRight})}, {}, false, 1},
      {"nothing recorded", {}, {{{{kLineRight, kRelease}}}}, {}, false, 0},
  });
}

// Each gap is measured by itself and the gaps are not added up. The three-step case with gaps of 2
// and 1 frames passes a tolerance of 2 although they total 3, and a first gap of 3 frames fails
// it.
TEST(KeySequence, TheToleranceIsTheLongestGapBetweenTwoConditions) {
  // Button 1, a gap of released keys, then right.
  const auto gap = [](int frames) { return Timeline{{0, kB1, 3}, {0, 0, frames}, {kR, 0, 4}}; };
  const std::vector<Cond> b1ThenRight = {Pressed({kLineB1}), Pressed({kLineRight})};
  // Down, a gap, button 1, a frame's gap, right.
  const auto threeGaps = [](int first) {
    return Timeline{{kD, 0, 2}, {0, 0, first}, {0, kB1, 3}, {0, 0, 1}, {kR, 0, 2}};
  };
  const std::vector<Cond> downB1Right = {Pressed({kLineDown}), Pressed({kLineB1}), Pressed({kLineRight})};
  ExpectMatches({
      {"tolerance 0, no gap", gap(0), b1ThenRight, Tolerance(0), false, 1},
      {"tolerance 0, gap 1", gap(1), b1ThenRight, Tolerance(0), false, 0},
      {"tolerance 3, no gap", gap(0), b1ThenRight, Tolerance(3), false, 1},
      {"tolerance 3, gap 3", gap(3), b1ThenRight, Tolerance(3), false, 1},
      {"tolerance 3, gap 4", gap(4), b1ThenRight, Tolerance(3), false, 0},
      {"three steps, each gap within", threeGaps(2), downB1Right, Tolerance(2), false, 1},
      {"three steps, the first gap too long", threeGaps(3), downB1Right, Tolerance(2), false, 0},
  });
}

// Down then button 1, where down may be found only on button 1's first frame.
TEST(KeySequence, AnEarlierConditionOnTheNextOnesFirstFrameIsAnOverlap) {
  // Button 1 covers its whole 4-frame run, so the search for down starts on the frame before it
  // and finds nothing. Only a retry on button 1's first frame can find down, and that retry is not
  // made with a tolerance of 0.
  const Timeline together = {{0, 0, 3}, {kD, kB1, 1}, {0, kB1, 3}};
  const Timeline before = {{kD, 0, 1}, {0, 0, 2}, {0, kB1, 4}};
  // Down comes on button 1's third frame, which neither the search backwards nor the retry on the
  // first frame looks at.
  const Timeline afterB1Began = {{0, kB1, 2}, {kD, kB1, 1}};
  const std::vector<Cond> downThenB1 = {Pressed({kLineDown}), Pressed({kLineB1})};
  Cond longB1 = Pressed({kLineB1});
  // On the frame it shares with down, button 1 has been held for 1 frame, below this minimum of 2.
  // The later condition does not hold there, so the frame does not count as an overlap and the
  // sequence matches even where overlaps are refused.
  longB1.holdMin = 2;
  longB1.holdMax = 10;
  ExpectMatches({
      {"together, no tolerance: no retry", together, downThenB1, Tolerance(0, true), false, 0},
      {"together, overlap allowed", together, downThenB1, Tolerance(3, true), false, 1},
      {"together, no overlap: one press", together, downThenB1, Tolerance(3, false), false, 0},
      {"together, no overlap, button 1 short there", together, {downThenB1[0], longB1}, Tolerance(3), false, 1},
      {"found going back: no overlap test", before, downThenB1, Tolerance(3, false), false, 1},
      {"down only after button 1 began", afterB1Began, downThenB1, Tolerance(3, true), false, 0},
  });
}

// A quarter circle forward and button 1, written for facing right.
TEST(KeySequence, MirroredConditionsSwapLeftAndRightWhenFacingLeft) {
  Cond down = Pressed({kLineDown}), downForward = Pressed({kLineDownRight}), forwardB1 = Pressed({kLineRight, kLineB1});
  // The flags must be set before motion is built, because motion holds copies of the three
  // conditions.
  for (Cond* c : {&down, &downForward, &forwardB1}) c->mirror = 1;
  const std::vector<Cond> motion = {down, downForward, forwardB1};
  Cond unmirroredForward = Pressed({kLineRight});
  // Mirroring also swaps the diagonals: facing left, a condition on up-right is read as up-left
  // and one on down-right as down-left. Down itself stays the same.
  Cond jumpForward = Pressed({kLineUpRight});
  jumpForward.mirror = 1;
  const Timeline toRight = {{kD, 0, 2}, {kD | kR, 0, 2}, {kR, kB1, 1}};
  const Timeline toLeft = {{kD, 0, 2}, {kD | kL, 0, 2}, {kL, kB1, 1}};
  ExpectMatches({
      {"facing right, entered to the right", toRight, motion, {}, false, 1},
      {"facing left, entered to the left", toLeft, motion, {}, true, 1},
      {"facing left, entered to the right", toRight, motion, {}, true, 0},
      {"facing right, entered to the left", toLeft, motion, {}, false, 0},
      {"not mirrored: right stays right", {{kL, 0, 2}}, {unmirroredForward}, {}, true, 0},
      {"up-left read for up-right", {{kU | kL, 0, 2}}, {jumpForward}, {}, true, 1},
      {"down-left read for down-right", {{kD | kL, 0, 2}}, {downForward}, {}, true, 1},
  });
}

// Right held 6 frames, button 1 for its last 2: the modes pick which line's frames the condition
// covers, and so where the condition before it is looked for.
TEST(KeySequence, ModesDecideWhetherAConditionHoldsAndHowLongItCovers) {
  const cInput input = Played({{kR, 0, 4}, {kR, kB1, 2}});
  // At the newest frame right has been held for 6 frames, button 1 for 2, and button 2 has been
  // released for 6. The hold bounds are applied to each line before the mode joins them: with
  // bounds 1 to 2 right drops out, so "one" sees only button 1 and holds with a length of 2.
  const KeyCursors now(input);
  struct ModeCase {
    const char* name;
    Cond cond;
    int expected;
    std::int64_t length;  // frames covered, when it holds
  };
  const ModeCase cases[] = {
      {"all: the shortest", {{{kLineRight, kPress}, {kLineB1, kPress}}, KEYJOIN_ALL}, 1, 2},
      {"any: the longest", {{{kLineRight, kPress}, {kLineB1, kPress}}, KEYJOIN_ANY}, 1, 6},
      {"one: the line that held", {{{kLineRight, kPress}, {kLineB2, kPress}}, KEYJOIN_ONE}, 1, 6},
      {"one: two hold", {{{kLineRight, kPress}, {kLineB1, kPress}}, KEYJOIN_ONE}, 0, 0},
      {"all: button 1 below the bounds", {{{kLineRight, kPress}, {kLineB1, kPress}}, KEYJOIN_ALL, 3, 8}, 0, 0},
      {"any: right within the bounds", {{{kLineRight, kPress}, {kLineB1, kPress}}, KEYJOIN_ANY, 3, 8}, 1, 6},
      {"one: button 1 within the bounds", {{{kLineRight, kPress}, {kLineB1, kPress}}, KEYJOIN_ONE, 1, 2}, 1, 2},
      {"all: right above the bounds", {{{kLineRight, kPress}}, KEYJOIN_ALL, 1, 5}, 0, 0},
      {"all: released button 2", {{{kLineB2, kRelease}}}, 1, 6},
      {"all: every line '--'", {}, 1, 0},
      {"any: every line '--'", {{}, KEYJOIN_ANY}, 0, 0},
  };
  for (const ModeCase& c : cases) {
    // The start value of -1 is no valid length, so a match that left the length unset would not
    // pass as one covering 0 frames.
    std::int64_t length = -1;
    EXPECT_EQ(MatchKeyCond(c.cond.Make(), now, false, length), c.expected) << c.name;
    // The length is compared only for a match; the 0 in the failing rows is just a filler.
    if (c.expected) {
      EXPECT_EQ(length, c.length) << c.name;
    }
  }

  // The covered length decides where the condition before is looked for. "Any" covers right's 6
  // frames and finds up just before them, while "all" covers button 1's 2 frames and finds right
  // alone in front of them.
  const Timeline upFirst = {{kU, 0, 1}, {kR, 0, 4}, {kR, kB1, 2}};
  const Cond up = Pressed({kLineUp}), rightAndB1 = Pressed({kLineRight, kLineB1});
  const Cond rightOrB1 = {rightAndB1.lines, KEYJOIN_ANY};
  ExpectMatches({
      {"any: up before right began", upFirst, {up, rightOrB1}, {}, false, 1},
      {"all: up before button 1 began", upFirst, {up, rightAndB1}, {}, false, 0},
      {"an all-'--' condition covers no frames",
       {{kU, 0, 1}, {kR, 0, 2}},
       {Pressed({kLineRight}), Cond{}},
       {},
       false,
       1},
  });
}

// Button 1 tapped for 40 frames, a frame on and a frame off: the lists keep the newest 32 runs.
class KeyHistoryEnd : public ::testing::Test {
 protected:
  // Twenty rounds give button 1 40 runs of one frame each, ending with a release. With 32 runs
  // kept, the frames 0 to 31 back remain known for that line, and odd distances are presses. A
  // line that never changed, such as button 2, has a single run of 40 frames instead.
  KeyHistoryEnd() {
    for (int i = 0; i < 20; ++i) Feed(input, {{0, kB1, 1}, {0, 0, 1}});
  }
  cInput input;
};

TEST_F(KeyHistoryEnd, MovesBackThenForwardRestoreEveryCursor) {
  const KeyCursors start(input);
  // The distances lie on both sides of the history's end for button 1: 31 is its oldest kept run,
  // 32 the first frame past it and 1000 far beyond. A cursor that simply stopped at the end would
  // not come back to its start.
  for (const std::int64_t d : {0, 1, 2, 3, 7, 31, 32, 33, 40, 1000}) {
    KeyCursors cursors = start;
    // A positive distance goes back in time and a negative one goes forward.
    ShiftKeyCursors(cursors, d);
    ShiftKeyCursors(cursors, -d);
    for (std::size_t line = 0; line < start.at.size(); ++line) {
      EXPECT_EQ(cursors.at[line].p, start.at[line].p) << "back " << d << ", line " << line;
      EXPECT_EQ(cursors.at[line].r, start.at[line].r) << "back " << d << ", line " << line;
    }
  }
  // Going forward from the newest frame leaves a cursor there.
  KeyCursors cursors = start;
  ShiftKeyCursors(cursors, -5);
  EXPECT_EQ(cursors.at[kLineB1].p, 0u);
  EXPECT_EQ(cursors.at[kLineB1].r, start.at[kLineB1].r);
}

TEST_F(KeyHistoryEnd, NoLineHoldsBeforeTheKeptRuns) {
  const KeyLineRuns& b1 = input.m_vecButtonTransition[1];
  // The distances of 31 and 32 in the table fit only a list of 32 one-frame runs, so a list of
  // another length stops the test here.
  ASSERT_EQ(b1.size(), static_cast<std::size_t>(INPUT_TRANSITION_SIZE));
  ASSERT_EQ(b1.back().nState, 1) << "the oldest kept run is a press";
  struct HistoryCase {
    const char* name;
    std::int64_t back;  // frames
    Cond cond;
    int expected;
  };
  // The frame 32 back was in fact a release, but its run has been dropped, so neither a press nor
  // a release may hold there. The case with bounds from 0 makes sure that a missing run is not
  // taken for a hold of 0 frames.
  const HistoryCase cases[] = {
      {"the oldest kept press", 31, Pressed({kLineB1}), 1},
      {"one frame before it", 32, {{{kLineB1, kRelease}}}, 0},
      {"just before it, any hold", 32, Pressed({kLineB1}), 0},
      {"just before it, bounds from 0", 32, {{{kLineB1, kPress}}, KEYJOIN_ALL, 0, 5}, 0},
      {"far before it", 500, {{{kLineB1, kRelease}}}, 0},
  };
  for (const HistoryCase& c : cases) {
    // Each case starts again from the newest frame, so the distances do not add up.
    KeyCursors cursors(input);
    ShiftKeyCursors(cursors, c.back);
    std::int64_t length = 0;
    EXPECT_EQ(MatchKeyCond(c.cond.Make(), cursors, false, length), c.expected) << c.name;
  }
  // A sequence whose first step would lie before the recorded frames.
  cKeyCond released = Cond{{{kLineB2, kRelease}}}.Make(), tapped = Pressed({kLineB1}).Make();
  // Button 1 covers all 3 recorded frames and leaves no frame for the condition before it. Button
  // 2 was never pressed, but that does not count as released before the recording began. One empty
  // frame in front, as in the next line, is enough.
  EXPECT_EQ(MatchKeySequence(Played({{0, kB1, 3}}), {&released, &tapped}, false, {}), 0);
  EXPECT_EQ(MatchKeySequence(Played({{0, 0, 1}, {0, kB1, 3}}), {&released, &tapped}, false, {}), 1);
}

// Up, then button 1 alone and with button 2, then button 2 alone: "button 1 or 2" still holds,
// but up is no longer right before it.
TEST(KeySequence, AContinuousFlowGoesOnWhileItsLastConditionHolds) {
  // At the end only button 2 is held, for 3 frames, and the frame before them has button 1 alone,
  // so a fresh match looks for up there and fails.
  const Timeline lostStart = {{kU, 0, 1}, {0, kB1, 2}, {0, kB1 | kB2, 2}, {0, kB2, 1}};
  const std::vector<Cond> upThenButton = {Pressed({kLineUp}), {{{kLineB1, kPress}, {kLineB2, kPress}}, KEYJOIN_ANY}};
  const Timeline released = {{kU, 0, 1}, {0, kB1, 2}, {0, 0, 1}};
  // Both flags are needed. With them only the last condition is tested at the newest frame, which
  // is why the flow still stops once the buttons are released.
  const KeySeqRules afterAMatch = {.bContinuous = true, .bPrevResult = true};
  ExpectMatches({
      {"not continuous", lostStart, upThenButton, {}, false, 0},
      {"continuous, no earlier match", lostStart, upThenButton, {.bContinuous = true}, false, 0},
      {"an earlier match of an edge flow", lostStart, upThenButton, {.bPrevResult = true}, false, 0},
      {"continuous after a match", lostStart, upThenButton, afterAMatch, false, 1},
      {"continuous, last condition released", released, upThenButton, afterAMatch, false, 0},
  });
}

// A character's flow read against the hero's keys: the flow's tolerance and continuity, its
// run's last result and the game's overlap option.
class KeyFlows : public ::testing::Test, public TestStage {
 protected:
  KeyFlows() : TestStage({.flows = &PlayerFlows()}) {
    hero = scene.NewPlayer();
    hero->ResetFromData(nullptr, 0, 0, 0);
    // The hero reads through this pointer, so a test can assign a whole new history to input and
    // the hero sees it without being connected again.
    hero->m_lpInput = &input;
    chara = &scene.NewChara();
    chara->ResetFromData(nullptr, 0, 0, 0);
    chara->m_nOperation = 1;
  }
  // Each call replaces the character's flow list and gives a run with no earlier match. The
  // returned reference points into that list, so one from an earlier call must not be used after
  // the next.
  cFlowRun& Install(std::vector<Cond> conds, int tolerance, int continuous) {
    cFlow flow;
    flow.m_cFlowId = 1;
    // A tolerance of 200 does not fit a signed byte and is stored as -56. It has to be read back
    // as an unsigned byte to mean 200 frames again.
    flow.m_cKeyTolerance = static_cast<std::int8_t>(tolerance);
    flow.m_bKeyContinuous = static_cast<std::int8_t>(continuous);
    for (const Cond& cond : conds) flow.m_vecKeyCond.push_back(cond.Make());
    chara->SetFlowList({flow}, 0, -1);
    return chara->m_vecFlowRun.at(0);
  }

  cInput input;
  cPlayer* hero = nullptr;
  cChara* chara = nullptr;
};

TEST_F(KeyFlows, TheFlowsToleranceIsABytesFrames) {
  struct ToleranceCase {
    int tolerance, gap, expected;
  };
  // With a tolerance of 200 a gap of 150 frames passes and one of 201 fails; a tolerance read as
  // negative would refuse both.
  const ToleranceCase cases[] = {{2, 2, 1}, {1, 2, 0}, {200, 150, 1}, {200, 201, 0}};
  for (const ToleranceCase& c : cases) {
    input = Played({{0, kB1, 1}, {0, 0, c.gap}, {kR, 0, 1}});
    cFlowRun& run = Install({Pressed({kLineB1}), Pressed({kLineRight})}, c.tolerance, 1);
    EXPECT_EQ(CheckFlowKeyConds(*chara, run), c.expected) << "tolerance " << c.tolerance << ", gap " << c.gap;
  }
}

TEST_F(KeyFlows, AContinuousFlowKeepsItsMatchThroughItsLastResult) {
  const std::vector<Cond> upThenButton = {Pressed({kLineUp}), {{{kLineB1, kPress}, {kLineB2, kPress}}, KEYJOIN_ANY}};
  // The steps add to one history. After step 1 button 1 has been held for 4 frames with up right
  // before them, so the sequence still matches by itself. In step 2 button 2 alone covers 3 frames
  // and only continuity keeps the match. Step 3 releases everything, and pressing button 2 again
  // in step 4 does not bring the match back.
  const Timeline steps[] = {{{kU, 0, 1}, {0, kB1, 2}}, {{0, kB1 | kB2, 2}}, {{0, kB2, 1}}, {{0, 0, 1}}, {{0, kB2, 1}}};
  const int expected[] = {1, 1, 1, 0, 0};
  // The run is installed once and kept through the loop, because the check leaves its result in it
  // for the next step to build on.
  cFlowRun& run = Install(upThenButton, 0, 1);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    Feed(input, steps[i]);
    EXPECT_EQ(CheckFlowKeyConds(*chara, run), expected[i]) << "step " << i;
  }
  // The same keys seen only at the end were never matched from their start.
  input = Played({{kU, 0, 1}, {0, kB1, 2}, {0, kB1 | kB2, 2}, {0, kB2, 1}});
  // Installing the flow again gives a run without an earlier match, so continuity has nothing to
  // go on from.
  EXPECT_EQ(CheckFlowKeyConds(*chara, Install(upThenButton, 0, 1)), 0);
}

TEST_F(KeyFlows, TheGamesOptionAllowsAnOverlap) {
  // Down and button 1 start on the same frame. The flow's tolerance of 3 matters as well, since
  // with 0 the shared frame would not be tried whatever the option says.
  input = Played({{0, 0, 3}, {kD, kB1, 1}, {0, kB1, 3}});
  for (const int allow : {0, 1}) {
    g_SystemData.m_bLegacyKeyInput = allow;
    cFlowRun& run = Install({Pressed({kLineDown}), Pressed({kLineB1})}, 3, 1);
    EXPECT_EQ(CheckFlowKeyConds(*chara, run), allow) << "overlap allowed: " << allow;
  }
}

}  // namespace
}  // namespace keyseqtest

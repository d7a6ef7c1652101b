// The sample's first stage played headless, frame by frame, against a small model of the movement
// rules written here: the hero walks and jumps by its key flows, a ground walker turns at the ends
// of a platform, another presses against the brick step, and the follower closes in on the hero.
// The model restates the rules, never the player's code.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "platform/SjisLiteral.h"
#include "stage/Stage.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "support/GameKeys.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace {

// The sample's flows: speeds in tenths of a pixel a frame, times in tenths of a second.
constexpr int kHeroWalkSpeed = 30, kHeroWalkTime = 1, kHeroJumpHbl = 8;
constexpr int kWalkerSpeed = 10, kFollowerSpeed = 15;

// The map in world pixels (ten margin cells lie left of and above the stage's own cells): the
// ground's top row, the brick step two cells high in stage column 6 with its right face, and the
// first brick platform (stage columns 8 to 10, row 9).
constexpr double kGroundTop = 736;
constexpr double kStepLeft = 512, kStepRight = 544;
constexpr int kPlatformTop = 608, kPlatformFirstColumn = 18, kPlatformLastColumn = 20;
// Moved in the stage file so that they act in view: the follower to stage column 12, right of
// the step, and the walker of stage column 21 onto the platform's middle.
constexpr int kFollowerColumn = 12;
constexpr int kLedgeWalkerFrom = 21, kLedgeWalkerColumn = 9, kLedgeWalkerRow = 8;

// The key script: frames are counted from 1 after play begins.
constexpr int kJumpFrom = 6, kJumpUntil = 11;  // button 1 held: take-off, then let go during the rise
constexpr int kRightUntil = 16;                // Right held from frame 1
constexpr int kFrames = 160;                   // the hero is down again, the walkers at their ends

constexpr double kTolerance = 1e-9;

// A walking body: its box's left and top edge, vertical speed, box size and the floor it stands on.
struct Body {
  double x = 0, y = 0, vy = 0;
  int width = 0, height = 0;
  double floorTop = kGroundTop;
};

Body BodyOf(const cMover& m, double floorTop) {
  return {m.m_dX, m.m_dY, m.m_dSpeedY, m.m_nWidth, m.m_nHeight, floorTop};
}

struct Contact {
  bool wall = false, landed = false;
};
// One logic step of a walking body that moves vx pixels sideways:
// - sideways first; a left edge that enters the step's column from the right is put on the first
//   pixel column past it (the fraction stays), and the body counts as stopped by a wall;
// - then gravity adds g to the falling speed and the speed moves the body;
// - a body that is not rising and whose bottom edge has entered the ground lands: the bottom edge
//   goes back to the last row of pixels above the grid line (the fraction stays) and the speed is 0.
Contact Step(Body& b, double vx, double g) {
  Contact contact;
  b.x += vx;
  if (b.x < kStepRight && b.x >= kStepLeft) {
    b.x += 32 - (static_cast<int>(b.x) & 31);
    contact.wall = true;
  }
  b.vy += g;
  b.y += b.vy;
  const double bottom = b.y + b.height - 1;
  if (b.vy >= 0 && bottom >= b.floorTop) {
    b.y -= (static_cast<int>(bottom) & 31) + 1;
    b.vy = 0;
    contact.landed = true;
  }
  return contact;
}

// The ground-turn walk: a walker whose feet have ground under only one edge column turns toward
// it (also when its facing is fixed), but its step's speed was taken from the facing before.
int GroundTurn(const Body& b, int sign) {
  const auto onPlatform = [](double x) {
    const int column = static_cast<int>(x) >> 5;
    return column >= kPlatformFirstColumn && column <= kPlatformLastColumn;
  };
  const bool left = onPlatform(b.x), right = onPlatform(b.x + b.width - 1);
  return left == right ? sign : (left ? -1 : 1);
}

const cChara* FindChara(const cStage& stage, const std::function<bool(const cChara&)>& which) {
  for (const cChara& c : stage.Charas())
    if (which(c)) return &c;
  return nullptr;
}
bool Named(const cChara& c, const char* name) { return c.m_CharaData.m_strName == name; }

// The stage file as the game will read it, with the two characters moved.
void MoveInStageFile() {
  const std::string path = StageRun::Options().stageFile;
  cStageData stage;
  if (!stage.LoadFromFile(path.c_str())) return;
  for (cCharaData& c : stage.m_vecChara) {
    if (c.m_strName == std::string("おいかけ"_sj)) c.m_sCellX = kFollowerColumn;
    if (c.m_strName == std::string("あるきん"_sj) && c.m_sCellX == kLedgeWalkerFrom) {
      c.m_sCellX = kLedgeWalkerColumn;
      c.m_sCellY = kLedgeWalkerRow;
    }
  }
  stage.SaveToFile(path.c_str());
}

TEST(FlowScene, TheHeroWalkersAndFollowerMoveAsTheFlowRulesSay) {
  StageRun run(StageRun::Options{.prepare = MoveInStageFile});
  ASSERT_TRUE(run.Started()) << run.Log();
  ASSERT_TRUE(run.ReachPlay()) << run.Log();

  // b logic steps a frame; a speed of v tenths of a pixel a frame is v / 10 / b pixels a step,
  // a time of t tenths of a second lasts t x 6 frames, and gravity per step is the stage's
  // gravity per frame over b squared.
  const int b = GameSession().m_StageData.m_nStepsPerFrame;
  ASSERT_GT(b, 0);
  const auto stepSpeed = [b](int tenths) { return tenths * 0.1 / b; };
  const double g = GameSession().m_StageData.m_dGravitySetting / (b * b);
  EXPECT_DOUBLE_EQ(GameSession().m_StageData.m_dGravity, g);

  // The jump's take-off speed reaches h pixels: (-g - sqrt((8h + g) g)) / 2, scaled for the hero
  // when the system asks for it. Its command lasts (steps to the apex / b / 6 + 1) tenths; letting
  // the button go within that time cuts a rising speed to 30 %.
  const double h = kHeroJumpHbl * 16.0;
  double takeOff = (-g - std::sqrt((8 * h + g) * g)) * 0.5;
  if (g_SystemData.m_bLegacyJumpSpeed) takeOff *= 0.99 - 0.025 * GameSession().m_StageData.m_dGravitySetting;
  const int jumpSteps = static_cast<int>(b - takeOff / g);
  const int jumpDuration = (jumpSteps / b / 6 + 1) * 6 * b;
  ASSERT_LT((kJumpUntil - kJumpFrom + 1) * b, jumpDuration) << "the button is let go during the rise";

  // A walk command lasts its use time; its flow starts again at the first step after it while
  // Right is held, so a walk once begun goes on to the end of its time.
  const int walkFrames = kHeroWalkTime * 6;

  cPlayer& hero = run.Hero();
  const cChara* wallWalker = FindChara(
      run.Stage(), [](const cChara& c) { return Named(c, "あるきん"_sj) && c.m_dY > kPlatformTop && c.m_bActing; });
  const cChara* ledgeWalker =
      FindChara(run.Stage(), [](const cChara& c) { return Named(c, "あるきん"_sj) && c.m_dY < kPlatformTop; });
  const cChara* follower = FindChara(run.Stage(), [](const cChara& c) { return Named(c, "おいかけ"_sj); });
  ASSERT_TRUE(wallWalker && ledgeWalker && follower);
  const int ids[] = {wallWalker->m_nId, ledgeWalker->m_nId, follower->m_nId};
  ASSERT_GT(wallWalker->m_dX, kStepRight);
  ASSERT_GT(follower->m_dX, kStepRight);
  ASSERT_EQ(wallWalker->m_nDir, 0) << "the walker starts facing the step";
  ASSERT_EQ(wallWalker->m_CharaData.m_bFixedFacing, 0) << "its moves may turn it";
  ASSERT_EQ(ledgeWalker->m_nDir, 0);

  Body heroModel = BodyOf(hero, kGroundTop);
  Body wallModel = BodyOf(*wallWalker, kGroundTop);
  Body ledgeModel = BodyOf(*ledgeWalker, kPlatformTop);
  Body followerModel = BodyOf(*follower, kGroundTop);
  int ledgeSign = -1;
  int walkLeft = 0;
  int wallHits = 0, ledgeTurns = 0, wallHitFrame = 0;
  double wallLeaveX = 0;
  bool landedAfterJump = false;

  for (int frame = 1; frame <= kFrames; ++frame) {
    const bool rightHeld = frame <= kRightUntil;
    if (frame == 1) run.Hold(kRight);
    if (frame == kRightUntil + 1) run.Release(kRight);
    if (frame == kJumpFrom) run.Hold(kButton1);
    if (frame == kJumpUntil + 1) run.Release(kButton1);
    if (walkLeft == 0 && rightHeld) walkLeft = walkFrames;
    const bool walking = walkLeft > 0;

    run.Frames(1);

    for (int step = 1; step <= b; ++step) {
      // The hero moves before the other characters; its jump acts in its update, before gravity.
      if (step == 1 && frame == kJumpFrom) heroModel.vy = takeOff;
      if (step == 1 && frame == kJumpUntil + 1 && heroModel.vy < 0) heroModel.vy *= 0.3;
      if (Step(heroModel, walking ? stepSpeed(kHeroWalkSpeed) : 0, g).landed && frame > kJumpFrom)
        landedAfterJump = true;
      // Up to its first wall hit; then its wall flow turns it (checked below, not modelled).
      if (wallHits == 0 && Step(wallModel, -stepSpeed(kWalkerSpeed), g).wall) {
        ++wallHits;
        wallHitFrame = frame;
      }
      const int turned = GroundTurn(ledgeModel, ledgeSign);
      Step(ledgeModel, ledgeSign * stepSpeed(kWalkerSpeed), g);
      if (turned != ledgeSign) ++ledgeTurns;
      ledgeSign = turned;
      // The follower heads for the hero at its full speed while the hero is more than a step off
      // (no sluggishness: each step it aims at where the hero is now); it keeps pushing into a wall.
      const double toHero = heroModel.x - followerModel.x;
      ASSERT_GT(std::abs(toHero), stepSpeed(kFollowerSpeed)) << "the follower never arrives here";
      Step(followerModel, toHero < 0 ? -stepSpeed(kFollowerSpeed) : stepSpeed(kFollowerSpeed), g);
    }
    if (walking) --walkLeft;

    const struct {
      const char* name;
      const cMover* object;
      const Body& model;
    } checks[] = {
        {"hero", &hero, heroModel},
        {"wall walker", FindChara(run.Stage(), [&](const cChara& c) { return c.m_nId == ids[0]; }), wallModel},
        {"ledge walker", FindChara(run.Stage(), [&](const cChara& c) { return c.m_nId == ids[1]; }), ledgeModel},
        {"follower", FindChara(run.Stage(), [&](const cChara& c) { return c.m_nId == ids[2]; }), followerModel}};
    for (const auto& check : checks) {
      ASSERT_TRUE(check.object) << check.name << " gone, frame " << frame;
      if (check.object == checks[1].object && wallHitFrame != 0 && frame >= wallHitFrame) continue;
      ASSERT_NEAR(check.object->m_dX, check.model.x, kTolerance) << check.name << " x, frame " << frame;
      ASSERT_NEAR(check.object->m_dY, check.model.y, kTolerance) << check.name << " y, frame " << frame;
    }
    ASSERT_EQ(checks[2].object->m_nDir, ledgeSign > 0 ? 1 : 0) << "ledge walker facing, frame " << frame;
    // The wall flow (trigger 13) turns the walker right in the step after the hit; from then on
    // it walks away from the step.
    if (wallHitFrame == 0) {
      ASSERT_EQ(checks[1].object->m_nDir, 0) << "wall walker facing, frame " << frame;
    } else if (frame == wallHitFrame) {
      wallLeaveX = checks[1].object->m_dX;
      ASSERT_GE(wallLeaveX, kStepRight) << "out of the step, frame " << frame;
    } else {
      ASSERT_EQ(checks[1].object->m_nDir, 1) << "wall walker facing, frame " << frame;
      ASSERT_GT(checks[1].object->m_dX, wallLeaveX) << "the wall walker walks away, frame " << frame;
      wallLeaveX = checks[1].object->m_dX;
    }
  }
  run.Release(kRight);
  run.Release(kButton1);
  EXPECT_TRUE(landedAfterJump) << "the run covers the hero's landing";
  EXPECT_GE(ledgeTurns, 2) << "the run covers a turn at each end of the platform";
  EXPECT_GT(wallHits, 0) << "the run covers the walker reaching the step";
  EXPECT_EQ(hero.m_bDead, 0);
}

}  // namespace

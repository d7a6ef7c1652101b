// The sample's first stage played headless with its firework: every spark leaves upward within the
// spread of straight up and never comes down to the hero, the volleys take different angles, and
// the stage's random seed decides them: the same seed the same angles, another seed others.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "data/stage/StageData.h"
#include "platform/SjisLiteral.h"
#include "scene/play/StageScene.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "stage/shots/Shot.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace fireworkscene {
namespace {

// The sample's settings: a spark every half second, 3 pixels a frame, up to 40 degrees either side.
constexpr int kSpreadDegrees = 40;
constexpr double kSparkSpeed = 3.0;
constexpr int kVolleys = 6;
constexpr int kFramesForVolleys = 600;
constexpr double kRadToDeg = 57.295779513082323;

const cChara* Firework(cStage& stage) {
  for (const cChara& c : stage.Charas())
    if (c.m_CharaData.m_strName == "はなび"_sj) return &c;
  return nullptr;
}

std::vector<const cShot*> Sparks(cStage& stage, const cChara& firework) {
  std::vector<const cShot*> out;
  for (const cShot& s : stage.Shots())
    if (s.m_lpShooter == &firework && !s.m_bRemove) out.push_back(&s);
  return out;
}

// Degrees from straight up, positive to the right.
double FromStraightUp(const cShot& spark) { return std::atan2(spark.m_dVelX, -spark.m_dVelY) * kRadToDeg; }

// What a play shows of the firework's first sparks, each read in the frame it was fired.
struct Volleys {
  int seed = 0;  // the stage's seed, as a replay keeps it
  std::vector<double> angles;
  std::vector<double> speeds;  // pixels a frame
  bool startAbove = true;      // every spark starts above the firework's top
  bool cameDown = false;       // a spark was ever lower than the frame before
  int heroHp = 0, heroHpAtStart = 0;
};

// Plays the first stage until the firework has fired `n` sparks; `atPlay` may restart the stage's
// random sequence once main play has begun. Sparks already in flight by then are left out.
Volleys Play(const std::function<void(cStage&)>& atPlay, int n = kVolleys) {
  Volleys v;
  StageRun run;
  EXPECT_TRUE(run.Started()) << run.Log();
  if (!run.Started() || !run.ReachPlay()) {
    ADD_FAILURE() << "no main play\n" << run.Log();
    return v;
  }
  cStage& stage = run.Stage();
  const cChara* firework = Firework(stage);
  if (!firework) {
    ADD_FAILURE() << "no firework on the first stage";
    return v;
  }
  v.seed = stage.RandSeed();
  atPlay(stage);
  const int steps = GameSession().m_StageData.m_nStepsPerFrame;
  v.heroHpAtStart = v.heroHp = run.Hero().m_nHp;
  std::set<int> seen;
  std::vector<std::pair<int, double>> lastY;
  for (const cShot* s : Sparks(stage, *firework)) seen.insert(s->m_nId);
  for (int frame = 0; frame < kFramesForVolleys && static_cast<int>(v.angles.size()) < n; ++frame) {
    run.Frames(1);
    std::vector<std::pair<int, double>> nowY;
    for (const cShot* s : Sparks(stage, *firework)) {
      for (const auto& [id, y] : lastY)
        if (id == s->m_nId && s->m_dY > y) v.cameDown = true;
      nowY.emplace_back(s->m_nId, s->m_dY);
      if (!seen.insert(s->m_nId).second) continue;
      v.angles.push_back(FromStraightUp(*s));
      v.speeds.push_back(std::hypot(s->m_dVelX, s->m_dVelY) * steps);
      if (s->m_dBottom >= firework->m_dY) v.startAbove = false;
    }
    lastY = std::move(nowY);
  }
  v.heroHp = run.Hero().m_nHp;
  return v;
}

void AsStarted(cStage&) {}

TEST(FireworkScene, SparksFlyUpWithinTheSpreadAtAnglesThatChangeAndNeverReachTheHero) {
  const Volleys v = Play(AsStarted);
  ASSERT_EQ(v.angles.size(), static_cast<std::size_t>(kVolleys));
  std::set<double> distinct;
  for (std::size_t i = 0; i < v.angles.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(std::abs(v.angles[i]), kSpreadDegrees + 1e-9);
    // The spread is drawn in whole degrees.
    EXPECT_NEAR(v.angles[i], std::round(v.angles[i]), 1e-9);
    EXPECT_NEAR(v.speeds[i], kSparkSpeed, 1e-9);
    distinct.insert(std::round(v.angles[i]));
  }
  EXPECT_GE(distinct.size(), 3u) << "each volley draws its own angle";
  EXPECT_TRUE(v.startAbove);
  EXPECT_FALSE(v.cameDown);
  EXPECT_EQ(v.heroHp, v.heroHpAtStart);
}

// The seed decides the play: a play's own seed given to another play repeats its angles, as a
// replay does; another seed gives other angles.
TEST(FireworkScene, TheStagesSeedDecidesTheAngles) {
  const Volleys asStarted = Play(AsStarted);
  const unsigned seed = static_cast<unsigned>(asStarted.seed);
  const Volleys again = Play([seed](cStage& stage) { stage.Random().Seed(seed); });
  const Volleys other = Play([seed](cStage& stage) { stage.Random().Seed(seed + 1); });
  ASSERT_EQ(asStarted.angles.size(), static_cast<std::size_t>(kVolleys));
  ASSERT_EQ(other.angles.size(), static_cast<std::size_t>(kVolleys));
  EXPECT_EQ(again.angles, asStarted.angles);
  EXPECT_NE(other.angles, asStarted.angles);
}

}  // namespace
}  // namespace fireworkscene

// The running screen effect's frame updates: the shake's swing, the move's path, the blink's turns, values read within
// their ranges, kind 0 never ending, and the stage's run: frozen frames keep it, its end stops it.
#include <gtest/gtest.h>

#include <vector>

#include "data/records/Database.h"
#include "stage/objects/RunTimeTables.h"
#include "stage/objects/effects/ScrEffectRun.h"
#include "support/EffectTables.h"
#include "support/TestStage.h"

namespace screffectruntest {
namespace {

cScrEffectData Entry(int kind, std::vector<int> params) {
  cScrEffectData r;
  r.m_nKind = kind;
  for (std::size_t i = 0; i < params.size(); ++i) r.m_nParam[i] = params[i];
  return r;
}

enum Entries : int { E_NONE, E_SHAKE, E_MOVE, E_BLINK, E_SPLIT, E_UNKNOWN, E_DAMAGED, E_INERT_KIND };

class ScrEffectRun : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Database.m_vecScrEffect = {
        Entry(0, {}),
        Entry(SCREFFECT_SHAKE_X, {10, 4, 4}),      // amplitude 4, four swings in a second
        Entry(SCREFFECT_MOVE, {10, 0, 0, 7, -3}),  // to (7, -3) in a second
        Entry(SCREFFECT_BLINK, {10, 3}),           // turns every 3 frames
        Entry(SCREFFECT_SPLIT_X, {1, 0, 3, 4}),    // 0 to 3 in six frames
        Entry(99, {10, 1, 2}),                     // a kind beyond the table
        Entry(SCREFFECT_MOSAIC, {0, -5, 999}),     // values beyond their ranges
        Entry(0, {10, 1, 2}),
    };
    PrepareDatabaseTables();
  }
  void TearDown() override { ForgetEffectTables(); }
  static cScrEffect Started(int entry) {
    cScrEffect e;
    e.Start(entry, 0, 0);
    return e;
  }
  // Frames until the update reports the end; -1 when it has not ended after `limit`.
  static int FramesToEnd(cScrEffect& e, int limit) {
    for (int frame = 1; frame <= limit; ++frame)
      if (UpdateScrEffect(e, ReadScrEffectValues(e))) return frame;
    return -1;
  }
};

TEST_F(ScrEffectRun, TheShakeSwingsAtItsSpeedAndTurnsAtTheAmplitude) {
  cScrEffect e = Started(E_SHAKE);
  const double speed = 64.0 / 60.0;  // 4 x 4 x 4 pixels over 60 frames
  EXPECT_DOUBLE_EQ(ShakeSpeed(ReadScrEffectValues(e)), speed);
  struct Case {
    int frame;
    double offset;
    int towardMinus;
  };
  const Case cases[] = {
      {1, speed, 0},         {3, 3 * speed, 0},        {4, 4.0, 1},    // held at +4, turned
      {5, 4.0 - speed, 1},   {11, 4.0 - 7 * speed, 1}, {12, -4.0, 0},  // held at -4, turned
      {13, -4.0 + speed, 0},
  };
  int frame = 0;
  for (const Case& c : cases) {
    while (frame < c.frame) {
      ASSERT_EQ(UpdateScrEffect(e, ReadScrEffectValues(e)), 0) << "frame " << frame + 1;
      ++frame;
    }
    EXPECT_NEAR(e.m_dValue2, c.offset, 1e-9) << "frame " << c.frame;
    EXPECT_EQ(e.m_nWork1, c.towardMinus) << "frame " << c.frame;
  }
  // The tenths counted end the run once their whole part passes the run time: at 11 tenths.
  const int end = FramesToEnd(e, 100) + frame;
  EXPECT_GE(end, 66);
  EXPECT_LE(end, 67);
}

TEST_F(ScrEffectRun, TheMoveInterpolatesInDoubleFromTheTenthsSoFar) {
  cScrEffect e = Started(E_MOVE);
  EXPECT_EQ(e.m_nWork1, 0);
  EXPECT_EQ(e.m_nWork2, 0);
  // The point of frame n comes from the tenths counted before it: (n - 1) / 6.
  struct Case {
    int frame, x, y;
  };
  const Case cases[] = {{7, 0, 0}, {31, 3, -1}, {49, 5, -2}, {55, 6, -2}};
  int frame = 0;
  for (const Case& c : cases) {
    while (frame < c.frame) {
      UpdateScrEffect(e, ReadScrEffectValues(e));
      ++frame;
    }
    EXPECT_EQ(e.m_nWork1, c.x) << "frame " << c.frame;
    EXPECT_EQ(e.m_nWork2, c.y) << "frame " << c.frame;
  }
}

TEST_F(ScrEffectRun, TheBlinkTurnsTheStageAwayEveryInterval) {
  cScrEffect e = Started(E_BLINK);
  std::vector<int> hidden;
  for (int frame = 0; frame < 13; ++frame) {
    UpdateScrEffect(e, ReadScrEffectValues(e));
    hidden.push_back(e.m_nWork2);
  }
  EXPECT_EQ(hidden, (std::vector<int>{0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0}));
}

TEST_F(ScrEffectRun, ValuesAreReadWithinTheirKindsRanges) {
  cScrEffect effect = Started(E_DAMAGED);
  const ScrEffectValues damaged = ReadScrEffectValues(effect);
  EXPECT_EQ(damaged.nKind, SCREFFECT_MOSAIC);
  EXPECT_EQ(std::vector<int>(damaged.nParam, damaged.nParam + 5), (std::vector<int>{1, 1, 240, 0, 0}));
  // The value the drawing takes stays in the same range.
  effect.m_dValue = 1e12;
  EXPECT_EQ(DrawnValue(effect, damaged), 240.0);
  effect.m_dValue = -5;
  EXPECT_EQ(DrawnValue(effect, damaged), 1.0);
  EXPECT_EQ(ReadScrEffectValues(Started(E_UNKNOWN)).nKind, SCREFFECT_NONE) << "a kind beyond the table runs as 0";
  EXPECT_EQ(ReadScrEffectValues(cScrEffect{}).nKind, SCREFFECT_NONE) << "no effect";
}

TEST_F(ScrEffectRun, KindZeroNeverEndsByItself) {
  for (const int entry : {E_NONE, E_UNKNOWN, E_INERT_KIND}) {
    cScrEffect e = Started(entry);
    EXPECT_EQ(FramesToEnd(e, 10000), -1) << "entry " << entry;
  }
}

TEST_F(ScrEffectRun, TheStageKeepsWhatEachFrameShowsAndStopsTheEffectAtItsEnd) {
  TestStage stage;
  cStage& scene = stage.Stage();
  scene.Screen().m_ScrEffect.Start(E_SPLIT, 0, 0);
  // Frozen frames show the effect without moving it on.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(scene.RunScrEffect(1), 0);
  EXPECT_DOUBLE_EQ(scene.Screen().m_ScrEffect.m_dValue, 0.0);
  EXPECT_EQ(scene.Screen().m_ShownScrEffect.m_sIndex, E_SPLIT);

  std::vector<double> shown;
  int ended = 0;
  for (int frame = 0; frame < 20 && !ended; ++frame) {
    ended = scene.RunScrEffect(0);
    shown.push_back(scene.Screen().m_ShownScrEffect.m_dValue);
  }
  ASSERT_EQ(ended, 1);
  // 0 to 3 at half a unit a frame: the update that takes the whole part past 3 ends it.
  EXPECT_EQ(shown, (std::vector<double>{0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}));
  EXPECT_EQ(scene.Screen().m_ScrEffect.m_sIndex, 0) << "no effect runs";
  EXPECT_EQ(scene.Screen().m_ShownScrEffect.m_sIndex, E_SPLIT) << "the last frame still shows it";
  scene.RunScrEffect(0);
  EXPECT_EQ(scene.Screen().m_ShownScrEffect.m_sIndex, 0);

  scene.Screen().m_ScrEffect.Start(E_SHAKE, 0, 0);
  scene.ResetScreenEffects();
  EXPECT_EQ(scene.Screen().m_ScrEffect.m_sIndex, 0);
  EXPECT_EQ(scene.Screen().m_ScreenColor.m_nLevel, 255);
}

}  // namespace
}  // namespace screffectruntest

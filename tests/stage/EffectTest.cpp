// Effects: the hit spark's size and place between two boxes with its jitter, the size of an effect made by a command, and the drawn frames: the cell of the pattern, advancing, frozen and always-animated frames, the end, the stretched twin, and effects that cannot be shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/Database.h"
#include "data/system/SystemIni.h"
#include "shell/Random.h"
#include "shell/Report.h"
#include "stage/DrawTarget.h"
#include "stage/draw/StagePictures.h"
#include "stage/objects/RunTimeTables.h"
#include "stage/objects/effects/Effect.h"
#include "support/ScratchDir.h"
#include "support/TestStage.h"

namespace {

using drawtest::DrawTarget;
using drawtest::kBack;

constexpr int kFrameTicks = 6;  // one tenth of a second

// Frame p shows pattern p and waits one tenth, which is kFrameTicks steps. With 0 frames the entry
// exists but has nothing to animate.
cEffectData Entry(int w, int h, int scalable, int frames) {
  cEffectData entry;
  entry.m_nCellWidth = w;
  entry.m_nCellHeight = h;
  entry.m_bScalable = scalable;
  entry.m_vecFrame.resize(static_cast<std::size_t>(frames));
  for (int p = 0; p < frames; ++p) {
    entry.m_vecFrame[static_cast<std::size_t>(p)].m_nPattern = p;
    entry.m_vecFrame[static_cast<std::size_t>(p)].m_nWait = 1;
  }
  return entry;
}

// Entry 1: scalable 16 x 16 cells, patterns 0 and 1; entry 2: 8 x 12, not scalable; entry 3: no
// frames.
class EffectStage : public ::testing::Test, public TestStage {
 protected:
  void SetUp() override {
    // The database is global, so its own entries are kept in m_Saved until the teardown puts them
    // back. Index 0 holds an empty record, which makes the entry numbers start at 1.
    m_Saved = std::exchange(g_Database.m_vecEffect,
                            {cEffectData(), Entry(16, 16, 1, 2), Entry(8, 12, 0, 2), Entry(16, 16, 0, 0)});
    // The animation table is derived from the effect list and has to be rebuilt after each change
    // of it, here and again in TearDown once the saved entries are back.
    BuildEffectAnimeTable(g_EffectAnimeTable);
  }
  void TearDown() override {
    g_Database.m_vecEffect = std::move(m_Saved);
    BuildEffectAnimeTable(g_EffectAnimeTable);
  }
  std::vector<cEffectData> m_Saved;
};

class EffectSpark : public EffectStage {};

TEST_F(EffectSpark, BoxesApartCentreTheSparkOnTheWorldOriginWithAJitterOfFourPixelsPerFactor) {
  // The boxes share no point on either axis. The spark is then centred on (0, 0), not somewhere
  // between them.
  const SparkBox a{0, 0, 10, 10}, b{50, 50, 60, 60};
  const struct {
    int entry, factor, width, height, scaled, jitter;
  } cases[] = {
      {1, 1, 16, 16, 0, 4},   // a factor of 1 keeps the cell size
      {1, 3, 48, 48, 1, 12},  // scalable: enlarged, and the jitter with it
      {2, 3, 8, 12, 0, 4},    // not scalable: neither
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry " << c.entry << " factor " << c.factor);
    int low = 0, high = 0;
    // Many seeds are needed to meet both ends of the jitter; a single one would only show that the
    // value lies within the range.
    for (unsigned seed = 1; seed <= 300; ++seed) {
      cRandom random;
      random.Seed(seed);
      cEffect spark;
      // Set beforehand so that the check for 0 proves InitHitSpark resets it.
      spark.m_bAlwaysAnimate = 1;
      spark.InitHitSpark(c.entry, a, b, c.factor, random);
      ASSERT_EQ(spark.m_nWidth, c.width);
      ASSERT_EQ(spark.m_nHeight, c.height);
      ASSERT_EQ(spark.m_bScaled, c.scaled);
      ASSERT_EQ(spark.m_bAlwaysAnimate, 0);
      // Adding half the size undoes the centring and leaves the jitter alone: a 48 wide spark with
      // no jitter has m_dX = -24, which gives 0 here.
      const double dx = spark.m_dX + c.width / 2, dy = spark.m_dY + c.height / 2;
      ASSERT_GE(std::min(dx, dy), -c.jitter);
      ASSERT_LE(std::max(dx, dy), c.jitter);
      // Both axes feed the same low and high, so the full range is proved for the two together,
      // not for each one.
      low = std::min(low, static_cast<int>(std::min(dx, dy)));
      high = std::max(high, static_cast<int>(std::max(dx, dy)));
    }
    EXPECT_EQ(low, -c.jitter) << "the whole range is used";
    EXPECT_EQ(high, c.jitter);
  }
}

TEST_F(EffectSpark, OverlappingBoxesCentreTheSparkOnTheTruncatedOverlap) {
  // The overlap counts its last pixel. In the first case x runs from 10.5 to 20.7, so 20.7 - 10.5
  // + 1 = 11.2, cut to 11 and halved to 5; y gives 35 - 25.2 + 1 = 10.8, cut to 10, also 5. Boxes
  // that only touch overlap by 1, whose half is 0. The 8 is half the cell.
  const struct {
    SparkBox a, b;
    double x, y;  // before the jitter, for the 16 x 16 entry
  } cases[] = {
      {{10.5, 20, 20.7, 35}, {0, 25.2, 100, 100}, 10.5 + 5 - 8, 25.2 + 5 - 8},  // 11.2 and 10.8 wide
      {{0, 25.2, 100, 100}, {10.5, 20, 20.7, 35}, 10.5 + 5 - 8, 25.2 + 5 - 8},  // either order
      {{0, 0, 10, 10}, {10, 10, 20, 20}, 10 + 0 - 8, 10 + 0 - 8},               // edges that meet
  };
  for (const auto& c : cases) {
    cRandom random;
    random.Seed(77);
    // Seeding again with 77 makes InitHitSpark draw these same two numbers. This holds only while
    // it draws x before y and nothing ahead of them.
    const int jx = random.Range(-4, 4), jy = random.Range(-4, 4);
    random.Seed(77);
    cEffect spark;
    spark.InitHitSpark(1, c.a, c.b, 1, random);
    EXPECT_DOUBLE_EQ(spark.m_dX, c.x + jx);
    EXPECT_DOUBLE_EQ(spark.m_dY, c.y + jy);
    EXPECT_EQ(spark.m_sIndex, 1);
    ASSERT_EQ(spark.m_Anime.m_vecAnime.size(), 1u);
    EXPECT_EQ(spark.m_Anime.m_vecAnime[0], g_EffectAnimeTable[1]) << "the entry's frames";
  }
}

TEST_F(EffectSpark, AnEffectIsScaledWhenItsWidthDiffersFromTheCellWidth) {
  EXPECT_EQ(cEffect(1, 0, 0, 16, 16, 0).m_bScaled, 0);
  EXPECT_EQ(cEffect(1, 0, 0, 32, 32, 0).m_bScaled, 1);
  EXPECT_EQ(cEffect(1, 0, 0, 16, 40, 0).m_bScaled, 0) << "the width decides";
  const cEffect effect(2, 3.5, 4.5, 8, 12, 1);
  EXPECT_EQ(effect.m_sIndex, 2);
  EXPECT_EQ(effect.m_dX, 3.5);
  EXPECT_EQ(effect.m_bAlwaysAnimate, 1);
  EXPECT_EQ(effect.m_Anime.m_vecAnime.at(0), g_EffectAnimeTable[2]);
}

// Surface i of the effect pictures shows colour 20 + 10 i + pattern in the cell of each pattern.
class EffectDraw : public EffectStage, public ::testing::WithParamInterface<GfxMode> {
 protected:
  void SetUp() override {
    // Comes first so that the test entries and their animations are in place before an effect is
    // built.
    EffectStage::SetUp();
    m_Draw = std::make_unique<DrawTarget>(GetParam());
    ASSERT_TRUE(m_Draw->Ok());
    // Effect n uses surfaces 2(n - 1) and 2(n - 1) + 1, the plain picture and its twin, so three
    // entries need six.
    scene.Pictures().m_Effect.m_vecSurface.resize(6);
    for (std::size_t i = 0; i < scene.Pictures().m_Effect.m_vecSurface.size(); ++i) {
      DDSURFACEDATA* picture = &scene.Pictures().m_Effect.m_vecSurface[i];
      ASSERT_TRUE(DDCreateSurface(picture, 64, 16, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
      // Colour 1 marks the area outside the two cells; a read from a wrong place would show it
      // instead of a pattern's colour.
      DDFillSurface(picture, 1);
      for (int p = 0; p < 2; ++p) DDFillRect(picture, p * 16, 0, 16, 16, Colour(i, p));
    }
    // The fractions test the conversion to pixels: 200.7 - 100.5 = 100.2 lands on 100, and 120.9 -
    // 50.25 = 70.65 lands on 70, not 71.
    scene.Camera().m_ScrollX.m_dPos = 100.5;
    scene.Camera().m_ScrollY.m_dPos = 50.25;
  }
  void TearDown() override {
    // The pictures are released while the graphics mode they were created in still exists; m_Draw
    // ends it further down.
    DDReleaseSurfaceVector(scene.Pictures().m_Effect.m_vecSurface);
    scene.Pictures().m_Effect.m_vecSurface.clear();
    g_SystemIni.DD_VideoStretch = 0;
    m_Draw.reset();
    EffectStage::TearDown();
  }
  // DrawTarget::Shown only recognises colours below 64. Surfaces 0 to 4 stay under that with at
  // most 61, but surface 5 would give 70 and 71 and be reported as -1.
  static int Colour(std::size_t surface, int pattern) { return 20 + static_cast<int>(surface) * 10 + pattern; }
  // What the 16 x 16 effect at world (200.7, 120.9) shows: it lands on (100, 70).
  int Shown(int size = 16) { return m_Draw->Shown(100, 70, size, size); }
  // A frame of the effect as the play scene shows it: its step, then its draw unless it ended.
  int Frame(cEffect& effect, int frozen) {
    // The step comes before the draw, so a frame change shows in the same call. After the end
    // nothing is drawn, and the target keeps what it showed before.
    const int ended = effect.Advance(scene, frozen);
    if (!ended) effect.Draw(scene, m_Draw->Target());
    return ended;
  }
  std::unique_ptr<DrawTarget> m_Draw;
};

TEST_P(EffectDraw, AnEffectShowsItsPatternsCellAtItsScreenPlace) {
  cEffect effect(1, 200.7, 120.9, 16, 16, 0);
  // Frozen, so an effect that is not always animated stays on its first pattern.
  EXPECT_EQ(Frame(effect, 1), 0);
  EXPECT_EQ(Shown(), Colour(0, 0));
  EXPECT_EQ(m_Draw->Shown(116, 70, 1, 1), kBack) << "one cell wide";
  EXPECT_EQ(m_Draw->Shown(100, 86, 1, 1), kBack) << "one cell high";
}

TEST_P(EffectDraw, AnimationAdvancesInPlayFramesAndAlwaysAnimatedEffectsAlsoInFrozenOnesUntilTheEnd) {
  // Only the second case stands still: a frozen frame stops an effect unless it is always
  // animated.
  const struct {
    int always, frozen;
    bool advances;
  } cases[] = {{0, 0, true}, {0, 1, false}, {1, 1, true}, {1, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "always " << c.always << " frozen " << c.frozen);
    cEffect effect(1, 200.7, 120.9, 16, 16, c.always);
    // Five calls leave the first pattern up and the sixth shows the second. Five more keep it, and
    // the twelfth, 2 frames x 6 ticks, reports the end. A frozen effect returns 0 throughout.
    for (int frame = 1; frame < kFrameTicks; ++frame) ASSERT_EQ(Frame(effect, c.frozen), 0);
    EXPECT_EQ(Shown(), Colour(0, 0));
    EXPECT_EQ(Frame(effect, c.frozen), 0);
    EXPECT_EQ(Shown(), Colour(0, c.advances ? 1 : 0)) << "the second frame after its ticks";
    for (int frame = 1; frame < kFrameTicks; ++frame) ASSERT_EQ(Frame(effect, c.frozen), 0);
    EXPECT_EQ(Frame(effect, c.frozen), c.advances ? 1 : 0) << "the end of the frames ends it";
  }
}

TEST_P(EffectDraw, AScaledEffectIsStretchedFromTheTwinUnlessDirectDrawStretchesInVideoMemory) {
  cEffect effect(1, 200.7, 120.9, 32, 32, 0);
  Frame(effect, 1);
  EXPECT_EQ(Shown(32), Colour(1, 0));
  EXPECT_EQ(m_Draw->Shown(132, 70, 1, 1), kBack);

  g_SystemIni.DD_VideoStretch = 1;
  // Without this the picture from the first draw could satisfy the check after the switch of
  // surfaces.
  m_Draw->Clear();
  Frame(effect, 1);
  // With the setting on, DirectDraw stretches from the plain surface 0, while Direct3D goes on
  // using the twin, surface 1.
  EXPECT_EQ(Shown(32), GetParam().bDirect3D ? Colour(1, 0) : Colour(0, 0));
}

TEST_P(EffectDraw, AnEffectWithoutPicturesOrFramesIsDroppedAndOneWithoutPicturesIsLogged) {
  ScratchDir dir;
  ASSERT_TRUE(ReportOpen((dir.path() + "/Report_Game.txt").c_str()));
  // The list holds entries 0 to 3, so 4 is the first number past its end; 0 is inside the list but
  // has no surfaces, as its first would be number -2.
  const int missing[] = {0, -1, 4, 300};
  for (const int index : missing) {
    cEffect effect(index, 200.7, 120.9, 16, 16, 1);
    EXPECT_EQ(Frame(effect, 0), 1) << index;
  }
  // Effect 3 uses surfaces 4 and 5. They are released by hand before the shrink removes their
  // records from the list.
  DDReleaseSurface(&scene.Pictures().m_Effect.m_vecSurface[4]);
  DDReleaseSurface(&scene.Pictures().m_Effect.m_vecSurface[5]);
  scene.Pictures().m_Effect.m_vecSurface.resize(4);
  cEffect unloaded(3, 200.7, 120.9, 16, 16, 1);
  EXPECT_EQ(Frame(unloaded, 0), 1) << "its pictures not loaded";
  EXPECT_EQ(Shown(), kBack) << "nothing drawn";

  const std::string log = ScratchDir::Read("Report_Game.txt");
  for (const int index : {0, -1, 4, 300, 3})
    EXPECT_NE(log.find("Effect " + std::to_string(index) + " has no pictures"), std::string::npos) << log;
  // Surface 4 is the first one of effect 3 and is now just past the end of a list of 4. Number 0
  // must be turned away before its -2 is used as an index, hence the check that follows.
  EXPECT_NE(log.find("err V[4] ( 4 ,"), std::string::npos) << "a bad number goes through the guarded access";
  EXPECT_EQ(log.find("err V[-2]"), std::string::npos) << log;

  // Surface number 4 is inside the list again, so what is left to stop effect 3 is its entry,
  // built with no frames.
  scene.Pictures().m_Effect.m_vecSurface.resize(6);
  cEffect noFrames(3, 200.7, 120.9, 16, 16, 1);
  EXPECT_EQ(Frame(noFrames, 0), 1) << "an entry without frames";
  EXPECT_EQ(Shown(), kBack);
}

// Each EffectDraw test runs on both back ends; the EffectSpark tests need no drawing mode and run
// once.
INSTANTIATE_TEST_SUITE_P(Modes, EffectDraw, drawtest::Modes(), ModeName);

}  // namespace

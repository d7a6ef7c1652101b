// The sample's first stage played from copies whose files hold extreme values that load as they
// are and that play computes with: animation patterns, row offsets, cell sizes, hit-box sizes and
// hit-frame colours. Each copy plays on through its frames (the sanitizer build stops at any
// overflow on the way).
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/records/Database.h"
#include "data/stage/StageData.h"
#include "scene/play/StageScene.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Player.h"
#include "support/GameKeys.h"
#include "support/StageRun.h"

namespace {

constexpr int kActionAnime = 1;  // the sample's "アクションA"
constexpr int kFirstHitColour = 208, kHitColours = 8, kHitColourGroup = 4;

enum class Field {
  Patterns,      // every frame of the animation sets, the animations and the effect animations
  RowOffsets,    // the flying, block-character and invincible rows of the animation sets
  CellSizes,     // the giant's picture of wide cells and the effect animations' cells
  HitBoxes,      // the hero's and the other characters' rectangles and boxes, and the item box
  FrameColours,  // the colours of the hero's hit frames
};

struct PlayDamage {
  Field field;
  int value;
};

const PlayDamage kDamages[] = {
    {Field::Patterns, 0},     {Field::Patterns, -1},     {Field::Patterns, INT_MIN},     {Field::Patterns, INT_MAX},
    {Field::RowOffsets, 0},   {Field::RowOffsets, -1},   {Field::RowOffsets, INT_MIN},   {Field::RowOffsets, INT_MAX},
    {Field::CellSizes, 0},    {Field::CellSizes, -1},    {Field::CellSizes, INT_MIN},    {Field::CellSizes, INT_MAX},
    {Field::HitBoxes, 0},     {Field::HitBoxes, -1},     {Field::HitBoxes, INT_MIN},     {Field::HitBoxes, INT_MAX},
    {Field::FrameColours, 0}, {Field::FrameColours, -1}, {Field::FrameColours, INT_MIN}, {Field::FrameColours, INT_MAX},
};

// The keys held, segment by segment: up to the brick step, over it with the jump (which runs an
// animation in every copy), then shots at the walkers that come, whose hits spark.
struct Segment {
  int frames;
  std::vector<int> keys;
};
std::vector<Segment> KeyScript() {
  std::vector<Segment> script{{90, {kRight}}, {40, {kRight, kButton1}}};
  for (int i = 0; i < 10; ++i) {
    script.push_back({10, {kButton3}});
    script.push_back({7, {}});
  }
  return script;
}

void SpoilDatabase(Field field, int v) {
  cDatabase db;
  ASSERT_TRUE(db.LoadFiles());
  if (field == Field::Patterns) {
    for (cAnimeSetData& set : db.m_vecAnimeSet)
      for (cAnimeData& anime : set.m_vecAnime)
        for (cAnimeFrame& frame : anime.m_vecFrame) frame.m_nPattern = v;
    for (cAnimeData& anime : db.m_vecAnime)
      for (cAnimeFrame& frame : anime.m_vecFrame) frame.m_nPattern = v;
    for (cEffectData& effect : db.m_vecEffect)
      for (cEffectFrame& frame : effect.m_vecFrame) frame.m_nPattern = v;
  } else if (field == Field::RowOffsets) {
    for (cAnimeSetData& set : db.m_vecAnimeSet) set.m_nFlyRow = set.m_nBlockCharaRow = set.m_nInvincibleRow = v;
  } else if (field == Field::CellSizes) {
    for (cBmpCharaExcData& picture : db.m_vecBmpCharaExc) picture.m_nCellWidth = v;
    for (cEffectData& effect : db.m_vecEffect) effect.m_nCellWidth = effect.m_nCellHeight = v;
  }
  ASSERT_TRUE(db.SaveFiles());
}

// Every copy shows the hero's hit frames and runs an animation with the hero's jump.
void SpoilStage(Field field, int v) {
  const std::string path = StageRun::Options().stageFile;
  cStageData s;
  ASSERT_TRUE(s.LoadFromFile(path.c_str()));
  s.m_anHeroFrameShow = {1, 2, 1, 2};
  const int hero = s.FindHeroIndex();
  ASSERT_GE(hero, 0);
  for (cFlow& flow : s.m_vecChara[static_cast<std::size_t>(hero)].m_vecFlow)
    for (cFlowCmd& cmd : flow.m_vecCmd)
      if (cmd.m_cType == CMD_JUMP) cmd.m_sAnime = kActionAnime;
  if (field == Field::HitBoxes) {
    for (std::int32_t* size :
         {&s.m_nHeroWalkW,     &s.m_nHeroWalkH,     &s.m_nHeroFlyW,      &s.m_nHeroFlyH,       &s.m_nHeroBodyWalkW,
          &s.m_nHeroBodyWalkH, &s.m_nHeroBodyFlyW,  &s.m_nHeroBodyFlyH,  &s.m_nHeroShotBoxW,   &s.m_nHeroShotBoxH,
          &s.m_nHeroBox2W,     &s.m_nHeroBox2H,     &s.m_nItemBoxW,      &s.m_nItemBoxH,       &s.m_nCharaWalkW,
          &s.m_nCharaWalkH,    &s.m_nCharaFlyW,     &s.m_nCharaFlyH,     &s.m_nCharaBodyWalkW, &s.m_nCharaBodyWalkH,
          &s.m_nCharaBodyFlyW, &s.m_nCharaBodyFlyH, &s.m_nCharaShotBoxW, &s.m_nCharaShotBoxH,  &s.m_nCharaBox2W,
          &s.m_nCharaBox2H})
      *size = v;
  } else if (field == Field::FrameColours) {
    s.m_anHeroFrameColor.fill(v);
  }
  ASSERT_TRUE(s.SaveToFile(path.c_str()));
}

// The case as its test's name and its parameter's printout give it.
std::string Describe(const PlayDamage& d) {
  static const char* const kFields[] = {"Patterns", "RowOffsets", "CellSizes", "HitBoxes", "FrameColours"};
  const int v = d.value;
  const std::string value = v == INT_MIN ? "IntMin" : v == INT_MAX ? "IntMax" : v < 0 ? "Minus1" : "Zero";
  return std::string(kFields[static_cast<int>(d.field)]) + value;
}
void PrintTo(const PlayDamage& d, std::ostream* os) { *os << Describe(d); }
std::string CaseName(const ::testing::TestParamInfo<PlayDamage>& info) { return Describe(info.param); }

class DamagedPlay : public ::testing::TestWithParam<PlayDamage> {};

TEST_P(DamagedPlay, TheStagePlaysOnWithTheHeroAndItsHitFrames) {
  const PlayDamage damage = GetParam();
  StageRun run(StageRun::Options{.prepare = [damage] {
    SpoilDatabase(damage.field, damage.value);
    SpoilStage(damage.field, damage.value);
  }});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(run.Started()) << run.Log();
  ASSERT_TRUE(run.ReachPlay()) << run.Log();
  for (const Segment& segment : KeyScript()) run.Frames(segment.frames, segment.keys);

  EXPECT_FALSE(run.CloseAsked()) << run.Log();
  EXPECT_EQ(run.Boxes(), std::vector<std::string>{});
  ASSERT_NE(run.Scene(), nullptr);
  EXPECT_TRUE(run.Scene()->m_bStageReady);
  ASSERT_FALSE(run.Stage().Players().empty());
  // Every hit frame shows one of the eight colour groups of the palette.
  ASSERT_EQ(run.Hero().m_vecHitFrame.size(), 4u);
  for (const HitFrame& frame : run.Hero().m_vecHitFrame) {
    const int group = frame.nPalette - kFirstHitColour;
    EXPECT_TRUE(group >= 0 && group < kHitColours * kHitColourGroup && group % kHitColourGroup == 0)
        << "kind " << frame.nKind << " palette " << frame.nPalette;
  }
}

INSTANTIATE_TEST_SUITE_P(Copies, DamagedPlay, ::testing::ValuesIn(kDamages), CaseName);

}  // namespace

// "エフェクトの実行": the effect's place by kind and unit, its shown size, effect 0 clearing the list, bad entries, and the halt for the effect's length.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "data/records/Database.h"
#include "flow/CmdHandlers.h"
#include "flow/CommandRecord.h"
#include "flow/HitStage.h"
#include "flow/commands/CmdPlayEffect.h"
#include "stage/objects/RunTimeTables.h"

namespace cmdplayeffecttest {
namespace {

using cmdrecord::FlowCommand;

// Checks the command from both ends. CalcEffectPos is called directly for the place arithmetic,
// and Play sends whole commands through ExecCmd to see which effects land in the scene's list and
// whether the scene halts. SetUp swaps in a three-entry effect list and moves the camera to (100,
// 50), so a forgotten scroll shows up in every expected screen place. The effect lists are global,
// so each test has to hand them back in TearDown.
class CmdPlayEffectTest : public hittest::HitStage {
 protected:
  void SetUp() override {
    // Entry 1: 64 x 48 cells, shown for 0.3 + 0.5 seconds; entry 2: no time at all.
    g_Database.m_vecEffect.assign(3, cEffectData());
    cEffectData& big = g_Database.m_vecEffect[1];
    big.m_nCellWidth = 64;
    big.m_nCellHeight = 48;
    big.m_vecFrame.assign(2, cEffectFrame());
    big.m_vecFrame[0].m_nWait = 3;
    big.m_vecFrame[1].m_nWait = 5;
    g_Database.m_vecEffect[2].m_vecFrame.assign(1, cEffectFrame());
    // An explicit zero makes the total length nothing, which is what the halt test needs: a halt
    // is asked for, yet there is no time to wait.
    g_Database.m_vecEffect[2].m_vecFrame[0].m_nWait = 0;
    g_EffectAnimeTable.assign(3, FrameTable{});
    runner = &AddChara(1, 1);
    scene.Camera().m_ScrollX.m_dPos = 100;
    scene.Camera().m_ScrollY.m_dPos = 50;
  }
  void TearDown() override {
    g_Database.m_vecEffect = m_SavedEffects;
    g_EffectAnimeTable = m_SavedTable;
  }
  // The run only points at the local command, so the command has to stay alive until ExecCmd
  // returns.
  void Play(const std::vector<std::pair<int, int>>& params) {
    const cFlowCmd cmd = FlowCommand(CMD_PLAY_EFFECT, params);
    cCmdRun run;
    run.m_pCmd = &cmd;
    ExecCmd(cFlowContext{scene, *runner, nullptr, run});
  }
  static void PutOnScreen(cCharaBase& c, int left, int top) {
    c.m_rcScreen.left = left;
    c.m_rcScreen.top = top;
    // With a 32 x 32 cell the centre lies 16 right of and below the given corner: (300, 200) gives
    // (316, 216).
    c.m_rcCell.right = c.m_rcCell.bottom = 32;
  }

  cChara* runner = nullptr;

 private:
  // These initialisers run when the fixture is constructed, before SetUp overwrites the globals,
  // so they hold the lists as they were.
  std::vector<cEffectData> m_SavedEffects = g_Database.m_vecEffect;
  std::vector<FrameTable> m_SavedTable = g_EffectAnimeTable;
};

TEST_F(CmdPlayEffectTest, PositionByKindAndUnit) {
  // Stage places count from this origin, screen places from the camera. Stage corner in cells: 320
  // + 2 * 32 + 5 = 389; screen corner in cells: 100 + 2 * 32 + 5 = 169. Point kinds centre the
  // effect instead: stage point in pixels is 320 + 2 - 16 + 5 = 311, and in cells half a cell is
  // added first, so Y is 320 + 96 + 16 - 12 + 7 = 427.
  ASSERT_EQ(scene.Camera().m_ScrollX.m_nOrigin, 320);
  ASSERT_EQ(scene.Camera().m_ScrollY.m_nOrigin, 320);
  PutOnScreen(*runner, 200, 150);  // cell centre (216, 166)
  // A 32 x 24 effect: half sizes 16 and 12; X 2, Y 3, offsets 5 and 7; camera (100, 50).
  struct Case {
    int kind, unit;
    bool placed;
    double x, y;
  } cases[] = {
      {EFFECTPOS_SCREEN_CENTRE, 0, true, 409, 285},
      {EFFECTPOS_CHARA_CENTRE, 0, true, 305, 211},
      {EFFECTPOS_SCREEN_CORNER, 0, true, 169, 153},
      {EFFECTPOS_SCREEN_CORNER, 1, true, 107, 60},
      {EFFECTPOS_SCREEN_POINT, 0, true, 169, 157},
      {EFFECTPOS_SCREEN_POINT, 1, true, 91, 48},
      {EFFECTPOS_STAGE_CORNER, 0, true, 389, 423},
      {EFFECTPOS_STAGE_CORNER, 1, true, 327, 330},
      {EFFECTPOS_STAGE_POINT, 0, true, 389, 427},
      {EFFECTPOS_STAGE_POINT, 1, true, 311, 318},
      {EFFECTPOS_SCREEN_CORNER, 2, false, 0, 0},
      {EFFECTPOS_STAGE_POINT, -1, false, 0, 0},
      {7, 0, false, 0, 0},
      {-1, 0, false, 0, 0},
      {EFFECTPOS_HERO_CENTRE, 0, false, 0, 0},  // no hero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.unit);
    double x = -1, y = -1;
    ASSERT_EQ(CalcEffectPos(x, y, 32, 24, *runner, c.kind, c.unit, 2, 3, 5, 7), c.placed);
    // A refused place promises nothing about x and y, so they are not looked at.
    if (!c.placed) continue;
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  // Added only after the loop, because the table's last case relies on the stage having no hero. X
  // is then 100 + 316 - 16 + 5 = 405.
  cPlayer& hero = AddHero(2, 0);
  PutOnScreen(hero, 300, 200);
  double x = 0, y = 0;
  ASSERT_TRUE(CalcEffectPos(x, y, 32, 24, *runner, EFFECTPOS_HERO_CENTRE, 0, 2, 3, 5, 7));
  EXPECT_EQ(x, 405);
  EXPECT_EQ(y, 261);
  // A place past any stage is held at the limit.
  ASSERT_TRUE(CalcEffectPos(x, y, 32, 24, *runner, EFFECTPOS_STAGE_CORNER, 0, INT_MAX, INT_MIN, 0, 0));
  EXPECT_EQ(x, kMaxEffectPos);
  EXPECT_EQ(y, -kMaxEffectPos);
}

// The shown size is the cell size times the zoom in percent, rounded: at 51, 64 becomes 32.64 and
// so 33, and 48 becomes 24.48 and so 24. The halt adds up the frames' waits in tenths of a second,
// 3 + 5 = 8, at 6 frames each: 48.
TEST_F(CmdPlayEffectTest, ShownSizeAndTheHalt) {
  struct Case {
    const char* name;
    int effect, zoom, halt;
    bool made;
    int width, height, haltFrames;  // 0: no halt
  } cases[] = {
      {"half size, centred on the screen", 1, 50, 0, true, 32, 24, 0},
      {"halves away from zero", 1, 51, 0, true, 33, 24, 0},
      {"a halt lasts the frames' time", 1, 100, 1, true, 64, 48, 48},
      {"an effect without time does not halt", 2, 100, 1, true, 32, 32, 0},
      {"a size past any screen is held", 1, INT_MAX, 0, true, kMaxEffectSize, kMaxEffectSize, 0},
      {"no size below nothing", 1, -50, 0, true, 0, 0, 0},
      {"an entry past the list", 3, 100, 1, false, 0, 0, 0},
      {"a negative entry", -1, 100, 1, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.Effects().clear();
    // Back to the game mode, or the halt of an earlier case would still be seen by the next one.
    scene.WaitCtrl().Set(WAITMODE_GAME, 0, 0, 0);
    Play({{PEP_EFFECT, c.effect}, {PEP_POS_KIND, EFFECTPOS_SCREEN_CENTRE}, {PEP_ZOOM, c.zoom}, {PEP_HALT, c.halt}});
    ASSERT_EQ(scene.Effects().size(), c.made ? 1u : 0u);
    if (c.made) {
      const cEffect& shown = scene.Effects().back();
      EXPECT_EQ(shown.m_nWidth, c.width);
      EXPECT_EQ(shown.m_nHeight, c.height);
      // The flag follows the parameter, not the halt that results: entry 2 has no time and halts
      // nothing, but is still flagged.
      EXPECT_EQ(shown.m_bAlwaysAnimate, c.halt) << "a halting effect runs on in the frozen frames";
      // Only the first case has this size. Its place is the camera plus the middle of the screen
      // less half the effect: 320 - 16 = 304 and 240 - 12 = 228.
      if (c.width == 32 && c.height == 24) {
        EXPECT_EQ(shown.m_dX, 100 + 304);
        EXPECT_EQ(shown.m_dY, 50 + 228);
      }
    }
    EXPECT_EQ(scene.WaitCtrl().m_nMode, c.haltFrames ? WAITMODE_EFFECT : WAITMODE_GAME);
    EXPECT_EQ(scene.WaitCtrl().m_nFrames, c.haltFrames);
  }
}

// Entry 0 does exist in the list set up here, so it is the number 0 itself that means clearing,
// and no new effect is added by it.
TEST_F(CmdPlayEffectTest, EffectZeroClearsEveryEffect) {
  Play({{PEP_EFFECT, 1}, {PEP_ZOOM, 100}});
  Play({{PEP_EFFECT, 2}, {PEP_ZOOM, 100}});
  ASSERT_EQ(scene.Effects().size(), 2u);
  Play({{PEP_EFFECT, 0}, {PEP_ZOOM, 100}});
  EXPECT_TRUE(scene.Effects().empty());
}

}  // namespace
}  // namespace cmdplayeffecttest

// The commands that change how a character looks: the graphic held to what the character keeps, and animations started in front, tied to their flow, and stopped.
#include <gtest/gtest.h>

#include <vector>

#include "flow/CmdHandlers.h"
#include "flow/CommandRecord.h"
#include "flow/HitStage.h"
#include "stage/objects/RunTimeTables.h"

namespace cmdcharalooktest {
namespace {

using cmdrecord::FlowCommand;

// Each Run call builds a fresh command and run record, so only the character, the animation table
// and a flow passed in carry state from one call to the next.
class CmdCharaLookTest : public hittest::HitStage {
 protected:
  void SetUp() override { chara = &AddChara(1, 1); }
  // The table is global, so a test's replacement would otherwise leak into later tests.
  void TearDown() override { g_AnimeTable = m_SavedAnimes; }
  void Run(int type, const std::vector<std::pair<int, int>>& params, cFlowRun* flow = nullptr) {
    // The run record holds only a pointer to this local, which must therefore outlive ExecCmd.
    const cFlowCmd cmd = FlowCommand(type, params);
    cCmdRun run;
    run.m_pCmd = &cmd;
    ExecCmd(cFlowContext{scene, *chara, flow, run});
  }
  std::vector<int> Animes() const {
    std::vector<int> out;
    for (const cAnimeRun& a : chara->m_lstAnimeRun) out.push_back(a.m_nAnime);
    return out;
  }

  cChara* chara = nullptr;

 private:
  // Copied while the fixture is constructed, before a test body can replace the table.
  std::vector<FrameTable> m_SavedAnimes = g_AnimeTable;
};

TEST_F(CmdCharaLookTest, GraphicChangesAreHeldToWhatTheCharacterKeeps) {
  struct Case {
    int kind, number, row;
    // Out-of-range values stop at the nearest limit instead of wrapping: 300 gives 127, not 44,
    // and 70000 gives 32767, not 4464.
    int wantKind, wantNumber, wantRow;
  } cases[] = {{2, 5, 3, 2, 5, 3}, {300, 70000, -70000, 127, 32767, -32768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Run(CMD_CHANGE_GRAPHIC, {{0, c.kind}, {1, c.number}, {2, c.row}});
    EXPECT_EQ(chara->m_CharaData.m_cGraphicKind, c.wantKind);
    EXPECT_EQ(chara->m_CharaData.m_sGraphic, c.wantNumber);
    EXPECT_EQ(chara->m_nGraphic, c.wantNumber);
    EXPECT_EQ(chara->m_CharaData.m_sGraphicRow, c.wantRow);
  }
}

TEST_F(CmdCharaLookTest, AnimationsStartInFrontTiedToTheirFlowAndStopByNumber) {
  g_AnimeTable.assign(3, FrameTable{{0, 1, 0}, {SEQ_LOOP, 0, 0}});
  cFlowRun flow;
  flow.m_nSerial = 7;
  Run(CMD_PLAY_ANIME, {{0, 2}}, &flow);
  Run(CMD_PLAY_ANIME, {{0, 1}});
  Run(CMD_PLAY_ANIME, {{0, 2}});
  EXPECT_EQ(Animes(), (std::vector<int>{2, 1, 2})) << "the newest first";
  // Newest first puts the oldest run at the back, the one started with flow 7.
  EXPECT_EQ(chara->m_lstAnimeRun.back().m_nSerial, 7);
  EXPECT_EQ(chara->m_lstAnimeRun.front().m_nSerial, -1) << "outside a flow";
  EXPECT_EQ(chara->m_lstAnimeRun.front().m_bOverride, 0);
  // Parameter 1 set to 1 stops instead of starting: {2, 1, 2} loses both 2s, even the one flow 7
  // started.
  Run(CMD_PLAY_ANIME, {{0, 2}, {1, 1}});
  EXPECT_EQ(Animes(), std::vector<int>{1}) << "every run of it stopped";
}

}  // namespace
}  // namespace cmdcharalooktest

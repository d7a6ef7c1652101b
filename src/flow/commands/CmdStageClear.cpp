// The stage-clear command.
#include "flow/commands/CmdStageClear.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "data/flows/FlowCmd.h"
#include "data/records/WorldMapData.h"
#include "data/user/SaveData.h"
#include "platform/SjisLiteral.h"
#include "shell/Paths.h"
#include "shell/Saturated.h"
#include "shell/ui/MesBox.h"
#include "stage/Stage.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/objects/chara/Player.h"

namespace {

// Ends the stage as cleared and records where play continues. SetNextStage writes the next stage's
// number and name into the stage's outcome, then CmdStageClear stores the optional world-map and
// start positions in the play data and marks the outcome as a clear. Nothing is loaded here: the
// values wait for the stage end to read them.
enum StageClearParam : std::size_t {
  PARAM_NEXT = 0,
  PARAM_NUMBER = 1,
  PARAM_SET_MAP_POS = 2,
  PARAM_MAP_X = 3,
  PARAM_MAP_Y = 4,
  PARAM_SET_START = 5,
  PARAM_START_X = 6,
  PARAM_START_Y = 7,
  PARAM_START_FACING = 8,
};
enum NextStage : int { NEXT_FOLLOWING = 0, NEXT_BY_NUMBER = 1, NEXT_BY_PATH = 2, NEXT_WORLD_CLEAR = 3 };
constexpr int FACING_AS_AT_CLEAR = 2;

constexpr const auto& kBadStageFile = "ステージファイル %s が不正です。\nステージファイルとして認識できません。"_sj;

void SetNextStage(cStage& stage, const cFlowCmd& cmd) {
  cStageOutcome& next = stage.Outcome();
  // An unknown kind leaves the outcome's number and name untouched, yet the caller still ends the
  // stage as cleared.
  switch (cmd.Param(PARAM_NEXT)) {
    case NEXT_FOLLOWING:
      // The addition saturates, so the largest stage number stays put instead of overflowing.
      next.m_nNextStageNo = SaturatedAdd(stage.PlayData().m_nStageNo, 1);
      next.m_strNextStage.clear();
      break;
    case NEXT_BY_NUMBER:
      next.m_nNextStageNo = cmd.Param(PARAM_NUMBER);
      next.m_strNextStage.clear();
      break;
    case NEXT_BY_PATH:
      next.m_nNextStageNo = stage.PlayData().m_nStageNo;
      next.m_strNextStage.clear();
      if (cmd.m_strText.empty()) {
        ErrorBoxF(kBadStageFile, "");
        break;
      }
      // The stage end looks the name up with its numbered versions: the base name and its point.
      next.m_strNextStage = cmd.m_strText;
      // A text such as "stage01.dat" becomes "stage01.", ready for a version and extension to
      // follow.
      RemoveExtStr(next.m_strNextStage);
      next.m_strNextStage += '.';
      break;
    case NEXT_WORLD_CLEAR:
      next.m_nNextStageNo = 0;
      next.m_strNextStage.clear();
      break;
    default: break;
  }
}

}  // namespace

void CmdStageClear(const cFlowContext& ctx) {
  const cFlowCmd& cmd = *ctx.cmd.m_pCmd;
  cStage& stage = ctx.stage;
  SetNextStage(stage, cmd);
  cSaveData& play = stage.PlayData();
  if (cmd.Param(PARAM_SET_MAP_POS)) {
    // Cut to the map's far edges only, as the kit's stages expect.
    play.m_nMapX = std::min(cmd.Param(PARAM_MAP_X), g_WorldMap.m_nWidth - 1);
    // Cells count from 0, so on a map 15 cells high a parameter of 20 becomes 14.
    play.m_nMapY = std::min(cmd.Param(PARAM_MAP_Y), g_WorldMap.m_nHeight - 1);
    play.m_nMapValue1 = 0;
  }
  // Written on each clear, so a start position set by an earlier one is not used again by
  // accident; the three fields below keep their old values when it is 0.
  play.m_bClearJump = cmd.Param(PARAM_SET_START) ? 1 : 0;
  if (play.m_bClearJump) {
    play.m_nClearJumpA = cmd.Param(PARAM_START_X);
    play.m_nClearJumpB = cmd.Param(PARAM_START_Y);
    const int facing = cmd.Param(PARAM_START_FACING);
    // Facing 2 is replaced by the first player's direction at this moment. The list is tested
    // first because element 0 exists only when a player does.
    play.m_nClearJumpC = facing == FACING_AS_AT_CLEAR && !stage.Players().empty() ? stage.Players()[0].m_nDir : facing;
  }
  stage.Outcome().m_nStageEnd = STAGEEND_CLEAR;
}

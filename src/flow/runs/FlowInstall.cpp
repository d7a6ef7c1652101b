// The work a character does once per flow it installs: command runs prepared, animations scheduled.
#include "flow/runs/FlowInstall.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "data/flows/CmdType.h"
#include "data/flows/FlowCmd.h"
#include "data/records/AnimeData.h"
#include "data/records/Database.h"
#include "data/stage/StageData.h"
#include "flow/runs/FlowRun.h"
#include "shell/Checked.h"
#include "shell/Saturated.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

constexpr int kTenthFrames = 6;       // frames in a tenth of a second
constexpr int kAnimeOther = 2;        // a move's animation setting "その他": its command's own animation plays
constexpr int kCircleRadiusMax = 20;  // half blocks

// Products of values from the data below can pass the int range: they are held at its ends.
void PrepareCircle(const cCharaBase& chara, const cEdMove& move, cCmdRun& run) {
  const long long b = chara.StageData().m_nStepsPerFrame;
  const long long c = chara.m_sClone;
  int added = 0;
  if (chara.m_CharaData.m_cFacing == 1) {
    if (move.m_cFlag[3]) {
      added = 180;
      run.m_nMoveDir = !run.m_nMoveDir;
    }
    if (move.m_cFlag[4]) run.m_nMoveDir = !run.m_nMoveDir;
  }
  const long long radius =
      std::clamp<long long>(move.m_sHomingSlack + move.m_sHomingSlackStep * c, 0, kCircleRadiusMax);
  run.m_nPrepA = SaturateInt(radius * 16 * b);
  run.m_nPrepB = SaturateInt((move.m_sAngle + move.m_sAngleStep * c + added) * b);
  run.m_nPrepC = SaturateInt((move.m_sDistance + move.m_sDistanceStep * c + added) * b);
  const double span = move.m_sAngle < move.m_sDistance ? static_cast<double>(run.m_nPrepC) - run.m_nPrepB
                                                       : static_cast<double>(run.m_nPrepB) - run.m_nPrepC;
  // A circle with no time to turn in or no speed to turn at holds the character still and ends
  // at once, as a straight move that never gets anywhere does.
  if (move.m_cPrepareMode == 0) {
    run.m_dSpeed = run.m_nDuration != 0 ? span / run.m_nDuration / chara.StageData().m_dStepDivisor : 0.0;
  } else if (move.m_cPrepareMode == 1) {
    run.m_nDuration =
        run.m_dSpeed != 0.0 ? Trunc(std::fabs(span / run.m_dSpeed / chara.StageData().m_dStepDivisor)) : 0;
  }
}

// Frames of the animation before its loop-end frame.
long long LeadFrames(int anime) {
  long long tenths = 0;
  for (const cAnimeFrame& frame : CheckedAt(g_Database.m_vecAnime, anime).m_vecFrame) {
    if (frame.m_bLock) break;
    tenths += frame.m_nWait;
  }
  return tenths * kTenthFrames;
}

bool HasOwnAnime(const cFlowCmd& cmd) {
  return cmd.m_sAnime != 0 && (!cmd.m_pEdMove || cmd.m_pEdMove->m_cMoveOption10 == kAnimeOther);
}

}  // namespace

void PrepareCmdRun(const cCharaBase& chara, cFlowCmd& cmd, cCmdRun& run) {
  const long long b = chara.StageData().m_nStepsPerFrame;
  const int clone = chara.m_sClone;
  run.m_nDuration =
      SaturateInt((cmd.m_sUseTime + static_cast<long long>(cmd.m_sUseTimeStep) * clone) * b * kTenthFrames);
  const cEdMove* move = cmd.m_pEdMove.get();
  if (move) {
    run.m_dSpeed = (move->m_sMoveValue1 + move->m_sMoveValue2 * clone) * 0.1 / chara.StageData().m_dStepDivisor;
    if (move->m_cMoveOption9) run.m_dMaxSpeed = move->m_sMoveValue3 * 0.1 / chara.StageData().m_dStepDivisor;
    run.m_nMoveDir = move->m_cMoveOption1;
  }
  switch (cmd.EffectiveType()) {
    case CMD_MOVE_STRAIGHT:
    case CMD_MOVE_GROUND_TURN:
    case CMD_MOVE_CHARGE:
    case CMD_MOVE_AVOID_OFFSCREEN:
      if (move && move->m_cPrepareMode != 0) CalcMoveSpeedOrTime(run, chara.StageData(), cmd, clone);
      break;
    case CMD_MOVE_HOMING:
      if (!move) break;
      run.m_nPrepA = SaturateInt((move->m_sHomingSlack + static_cast<long long>(move->m_sHomingSlackStep) * clone) * b);
      if (move->m_cPrepareMode != 0) CalcMoveSpeedOrTime(run, chara.StageData(), cmd, clone);
      break;
    case CMD_MOVE_CIRCLE:
      if (move) PrepareCircle(chara, *move, run);
      break;
    case CMD_JUMP: {
      const auto height = static_cast<std::int8_t>(CheckedAt(cmd.m_vecParam, 2));
      run.m_dSpeed = chara.CalcJumpSpeedHbl(height);
      cmd.m_sUseTime = static_cast<std::int16_t>(chara.CalcJumpTime(height));
      run.m_nDuration = SaturateInt(cmd.m_sUseTime * b * kTenthFrames);
      break;
    }
    default: break;
  }
}

void BuildAnimeSchedule(const cStageData& stage, cFlowRun& run) {
  const long long b = stage.m_nStepsPerFrame;
  run.m_vecAnimeSched.clear();
  long long start = 0;  // the command's start step: the durations of the timed commands before it
  for (std::size_t k = 0; k < run.m_vecCmdRun.size(); ++k) {
    const cCmdRun& cmdRun = run.m_vecCmdRun[k];
    const cFlowCmd& cmd = *cmdRun.m_pCmd;
    if (HasOwnAnime(cmd)) {
      const long long lead = LeadFrames(cmd.m_sAnime);
      // The lead-in plays ahead of the command, inside the commands before it; a flow too short
      // for it starts at once with the part that does not fit skipped.
      long long left = lead * b;
      bool fits = false;
      for (std::size_t j = k; j-- > 0 && !fits;) {
        if (run.m_vecCmdRun[j].m_pCmd->m_bInstant) continue;
        left -= run.m_vecCmdRun[j].m_nDuration;
        fits = left < 1;
      }
      AnimeSchedEntry entry;
      long long skip = 0;
      if (fits) {
        entry.m_nStartStep = SaturateInt(start - lead * b);
      } else {
        skip = b > 0 ? std::min(left / b, lead) : lead;
      }
      entry.m_nStartStepCopy = entry.m_nStartStep;
      entry.m_sAnime = cmd.m_sAnime;
      entry.m_sSkip = static_cast<std::int16_t>(skip);
      entry.m_sPlay = static_cast<std::int16_t>(lead - skip);
      entry.m_sUseTime = static_cast<std::int16_t>(cmd.m_sUseTime * kTenthFrames);
      const int type = cmd.EffectiveType();
      entry.m_bHold = type == CMD_JUMP || type == CMD_SWORD ? 0 : 1;
      run.m_vecAnimeSched.push_back(entry);
    }
    if (!cmd.m_bInstant) start += cmdRun.m_nDuration;
  }
}

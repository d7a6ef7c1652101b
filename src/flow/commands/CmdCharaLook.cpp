// The commands that change a character's graphic, its base animation set, its running animations and its character effect.
#include "flow/commands/CmdCharaLook.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include "data/flows/FlowCmd.h"
#include "shell/Checked.h"
#include "stage/objects/RunTimeTables.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/FlowRun.h"

namespace {

// Each command reads its parameters by slot number and applies them to the running character.
// Graphic and animation set numbers are narrowed to the width of their members first, while
// animation and effect numbers are passed on as they are.
enum ChangeGraphicParam : int { CGP_KIND = 0, CGP_NUMBER = 1, CGP_ROW = 2 };
enum PlayAnimeParam : int { PAP_ANIME = 0, PAP_STOP = 1 };
enum PlayCharaEffectParam : int { PCEP_EFFECT = 0, PCEP_RUN_MODE = 1, PCEP_LOOP = 2 };

// A value as the narrower member keeps it: limited to its range rather than wrapped.
template <class T>
T NarrowTo(int value) {
  // For an 8-bit member 200 becomes 127, where a plain cast would give -56.
  return static_cast<T>(std::clamp<int>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

}  // namespace

void CmdChangeGraphic(const cFlowContext& ctx) {
  const cFlowCmd& cmd = *ctx.cmd.m_pCmd;
  cCharaData& data = ctx.chara.m_CharaData;
  data.m_cGraphicKind = NarrowTo<std::int8_t>(cmd.Param(CGP_KIND));
  data.m_sGraphic = NarrowTo<std::int16_t>(cmd.Param(CGP_NUMBER));
  // Copied from the narrowed member, not from the parameter, so that both hold the same number.
  ctx.chara.m_nGraphic = data.m_sGraphic;
  data.m_sGraphicRow = NarrowTo<std::int16_t>(cmd.Param(CGP_ROW));
}

void CmdChangeBaseAnimeSet(const cFlowContext& ctx) {
  ctx.chara.SetAnimeSet(NarrowTo<std::int16_t>(ctx.cmd.m_pCmd->Param(0)), 0);
}

void CmdPlayAnime(const cFlowContext& ctx) {
  const cFlowCmd& cmd = *ctx.cmd.m_pCmd;
  const int anime = cmd.Param(PAP_ANIME);
  // The stop form returns before the table lookup and adds no run.
  if (cmd.Param(PAP_STOP)) {
    ctx.chara.StopAnime(anime);
    return;
  }
  const FrameTable& frames = CheckedAt(g_AnimeTable, anime);
  cAnimeRun& run = ctx.chara.m_lstAnimeRun.emplace_front();
  run.m_Seq.Build(std::span(&frames, 1));
  run.m_nAnime = anime;
  // The serial ties the run to its flow: the flow-control command removes, pauses and resumes
  // animations by it. -1 marks a run started outside a flow.
  run.m_nSerial = ctx.flow ? ctx.flow->m_nSerial : -1;
  run.m_Seq.Set(0, 1);
}

void CmdPlayCharaEffect(const cFlowContext& ctx) {
  const cFlowCmd& cmd = *ctx.cmd.m_pCmd;
  ctx.chara.m_CharaEffect.Start(cmd.Param(PCEP_EFFECT), cmd.Param(PCEP_RUN_MODE), cmd.Param(PCEP_LOOP));
}

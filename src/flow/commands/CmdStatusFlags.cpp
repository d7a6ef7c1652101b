// "ステータスの操作2": a character's state flags ("消滅" to "オートスクロールとシンクロ") or the stage's auto-scroll switched on and off.
#include <algorithm>

#include "data/flows/FlowCmd.h"
#include "data/flows/FlowEnums.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "flow/code/StatusValue.h"
#include "flow/commands/CmdStatus.h"
#include "shell/Checked.h"
#include "stage/Stage.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/objects/chara/Player.h"

namespace {

// Values of parameter 1 for a character subject, as SetFlag reads them; a number outside the list
// changes nothing.
enum StatusFlag : int {
  FLAG_VANISH = 0,
  FLAG_TRANSPARENT = 1,
  FLAG_FIXED_FACING = 2,
  FLAG_FLY = 3,
  FLAG_INVINCIBLE = 4,
  FLAG_ENLARGE = 5,
  FLAG_SCROLL_SYNC = 6,
};

// "巨大化" multiplies every size: 0 would collapse the character and large values overflow them.
constexpr int kMinScale = 1;
constexpr int kMaxScale = 10;
// Logic steps a change of size spares the character from being crushed.
constexpr int kScaleGraceSteps = 2;

// Axis 0 is horizontal and 1 vertical; another value changes nothing. The stage's flag and the
// camera's speed are set together, since the status conditions read only the flag.
void SetAutoScroll(cStage& scene, int axis, int on) {
  if (axis == 0) {
    scene.Data().m_bAutoScrollX = on;
    scene.Camera().m_ScrollX.SetAutoSpeed(on, scene.Data().m_nAutoScrollSpeedX, scene.Data().m_dStepDivisor);
  } else if (axis == 1) {
    scene.Data().m_bAutoScrollY = on;
    scene.Camera().m_ScrollY.SetAutoSpeed(on, scene.Data().m_nAutoScrollSpeedY, scene.Data().m_dStepDivisor);
  }
}

// The value is clamped first, so 0 gives scale 1 and 25 gives 10, which also fits the signed byte
// it is stored in. The old scale must be read before the store, because SetScale takes both.
void ChangeScale(cCharaBase& chara, int value) {
  const int scale = std::clamp(value, kMinScale, kMaxScale);
  const int old = chara.m_CharaData.m_cEnlarge;
  // Asking for the size the character already has leaves the counter as it was.
  if (!g_SystemData.ScaleKeepsCounter() && scale != old) chara.m_nStepCounter = kScaleGraceSteps;
  chara.SetScale(scale, old, 0);
  chara.m_CharaData.m_cEnlarge = static_cast<std::int8_t>(scale);
  if (chara.m_nOperation != 0) return;
  // Runs after the new scale is stored, and only for a player-operated character that really is a
  // cPlayer.
  if (auto* hero = dynamic_cast<cPlayer*>(&chara)) hero->BuildHitFrames();
}

// Changes chara; runner only tells KillByCommand whose command this is. Parameter 2 is the new
// value, and parameters 3 and 4 matter to flying alone.
void SetFlag(cCharaBase& chara, const cCharaBase& runner, const cFlowCmd& cmd) {
  const auto p = [&cmd](int index) { return CheckedAt(cmd.m_vecParam, index); };
  const int value = p(2);
  cCharaData& data = chara.m_CharaData;
  switch (p(1)) {
    // Parameter 2 plays no part here: the character is killed whether it is 0 or 1.
    case FLAG_VANISH: KillByCommand(chara, runner); break;
    case FLAG_TRANSPARENT: data.m_bTransparent = static_cast<std::int8_t>(value); break;
    case FLAG_FIXED_FACING: data.m_bFixedFacing = static_cast<std::int8_t>(value); break;
    case FLAG_FLY:
      if (chara.m_nOperation != 0) break;
      if (auto* hero = dynamic_cast<cPlayer*>(&chara)) hero->ChangeMoveMode(value, 1, p(3), p(4));
      break;
    case FLAG_INVINCIBLE: data.m_cInvincible = static_cast<std::int8_t>(value); break;
    case FLAG_ENLARGE: ChangeScale(chara, value); break;
    case FLAG_SCROLL_SYNC:
      // Kept twice: the status conditions read the copy in the character data.
      data.m_bAutoScrollSync = static_cast<std::int8_t>(value);
      chara.m_bScrollSync = value;
      break;
    default: break;
  }
}

}  // namespace

void KillByCommand(cCharaBase& chara, const cCharaBase& runner) {
  // An operation other than 0 or 1 leaves the character untouched and returns before the step flag
  // is raised.
  if (chara.m_nOperation == 1)
    chara.m_bVanish = 1;
  else if (chara.m_nOperation == 0)
    chara.m_nHp = 0;
  else
    return;
  if (&chara != &runner) chara.m_lpStage->StepFlags().m_bHpChanged = 1;
}

// Parameter 0 picks the subject and so the meaning of parameter 1: an axis for the system, a state
// flag for a character.
int StatusOperation2(cCharaBase& chara, const cFlowCmd& cmd) {
  const int subject = CheckedAt(cmd.m_vecParam, 0);
  if (subject == SUBJ_SYSTEM) {
    SetAutoScroll(*chara.m_lpStage, CheckedAt(cmd.m_vecParam, 1), CheckedAt(cmd.m_vecParam, 2));
    return 0;
  }
  // Values other than a target or the system name the character itself.
  const bool target = subject >= SUBJ_TARGET1 && subject <= SUBJ_TARGET4;
  // A target lookup that yields null makes the command do nothing.
  if (cCharaBase* c = target ? FindStatusSubject(chara, subject) : &chara) SetFlag(*c, chara, cmd);
  return 0;
}

void CmdStatusOperation2(const cFlowContext& ctx) {
  cCharaBase& chara = ctx.chara;
  cCmdRun& run = ctx.cmd;
  if (run.m_pCmd) StatusOperation2(chara, *run.m_pCmd);
}

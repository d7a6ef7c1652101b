// "ステータスの操作": the operand read, then the operator applied to a variable, a system value or a character status within its range.
#include "flow/commands/CmdStatus.h"

#include <algorithm>

#include "data/flows/FlowCmd.h"
#include "data/flows/FlowEnums.h"
#include "data/stage/StageData.h"
#include "data/user/SaveData.h"
#include "flow/code/StatusCoords.h"
#include "flow/code/StatusOps.h"
#include "flow/code/StatusValue.h"
#include "shell/Checked.h"
#include "stage/Stage.h"
#include "stage/objects/StepSpeed.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/FlowRun.h"

namespace {

// How parameter 15 takes the operand of an HP or SP operation.
enum HpSpMode : int { HPSP_PLAIN = 0, HPSP_OF_MAX = 1, HPSP_OF_CURRENT = 2 };

// Bounds variables on both sides and the score from above; HpSpChange also uses it as its ceiling.
constexpr int kMaxValue = 999999;
constexpr int kMaxTime = 999;
constexpr int kMaxScrollSpeed = 480;
constexpr int kMaxLives = 99;

// One operation whose operand has already been read. The caller chooses one of the three ApplyTo
// methods by the command's left side; each finds the value to change and its limits, then runs the
// operator on it. It keeps a reference to the command, so it must not outlive it.
class cStatusOp {
 public:
  cStatusOp(const cFlowCmd& cmd, int operand) : m_Cmd(cmd), m_nOperand(operand), m_nOp(P(SOP_OP)) {}

  int P(int index) const { return CheckedAt(m_Cmd.m_vecParam, index); }

  // The operand, taken as a percentage of the current value under the percent option.
  int Operand(int current) const { return P(SOP_PERCENT) ? PercentOf(current, m_nOperand) : m_nOperand; }

  // The operand is worked out from the value before the change. With the percent option, an
  // operand of 50 on a value of 200 stands for 100, so adding gives 300, then held within min and
  // max.
  void Apply(int& value, int min, int max) const { CalcByOperator(value, Operand(value), m_nOp, min, max); }

  void ApplyToVariable(cStage& stage) const {
    // A scope and index that name no variable give null, and the operation then does nothing.
    if (int* var = FindVariable(stage, P(SOP_LEFT_SCOPE), P(SOP_LEFT_VAR))) Apply(*var, -kMaxValue, kMaxValue);
  }

  void ApplyToSystem(cStage& scene) const {
    cStageData& data = scene.Data();
    switch (P(SOP_LEFT_STATUS)) {
      case SYSVAL_TIME: Apply(scene.TimeLimit().m_nTimeLeft, 0, kMaxTime); break;
      case SYSVAL_SCROLL_X:
        // The speed is changed and limited in the stage data first, because the camera is then
        // handed that result. The order matters here and for the vertical speed below.
        Apply(data.m_nAutoScrollSpeedX, -kMaxScrollSpeed, kMaxScrollSpeed);
        scene.Camera().m_ScrollX.SetAutoSpeed(data.m_bAutoScrollX, data.m_nAutoScrollSpeedX, data.m_dStepDivisor);
        break;
      case SYSVAL_SCROLL_Y:
        Apply(data.m_nAutoScrollSpeedY, -kMaxScrollSpeed, kMaxScrollSpeed);
        scene.Camera().m_ScrollY.SetAutoSpeed(data.m_bAutoScrollY, data.m_nAutoScrollSpeedY, data.m_dStepDivisor);
        break;
      case SYSVAL_SCORE: Apply(scene.PlayData().m_nScore, 0, kMaxValue); break;
      case SYSVAL_LIVES:
        // Unlimited lives are marked by a special value; arithmetic on it would turn it into an
        // ordinary count.
        if (scene.PlayData().m_nLives != kUnlimitedLives) Apply(scene.PlayData().m_nLives, 0, kMaxLives);
        break;
      default: break;
    }
  }

  void ApplyToChara(cCharaBase& subject, const cCharaBase& runner) const {
    if (P(SOP_SKIP_INVINCIBLE) && subject.m_CharaData.m_cInvincible != 0) return;
    const int kind = P(SOP_LEFT_STATUS);
    // The table supplies the limits used below, and a status without an entry ends the operation
    // before anything is changed.
    const StatusInfo* info = FindStatusInfo(kind);
    if (!info) return;
    cCharaData& data = subject.m_CharaData;
    switch (kind) {
      // HP and SP are not written directly: the operation is turned into a difference, which AddHp
      // and AddSp receive along with the gauge parameter.
      case STATUS_HP: subject.AddHp(HpSpChange(subject.m_nHp, data.m_nMaxHp), 1, P(SOP_GAUGE)); break;
      case STATUS_SP: subject.AddSp(HpSpChange(subject.m_nSp, data.m_nMaxSp), P(SOP_GAUGE)); break;
      // The coordinates start from the screen position whatever their mode: a relative "＝" moves
      // the character by the operand.
      case STATUS_X: {
        int x = subject.CellCentreX();
        // Works on a local copy, so the character moves only when SetCoordX gets the limited
        // result together with the coordinate mode.
        Apply(x, info->nMin, info->nMax);
        SetCoordX(x, subject, P(SOP_LEFT_COORD));
        break;
      }
      case STATUS_Y: {
        int y = subject.CellCentreY();
        Apply(y, info->nMin, info->nMax);
        SetCoordY(y, subject, P(SOP_LEFT_COORD), P(SOP_LEFT_ANCHOR));
        break;
      }
      case STATUS_SIGHT:
        // Leaves before the range is changed, not just before the mask: the mask belongs to the
        // stage's screen rather than to each character.
        if (subject.m_nOperation != 0) return;
        ApplyToField(subject, kind, *info);
        // The sight mask is drawn from the range in dots.
        subject.m_nSight = HblToDot(data.m_cSightRange);
        // Comes after the conversion above, since the mask is built from the new range in dots.
        MakeSightMask(subject.m_lpStage->Screen().m_Sight, subject.m_nSight, data.m_cSightShape);
        break;
      case STATUS_MAX_HP:
        ApplyToField(subject, kind, *info);
        // Lowering the maximum pulls the current value down with it: 80 HP under a new maximum of
        // 50 becomes 50. Raising it leaves the current HP alone.
        subject.m_nHp = std::min(subject.m_nHp, data.m_nMaxHp);
        break;
      case STATUS_MAX_SP:
        ApplyToField(subject, kind, *info);
        subject.m_nSp = std::min(subject.m_nSp, data.m_nMaxSp);
        break;
      case STATUS_STOP:
        ApplyToField(subject, kind, *info);
        // The brake is derived from the stop status, so it has to be recalculated whenever that
        // changes.
        subject.m_dBrake = CalcStepSpeed(subject.StageData(), data.m_sStopEase);
        break;
      default: ApplyToField(subject, kind, *info); break;
    }
    // The play step settles a death that another character's operation caused.
    if ((kind == STATUS_HP || kind == STATUS_MAX_HP) && &subject != &runner && subject.m_nHp < 1)
      subject.m_lpStage->StepFlags().m_bHpChanged = 1;
  }

 private:
  void ApplyToField(cCharaBase& subject, int kind, const StatusInfo& info) const {
    // The status may live in a 32, 16 or 8-bit field, and the pointer that is set tells which.
    // Narrow fields need their own helpers because Apply takes an int reference. If no pointer is
    // set, nothing changes.
    const StatusField f = FindStatusField(subject, kind, P(SOP_LEFT_VAR));
    if (f.p32)
      Apply(*f.p32, info.nMin, info.nMax);
    else if (f.p16)
      ApplyStatusOp(*f.p16, Operand(*f.p16), m_nOp, info.nMin, info.nMax);
    else if (f.p8)
      ApplyStatusOp8(*f.p8, Operand(*f.p8), m_nOp, info.nMin, info.nMax);
  }

  // The change of an HP or SP: the operand plain or as a percentage of the maximum or the
  // current value; an unknown mode changes nothing.
  int HpSpChange(int current, int maximum) const {
    // The percent option of Operand is not consulted here; HP and SP have their own mode
    // parameter.
    int operand = m_nOperand;
    switch (P(SOP_HPSP_MODE)) {
      case HPSP_PLAIN: break;
      case HPSP_OF_MAX: operand = PercentOf(maximum, m_nOperand); break;
      case HPSP_OF_CURRENT: operand = PercentOf(current, m_nOperand); break;
      default: return 0;
    }
    // The operator runs on a copy and only the difference is returned. At 80 HP of 200, adding 25
    // percent of the maximum gives 130 and a change of 50; subtracting 100 stops at 0 and gives
    // -80. The ceiling is the general limit, not the character's maximum.
    int value = current;
    CalcByOperator(value, operand, m_nOp, 0, kMaxValue);
    return value - current;
  }

  // Must stay declared before m_nOp, whose initialiser reads a parameter through this reference.
  const cFlowCmd& m_Cmd;
  int m_nOperand;
  int m_nOp;
};

// Gathers the right-hand parameters without interpreting them; ReadOperand decides by the kind
// which ones count.
StatusOperand CmdOperand(const cFlowCmd& cmd) {
  const auto p = [&cmd](int index) { return CheckedAt(cmd.m_vecParam, index); };
  StatusOperand o;
  o.nKind = p(SOP_OPERAND);
  o.nConst = p(SOP_CONST);
  o.nRandA = p(SOP_RAND_A);
  o.nRandB = p(SOP_RAND_B);
  o.nSubject = p(SOP_RIGHT_SUBJECT);
  o.nStatus = p(SOP_RIGHT_STATUS);
  o.nCoordMode = p(SOP_RIGHT_COORD);
  o.nAnchor = p(SOP_RIGHT_ANCHOR);
  o.nScope = p(SOP_RIGHT_SCOPE);
  o.nVarIndex = p(SOP_RIGHT_VAR);
  return o;
}

}  // namespace

int StatusOperation(cCharaBase& chara, const cFlowCmd& cmd) {
  int operand = 0;
  // The operand is read before the left side is touched, so a command that uses the same value on
  // both sides sees the old one. If it cannot be read, nothing is changed.
  if (!ReadOperand(CmdOperand(cmd), chara, operand)) return 0;
  const cStatusOp op(cmd, operand);
  // Source 1 is a variable and 0 a status; another number does nothing. The system is tested
  // before the subject lookup because it is no character, and a subject that is not found is
  // skipped.
  if (op.P(SOP_LEFT_SOURCE) == 1) {
    op.ApplyToVariable(*chara.m_lpStage);
  } else if (op.P(SOP_LEFT_SOURCE) == 0) {
    const int subject = op.P(SOP_LEFT_SUBJECT);
    if (subject == SUBJ_SYSTEM)
      op.ApplyToSystem(*chara.m_lpStage);
    else if (cCharaBase* target = FindStatusSubject(chara, subject))
      op.ApplyToChara(*target, chara);
  }
  return 0;
}

void CmdStatusOperation(const cFlowContext& ctx) {
  cCharaBase& chara = ctx.chara;
  cCmdRun& run = ctx.cmd;
  if (run.m_pCmd) StatusOperation(chara, *run.m_pCmd);
}

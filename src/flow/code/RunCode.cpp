// Running one statement of the expression language for a character, with the HP and SP gauges its change shows.
#include <algorithm>
#include <climits>

#include "flow/code/Code.h"
#include "shell/Saturated.h"
#include "stage/objects/chara/CharaBase.h"

thread_local int g_bCodeError = 0;

namespace {

// new - old, ending at the int bounds rather than wrapping for values far apart.
int CodeChange(int oldValue, int newValue) { return SaturateInt(static_cast<long long>(newValue) - oldValue); }

}  // namespace

int RunCode(cStage& stage, std::string_view text, cCharaBase& self) {
  g_bCodeError = 0;
  const cCharaData& data = self.m_CharaData;
  const int hp = self.m_nHp, sp = self.m_nSp, maxHp = data.m_nMaxHp, maxSp = data.m_nMaxSp;
  EvalCodeParen(stage, text, self);
  if (g_bCodeError) return 0;
  // A new maximum redraws the gauge's scale: only a change at the same maximum is shown.
  if (self.m_nHp != hp && data.m_nMaxHp == maxHp) self.StartHpGauge(CodeChange(hp, self.m_nHp));
  if (self.m_nSp != sp && data.m_nMaxSp == maxSp) self.StartSpGauge(CodeChange(sp, self.m_nSp));
  return 1;
}

// The flat pass of the expression language: the tokens of a text without groups reduced operator by operator, level by level.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "data/system/SystemData.h"
#include "flow/code/Code.h"
#include "flow/code/CodeNames.h"
#include "flow/code/CodeToken.h"
#include "platform/SjisLiteral.h"
#include "shell/Checked.h"
#include "shell/ui/MesBox.h"

namespace {

constexpr const auto& kDivisionByZero = "0除算が行われました！(%s)"_sj;
constexpr const auto& kBadAssignTarget = "代入先が不正です！"_sj;

// Sums, differences and products wrap around in 32 bits, as the stored values do.
int Wrap(std::uint32_t value) { return static_cast<int>(value); }

// left op right into result; false when the statement fails.
bool ApplyOp(int op, const cCodeToken& left, const cCodeToken& right, std::string_view text, cStage& stage,
             cCharaBase& self, int& result) {
  const int a = left.m_nValue, b = right.m_nValue;
  const auto ua = static_cast<std::uint32_t>(a), ub = static_cast<std::uint32_t>(b);
  switch (op) {
    case CODEOP_ADD: result = Wrap(ua + ub); return true;
    case CODEOP_SUB: result = Wrap(ua - ub); return true;
    case CODEOP_MUL: result = Wrap(ua * ub); return true;
    case CODEOP_DIV:
    case CODEOP_MOD:
      if (b == 0) {
        ErrorBoxF(kDivisionByZero, std::string(text).c_str());
        g_bCodeError = 1;
        return false;
      }
      // The one quotient past the int range wraps to itself; its remainder is 0.
      if (a == INT_MIN && b == -1)
        result = op == CODEOP_DIV ? INT_MIN : 0;
      else
        result = op == CODEOP_DIV ? a / b : a % b;
      return true;
    default:
      if (!IsCodeAssignable(left)) {
        ErrorBoxF("%s", kBadAssignTarget);
        g_bCodeError = 1;
        return false;
      }
      result = AssignCodeToken(left, b, stage, self);
      return true;
  }
}

bool IsOpOfLevel(const cCodeToken& token, int level) {
  return token.m_nKind == TOKEN_OPERATOR && g_CodeOpLevel[token.m_nOp] == level;
}

}  // namespace

int EvalCodeFlat(cStage& stage, std::string_view text, cCharaBase& self) {
  std::vector<cCodeToken> tokens;
  if (!MakeCodeTokens(stage, text, self, tokens)) return 0;
  const bool keepRight = g_SystemData.CodeChainKeepRight();
  bool applied = false;
  int result = 0;
  for (int level = 0; level < kCodeOpLevels; ++level) {
    for (;;) {
      const auto at =
          std::find_if(tokens.begin(), tokens.end(), [level](const cCodeToken& t) { return IsOpOfLevel(t, level); });
      if (at == tokens.end()) break;
      const long long i = at - tokens.begin();
      // An operator at either end of the list has no neighbour there: a guarded-access fault,
      // which stands in the list's first token.
      const cCodeToken left = CheckedAt(tokens, i - 1);
      const cCodeToken right = CheckedAt(tokens, i + 1);
      if (!ApplyOp(at->m_nOp, left, right, text, stage, self, result)) return 0;
      applied = true;
      // The result replaces the operands and the operator, or only the left operand and the
      // operator when the right one stays behind it; never past the list's ends.
      const auto first = tokens.begin() + (i > 0 ? i - 1 : i);
      const auto last = keepRight || at + 1 == tokens.end() ? at + 1 : at + 2;
      cCodeToken made;
      made.m_nValue = result;
      *first = made;
      tokens.erase(first + 1, last);
    }
  }
  if (!applied && !tokens.empty()) result = tokens.back().m_nValue;
  return result;
}

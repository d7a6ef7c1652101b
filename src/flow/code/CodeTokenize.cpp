// Splitting a flat statement into tokens: object prefixes, operators, variables, statuses, system values and constants, each read when it is made.
#include <algorithm>
#include <climits>
#include <string>

#include "data/flows/FlowEnums.h"
#include "flow/code/Code.h"
#include "flow/code/CodeNames.h"
#include "flow/code/CodeToken.h"
#include "platform/SjisLiteral.h"
#include "shell/Saturated.h"
#include "shell/ui/MesBox.h"
#include "stage/Stage.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

constexpr const auto& kObjectUnknown = "オブジェクト \"%s.\" が認識できません！"_sj;

// The leading decimal integer of a word (an optional sign, then digits), 0 when it has none. A
// number past the int range ends at the bound of its sign.
int ReadCodeInt(std::string_view word) {
  std::size_t i = 0;
  const bool negative = !word.empty() && word[0] == '-';
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) i = 1;
  long long value = 0;
  for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
    value = value * 10 + (word[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  return SaturateInt(value);
}

// The character an object names for self; null for "sys" and for a target or hero that is not
// there.
cCharaBase* ObjectChara(int object, cStage& stage, cCharaBase& self) {
  switch (object) {
    case CODEOBJ_MY: return &self;
    case CODEOBJ_PL: return stage.Hero();
    case CODEOBJ_SYS: return nullptr;
    case CODEOBJ_TG: return FindStatusSubject(self, SUBJ_TARGET1);
    default: return FindStatusSubject(self, SUBJ_TARGET1 + object - CODEOBJ_TG1);
  }
}

// The token a word makes; false when the statement ends here (see MakeCodeTokens).
bool MakeToken(std::string_view word, int object, cStage& stage, cCharaBase& self, cCodeToken& token) {
  if (const int op = FindCodeName(g_CodeOpNames, word); op >= 0) {
    token.m_nKind = TOKEN_OPERATOR;
    token.m_nOp = op;
    return true;
  }
  cCharaBase* chara = ObjectChara(object, stage, self);
  if (!chara && object != CODEOBJ_SYS) {
    g_bCodeError = 1;
    return false;
  }
  if (const int scope = FindCodeName(g_CodeScopeNames, word.substr(0, 1)); scope >= 0) {
    token.m_nKind = TOKEN_VAR;
    token.m_pValue.p32 = FindVariable(stage, scope, ReadCodeInt(word.substr(1)));
    token.m_nValue = token.m_pValue.Get();
    return true;
  }
  if (const int status = FindCodeName(g_CodeStatusNames, word); status >= 0) {
    // "sys" has no statuses: the statement fails as for a missing character.
    if (!chara) {
      g_bCodeError = 1;
      return false;
    }
    return MakeCodeStatusToken(token, status, *chara, self);
  }
  if (const int sysValue = FindCodeName(g_CodeSysNames, word); sysValue >= 0) {
    MakeCodeSystemToken(token, sysValue, stage);
    return true;
  }
  token.m_nValue = ReadCodeInt(word);
  return true;
}

}  // namespace

bool MakeCodeTokens(cStage& stage, std::string_view text, cCharaBase& self, std::vector<cCodeToken>& tokens) {
  text = CodeText(text);
  int object = CODEOBJ_MY;
  std::size_t start = 0;  // of the word being gathered
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if (c != ' ' && c != '.') continue;
    const std::string_view word = text.substr(start, i - start);
    start = i + 1;
    if (c == '.') {
      object = FindCodeName(g_CodeObjNames, word);
      if (object >= 0) continue;
      // Only the statement's first token may fail on its object; later ones fall back to self.
      if (tokens.empty()) {
        ErrorBoxF(kObjectUnknown, std::string(word).c_str());
        g_bCodeError = 1;
        return false;
      }
      object = CODEOBJ_MY;
      continue;
    }
    if (word.empty()) continue;
    if (!MakeToken(word, object, stage, self, tokens.emplace_back())) return false;
    object = CODEOBJ_MY;
  }
  return true;
}

// The group pass of the expression language: every group at a word start and every call of "rand" replaced by its decimal value, innermost first by recursion.
#include <string>
#include <vector>

#include "flow/code/Code.h"
#include "flow/code/CodeNames.h"
#include "platform/SjisLiteral.h"
#include "shell/Report.h"
#include "shell/ui/MesBox.h"
#include "stage/Stage.h"

namespace {

constexpr const auto& kGroupUnclosed = ")が見つかりません！"_sj;
constexpr const auto& kCallUnclosed = "関数 %s で\")\"が見つかりません！"_sj;
constexpr const auto& kCallArguments = "関数 %s の引数が不正です！"_sj;

// The index of the parenthesis that closes the group whose inside starts at `from`, or npos
// when the text ends first.
std::size_t FindGroupEnd(std::string_view s, std::size_t from) {
  int depth = 0;
  for (std::size_t i = from; i < s.size(); ++i) {
    if (s[i] == '(') {
      ++depth;
    } else if (s[i] == ')') {
      if (depth == 0) return i;
      --depth;
    }
  }
  return std::string_view::npos;
}

// The arguments of a call: the inside split at the commas outside inner groups.
std::vector<std::string_view> SplitArguments(std::string_view inside) {
  std::vector<std::string_view> args;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= inside.size(); ++i) {
    const char c = i < inside.size() ? inside[i] : ',';
    if (c == '(')
      ++depth;
    else if (c == ')')
      --depth;
    else if (c == ',' && depth == 0) {
      args.push_back(inside.substr(start, i - start));
      start = i + 1;
    }
  }
  return args;
}

int EvalParen(cStage& stage, std::string_view text, cCharaBase& self, int depth);

// The value of a call of "rand" with the inside of its parentheses; false (a box) when it has
// not exactly two non-empty arguments.
bool CallRand(cStage& stage, std::string_view name, std::string_view inside, cCharaBase& self, int depth, int& value) {
  std::vector<int> values;
  for (std::string_view arg : SplitArguments(inside))
    if (!arg.empty()) values.push_back(EvalParen(stage, arg, self, depth + 1));
  if (values.size() != 2) {
    ErrorBoxF(kCallArguments, std::string(name).c_str());
    g_bCodeError = 1;
    return false;
  }
  value = stage.Random().Range(values[0], values[1]);
  return true;
}

int EvalParen(cStage& stage, std::string_view text, cCharaBase& self, int depth) {
  if (depth > kCodeMaxNesting) {
    ReportPrintf("err Code nesting ( %d )", kCodeMaxNesting);
    g_bCodeError = 1;
    return 0;
  }
  const std::string_view code = CodeText(text);
  // Most statements have no group: the flat pass reads them as they stand.
  if (code.find('(') == std::string_view::npos) return EvalCodeFlat(stage, code, self);
  std::string s(code);
  std::size_t wordStart = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == ' ') wordStart = i + 1;
    if (c != '(') {
      ++i;
      continue;
    }
    // A parenthesis at the word start opens a group; after other characters it calls the word.
    const bool call = i != wordStart;
    const std::string name = s.substr(wordStart, i - wordStart);
    // A word that is no function keeps its parenthesis for the flat pass to read.
    if (call && FindCodeName(g_CodeFuncNames, name) < 0) {
      ++i;
      continue;
    }
    const std::size_t end = FindGroupEnd(s, i + 1);
    if (end == std::string::npos) {
      if (call)
        ErrorBoxF(kCallUnclosed, name.c_str());
      else
        ErrorBoxF("%s", kGroupUnclosed);
      g_bCodeError = 1;
      return 0;
    }
    const std::string_view inside = std::string_view(s).substr(i + 1, end - i - 1);
    int value = 0;
    if (!call)
      // A failure inside has set the flag; the text around goes on with its 0.
      value = EvalParen(stage, inside, self, depth + 1);
    else if (!CallRand(stage, name, inside, self, depth, value))
      return 0;
    // The word now holds the number, and the scan goes on from its start.
    s = s.substr(0, wordStart) + std::to_string(value) + s.substr(end + 1);
    i = wordStart;
  }
  return EvalCodeFlat(stage, s, self);
}

}  // namespace

int EvalCodeParen(cStage& stage, std::string_view text, cCharaBase& self) { return EvalParen(stage, text, self, 0); }

// Target searches over characters: the first that passes the filters, by number, or the nearest.
#include <cstdlib>

#include "data/stage/StageData.h"
#include "shell/Checked.h"
#include "stage/objects/Mover.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

// Picks one character out of a list by a filter, without changing any of them. The plain searches
// return the first candidate that passes, while the nearest searches walk the whole list and keep
// the smallest distance. The cMover functions at the end choose the list order, the on-screen rule
// and the filter, and give nullptr when nothing matches.
bool PassesCompare(long long v, long long c, int kind) {
  switch (kind) {
    case SEARCHCMP_EQ: return v == c;
    case SEARCHCMP_NE: return v != c;
    case SEARCHCMP_GE: return v >= c;
    case SEARCHCMP_LE: return v <= c;
    case SEARCHCMP_GT: return v > c;
    case SEARCHCMP_LT: return v < c;
    // A divisor of 0 counts as divisible and fails the opposite test, so the remainder is never
    // taken by 0. For v = -6 and c = 3, 6 % 3 is 0 and the test passes.
    case SEARCHCMP_DIVISIBLE: return c == 0 || std::llabs(v) % c == 0;
    case SEARCHCMP_NOT_DIVISIBLE: return c != 0 && std::llabs(v) % c != 0;
    default: return false;
  }
}

// A filter flag of 0 skips its test; only death refuses a character without a flag. Presence and
// the on-screen state are left to Nearest.
bool Passes(const cCharaBase& c, const CharaFilter& f) {
  if (f.bGroup && c.m_nBlockKind != f.nGroup) return false;
  if (c.m_bDead) return false;
  if (f.bExcludeSelf && c.m_nId == f.nOwnId) return false;
  if (f.bExcludeInvincible1 && c.m_CharaData.m_cInvincible == 1) return false;
  if (f.bExcludeInvincible2 && c.m_CharaData.m_cInvincible == 2) return false;
  if (f.bExcludeBlockChara && c.m_CharaData.m_bBlockChara) return false;
  if (f.bCharaIdTest && c.m_CharaData.m_cCharaId != f.nCharaId) return false;
  if (f.bVarTest && !PassesCompare(CheckedAt(c.m_vecVar, f.nVar), f.nValue, f.nCompare)) return false;
  return true;
}

// The nearest passing character among those that appear, are alive and whose on-screen flag is
// onScreen (either when onScreen is -1); the earliest of equals stays.
cCharaBase* Nearest(int x, int y, const CharaPtrList& list, int onScreen, const CharaFilter& f) {
  cCharaBase* best = nullptr;
  long long bestDistance = 0;
  for (cCharaBase* c : list) {
    if (!c || !c->m_bExist || c->m_bDead) continue;
    if (onScreen != -1 && (c->m_bOnScreen != 0) != (onScreen != 0)) continue;
    if (!Passes(*c, f)) continue;
    // The distance is the sum of both axes, not the straight line: from (90, 60) to a centre at
    // (100, 40) it is 20 + 10 = 30. Widening before the subtraction keeps it from overflowing.
    const long long d = std::llabs(static_cast<long long>(c->CellCentreY()) - y) +
                        std::llabs(static_cast<long long>(c->CellCentreX()) - x);
    if (!best || d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

cCharaBase* cMover::FindChara(const CharaPtrList& list, const CharaFilter& filter) {
  for (cCharaBase* c : list)
    if (c && Passes(*c, filter)) return c;
  return nullptr;
}

cCharaBase* cMover::FindCharaById(const CharaIdPairs& pairs, int number, int blockKind, int anyKind,
                                  const CharaFilter& filter) {
  // Walked from the back, so among passing entries with the same number the last one in the list
  // wins.
  for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
    cCharaBase* c = it->first;
    if (it->second != number || !c) continue;
    if (!anyKind && c->m_nBlockKind != blockKind) continue;
    if (Passes(*c, filter)) return c;
  }
  return nullptr;
}

cCharaBase* cMover::FindNearestCharaEx(int x, int y, const CharaPtrList& list, int mode, const CharaFilter& filter) {
  switch (mode) {
    case 0:
      // A character on screen is preferred even when one off screen is nearer; the second search
      // runs only if the first finds none.
      if (cCharaBase* c = Nearest(x, y, list, 1, filter)) return c;
      return Nearest(x, y, list, 0, filter);
    case 1: return Nearest(x, y, list, -1, filter);
    case 2: return Nearest(x, y, list, 1, filter);
    default: return nullptr;
  }
}

cCharaBase* cMover::FindNearestChara(const cStageData& stage, int x, int y, const CharaPtrList& list) {
  CharaFilter filter;
  filter.bExcludeInvincible2 = 1;
  // Mode 2 has no fallback, so a stage with on-screen hits only never yields a target off screen.
  return FindNearestCharaEx(x, y, list, stage.m_bOnScreenHitsOnly ? 2 : 0, filter);
}

cCharaBase* cMover::FindNearest(const CharaPtrList& list) const {
  return FindNearestChara(StageData(), CellCentreX(), CellCentreY(), list);
}

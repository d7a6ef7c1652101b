// The hit processing of a logic step: its three passes in order, the shots they end, shots against shots, and a character's death handed to the play step.
#include <utility>

#include "stage/Stage.h"
#include "stage/hits/HitWalk.h"
#include "stage/shots/ShotList.h"

namespace {

// Set for as long as the passes run, whichever way they end: commands then only flag shots for
// removal.
class InHitCheck {
 public:
  explicit InHitCheck(int& flag) : m_Flag(flag) { m_Flag = 1; }
  ~InHitCheck() { m_Flag = 0; }
  InHitCheck(const InHitCheck&) = delete;
  InHitCheck& operator=(const InHitCheck&) = delete;

 private:
  int& m_Flag;
};

// Which of two touching shots vanish: with both colliding the lower vanish value, both when
// equal; with one colliding that one.
std::pair<bool, bool> Vanishing(const cShot& q, const cShot& w) {
  const bool qCollides = q.m_EdShot.m_bShotCollide != 0, wCollides = w.m_EdShot.m_bShotCollide != 0;
  if (!qCollides && !wCollides) return {false, false};
  if (!q.IsRectOverlap(w.m_dX, w.m_dY, w.m_dRight, w.m_dBottom)) return {false, false};
  if (qCollides && wCollides) {
    const int qValue = q.m_EdShot.m_cVanishValue, wValue = w.m_EdShot.m_cVanishValue;
    return {qValue <= wValue, wValue <= qValue};
  }
  return {qCollides, wCollides};
}

}  // namespace

int cStage::ProcessHits() {
  const InHitCheck inHitCheck(m_StepFlags.m_bInHitCheck);
  if (const int result = HitShotsOnCharas()) return result;
  cShotList shots(*this);
  for (cShot& shot : m_lstShot)
    if (shot.m_bRemove) shots.Remove(shot);
  if (const int result = HitBodies()) return result;
  HitShotsOnShots();
  return 0;
}

int cStage::HandleCharaDeath(cCharaBase& chara) {
  if (chara.m_nOperation == 0) return STAGEEND_DEAD;
  if (chara.m_bDead) return 0;
  return chara.Die();
}

void cStage::HitShotsOnShots() {
  cShotList shots(*this);
  for (int j = 0; j < kGroups; ++j) {
    for (int k = j + 1; k < kGroups; ++k) {
      ShotGroup& first = m_vecShotByGroup[static_cast<std::size_t>(j)];
      ShotGroup& second = m_vecShotByGroup[static_cast<std::size_t>(k)];
      for (std::size_t a = 0; a < first.size();) {
        cShot& q = *first[a];
        bool qVanishes = false;
        // A vanishing w leaves at once; q, once compared with the whole group.
        for (std::size_t b = 0; b < second.size();) {
          const auto [qGoes, wGoes] = Vanishing(q, *second[b]);
          qVanishes = qVanishes || qGoes;
          if (wGoes)
            shots.Remove(*second[b]);
          else
            ++b;
        }
        if (qVanishes)
          shots.Remove(q);
        else
          ++a;
      }
    }
  }
}

// Shots and swords against the characters of other groups: the touch triggers, damage, what a shot remembers and when it ends.
#include <algorithm>

#include "data/flows/FlowEnums.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "shell/Checked.h"
#include "sound/PlaySe.h"
#include "stage/Stage.h"
#include "stage/hits/HitWalk.h"
#include "stage/objects/chara/Player.h"
#include "stage/shots/ShotList.h"

namespace {

constexpr int kNeverHitByShots = 2;  // "無敵" value
constexpr int kNotHit = -1;

struct ShotRules {
  bool onScreenOnly;
  bool touchOnly;  // a harmless shot only raises the touch triggers
};

// One shot against one character: kNotHit, or the result of the character's death or of the
// shot's item (0 go on, 1 or 2 the pass ends). `ended` is set when the shot has hit and does not go through.
int HitChara(cStage& scene, cShot& shot, cCharaBase& chara, const ShotRules& rules, bool& ended) {
  if ((rules.onScreenOnly && !chara.m_bOnScreen) || !chara.m_bExist || chara.m_bDead ||
      chara.m_CharaData.m_cInvincible == kNeverHitByShots)
    return kNotHit;
  if (!BoxesTouch(chara.m_ShotHitBox, shot.m_rcHit)) return kNotHit;
  if (std::find(shot.m_lstHitChara.begin(), shot.m_lstHitChara.end(), &chara) != shot.m_lstHitChara.end())
    return kNotHit;
  const cEdShot& ed = shot.m_EdShot;
  const bool harmful = ed.m_nPower != 0 || ed.m_cImpact != 0 || ed.m_cItemPalette != 0;
  if (harmful && chara.IsInvincible()) return kNotHit;

  chara.RunFlowByTrigger(TRIGGER_HIT_SHOT, shot.m_lpShooter, 0);
  if (shot.m_lpShooter && shot.m_bAttackForOwner)
    shot.m_lpShooter->RunFlowByTrigger(TRIGGER_ATK_HIT, &chara, shot.m_cOwnerFlowId);
  // Touching alone neither ends the shot nor is remembered: it touches again next step.
  if (!harmful && rules.touchOnly) return kNotHit;

  int damage = 0, impact = 0;
  const int died = chara.TakeShotDamage(shot, &damage, &impact);
  chara.RaiseShotHitTriggers(shot, damage, impact);
  if (died) {
    if (chara.m_nOperation != 0) PlaySystemSe(SE_CHARA_DIES);
    const int result = scene.HandleCharaDeath(chara);
    if (result == STAGEEND_CLEAR || result == STAGEEND_DEAD) return result;
  } else {
    PlaySystemSe(SE_HIT);
    if (harmful || rules.touchOnly) chara.StartInvincible();
  }

  const int pierces = chara.m_CharaData.m_bBlockChara ? ed.m_bPierceBlockChara : ed.m_bPierceChara;
  if (!shot.m_bIsShot || pierces == 1)
    shot.m_lstHitChara.push_back(&chara);
  else
    ended = true;
  // A shot that carries an item hands it to the hero with each hit.
  cPlayer* hero = scene.Hero();
  if (ed.m_cItemPalette == 0 || !hero) return 0;
  return scene.ApplyPaletteItem(ed.m_cItemPalette, ed.m_sItem, *hero);
}

}  // namespace

int cStage::HitShotsOnCharas() {
  const cStageData& stage = Data();
  if (stage.m_nShotHitsPerFrame != 0 && !CheckedAt(m_Plan.m_vecShotHitStep, m_Clock.m_nLogicStep - 1)) return 0;
  const ShotRules rules{stage.m_bOnScreenHitsOnly != 0, g_SystemData.TouchShotTriggerOnly()};
  cShotList shots(*this);
  for (int i = 0; i < kGroups; ++i) {
    ShotGroup& groupShots = m_vecShotByGroup[static_cast<std::size_t>(i)];
    for (int j = 0; j < kGroups && !groupShots.empty(); ++j) {
      if (j == i || m_vecCharaByGroup[static_cast<std::size_t>(j)].empty()) continue;
      TakeMembers(m_vecCharaByGroup[static_cast<std::size_t>(j)], m_vecHitCharaA);
      for (std::size_t k = 0; k < groupShots.size();) {
        cShot* shot = groupShots[k];
        if (shot->m_bRemove || (rules.onScreenOnly && !shot->m_bOnScreen)) {
          ++k;
          continue;
        }
        bool ended = false, listed = true;
        for (cCharaBase* chara : m_vecHitCharaA) {
          const int result = HitChara(*this, *shot, *chara, rules, ended);
          if (result == STAGEEND_CLEAR || result == STAGEEND_DEAD) return result;
          if (!(listed = FindAgain(groupShots, k, shot))) break;
        }
        if (!listed) continue;
        if (ended && !shot->m_bRemove)
          shots.Remove(*shot);
        else
          ++k;
      }
    }
  }
  return 0;
}

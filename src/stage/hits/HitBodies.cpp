// Bodies of characters of two groups touching: the touch triggers on both, damage and knock-back each way, the hit sound and invincibility against that attacker.
#include "data/flows/FlowEnums.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "sound/PlaySe.h"
#include "stage/Stage.h"
#include "stage/hits/HitWalk.h"

namespace {

struct Blow {
  bool struck = false;
  int died = 0;
  int damage = 0;
  int impact = 0;
};

bool CanTouch(const cCharaBase& chara, bool onScreenOnly) {
  return chara.m_bExist && !chara.m_bDead && !chara.m_CharaData.m_bBlockChara && (!onScreenOnly || chara.m_bOnScreen);
}

// Trigger 6 on self with the other, or with the other's parent when the other strikes for it;
// that parent then gets trigger 24 with self.
void Touched(cCharaBase& self, cCharaBase& other) {
  if (!other.m_lpParent || !other.m_bAttackForParent) {
    self.RunFlowByTrigger(TRIGGER_HIT_CHARA, &other, 0);
    return;
  }
  self.RunFlowByTrigger(TRIGGER_HIT_CHARA, other.m_lpParent, 0);
  if (cCharaBase* parent = other.m_lpParent) parent->RunFlowByTrigger(TRIGGER_ATK_HIT, &self, other.m_cParentFlowId);
}

// What a struck character's blow leaves: a death (1 or 2 ends the pass), else invincibility
// against that attacker.
int Settle(cStage& scene, cCharaBase& self, const cCharaBase& attacker, const Blow& blow) {
  // Taken out of play by the other's death flows: nothing is left to settle.
  if (!blow.struck || !self.m_bExist) return 0;
  if (!blow.died) {
    self.StartInvincibleFrom(attacker.m_nId);
    return 0;
  }
  if (self.m_nOperation != 0) PlaySystemSe(SE_CHARA_DIES);
  const int result = scene.HandleCharaDeath(self);
  return result == STAGEEND_CLEAR || result == STAGEEND_DEAD ? result : 0;
}

int Contact(cStage& scene, cCharaBase& u, cCharaBase& w) {
  const bool hitU = !u.IsInvincibleFrom(w.m_nId);
  const bool hitW = !w.IsInvincibleFrom(u.m_nId);
  if (hitU) Touched(u, w);
  if (hitW) Touched(w, u);

  const bool atOnce = g_SystemData.BodyTriggersAtOnce();
  auto strikes = [](const cCharaBase& c) {
    return c.m_CharaData.m_nBodyPower != 0 || c.m_CharaData.m_cBodyImpact != 0;
  };
  auto strike = [atOnce](cCharaBase& self, cCharaBase& attacker, Blow& blow) {
    blow.struck = true;
    blow.died = self.TakeBodyDamage(attacker, &blow.damage, &blow.impact);
    if (atOnce) self.RaiseBodyHitTriggers(attacker, blow.damage, blow.impact);
  };
  Blow blowU, blowW;
  if (hitU && strikes(w)) strike(u, w, blowU);
  if (hitW && strikes(u)) strike(w, u, blowW);
  if (!atOnce) {
    if (blowU.struck) u.RaiseBodyHitTriggers(w, blowU.damage, blowU.impact);
    if (blowW.struck) w.RaiseBodyHitTriggers(u, blowW.damage, blowW.impact);
  }
  if (!blowU.struck && !blowW.struck) return 0;
  PlaySystemSe(SE_HIT);
  if (const int result = Settle(scene, u, w, blowU)) return result;
  return Settle(scene, w, u, blowW);
}

}  // namespace

int cStage::HitBodies() {
  const bool onScreenOnly = Data().m_bOnScreenHitsOnly != 0;
  for (int i = 0; i < kGroups; ++i) {
    for (int j = i + 1; j < kGroups; ++j) {
      const CharaPtrList& first = m_vecCharaByGroup[static_cast<std::size_t>(i)];
      const CharaPtrList& second = m_vecCharaByGroup[static_cast<std::size_t>(j)];
      if (first.empty() || second.empty()) continue;
      TakeMembers(first, m_vecHitCharaA);
      TakeMembers(second, m_vecHitCharaB);
      for (cCharaBase* u : m_vecHitCharaA) {
        for (cCharaBase* w : m_vecHitCharaB) {
          if (!CanTouch(*u, onScreenOnly)) break;
          if (!CanTouch(*w, onScreenOnly) || !BoxesTouch(u->m_BodyHitBox, w->m_BodyHitBox)) continue;
          if (const int result = Contact(*this, *u, *w)) return result;
        }
      }
    }
  }
  return 0;
}

// Damage a character takes from another's body or from a shot, and the hit triggers raised on it and on the attacker's parent or the shot's owner.
#include <algorithm>
#include <climits>
#include <utility>

#include "data/flows/FlowEnums.h"
#include "stage/Stage.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/effects/Effect.h"
#include "stage/shots/Shot.h"

namespace {

constexpr long long kMaxDamage = 999999;

// A power above 0 less the defence, within 0..999999; a power of 0 or less as it is (a negative
// one heals). The HP change is reported as damage unless "無敵" hides it. 1 when the HP reached 0.
int LoseHp(cCharaBase& self, int power, int* outDamage) {
  long long damage = power;
  if (damage > 0) damage = std::clamp(damage - self.m_CharaData.m_nDefence, 0LL, kMaxDamage);
  if (outDamage) *outDamage = self.m_CharaData.m_cInvincible == 0 ? static_cast<int>(damage) : 0;
  return self.AddHp(static_cast<int>(std::min(-damage, static_cast<long long>(INT_MAX))), 0, 1);
}

// A hit's pair of triggers on self (`trigger`, and `triggerDone` when `done`) with the other
// party, then the attack pair on the owner the hit counts for, with self and the owner's flow ID.
// Both parties are read again before each start: a flow started just before may have taken one
// of them out of play.
template <class Other, class Owner>
void RaisePair(cCharaBase& self, Other other, Owner owner, int flowId, int trigger, int triggerDone, int attack,
               int attackDone, bool done) {
  self.RunFlowByTrigger(trigger, other(), 0);
  if (done) self.RunFlowByTrigger(triggerDone, other(), 0);
  if (cCharaBase* o = owner()) o->RunFlowByTrigger(attack, &self, flowId);
  if (!done) return;
  if (cCharaBase* o = owner()) o->RunFlowByTrigger(attackDone, &self, flowId);
}

template <class Box>
SparkBox ToSparkBox(const Box& box) {
  return {box.dLeft, box.dTop, box.dRight, box.dBottom};
}

// The hit spark of effect `effect` (none for 0) over the overlap of the two boxes.
template <class BoxA, class BoxB>
void AddHitSpark(cStage* stage, int effect, const BoxA& a, const BoxB& b, int factor) {
  if (effect == 0 || !stage) return;
  cEffect spark;
  spark.InitHitSpark(effect, ToSparkBox(a), ToSparkBox(b), factor, stage->Random());
  stage->Effects().push_back(std::move(spark));
}

}  // namespace

int cCharaBase::TakeBodyDamage(const cCharaBase& attacker, int* outDamage, int* outImpact) {
  const int died = LoseHp(*this, attacker.m_CharaData.m_nBodyPower, outDamage);
  AddHitSpark(m_lpStage, attacker.m_CharaData.m_sHitEffect, m_BodyHitBox, attacker.m_BodyHitBox,
              attacker.m_CharaData.m_cEnlarge);
  ReceiveBodyImpact(attacker, outImpact);
  return died;
}

int cCharaBase::TakeShotDamage(const cShot& shot, int* outDamage, int* outImpact) {
  const int died = LoseHp(*this, shot.m_EdShot.m_nPower, outDamage);
  AddHitSpark(m_lpStage, shot.m_EdShot.m_sEffect, m_ShotHitBox, shot.m_rcHit, shot.m_EdShot.m_cScale);
  ReceiveShotImpact(shot, outImpact);
  return died;
}

void cCharaBase::RaiseBodyHitTriggers(cCharaBase& attacker, int damage, int impact) {
  // A summoned attacker may strike for its summoner: then the summoner is the other party.
  const bool forParent = attacker.m_lpParent && attacker.m_bAttackForParent;
  auto other = [&] { return forParent ? attacker.m_lpParent : &attacker; };
  auto owner = [&] { return forParent ? attacker.m_lpParent : nullptr; };
  const int flowId = attacker.m_cParentFlowId;
  if (attacker.m_CharaData.m_nBodyPower != 0)
    RaisePair(*this, other, owner, flowId, TRIGGER_DAMAGED_POWER, TRIGGER_DAMAGED, TRIGGER_ATK_DAMAGE_POWER,
              TRIGGER_ATK_DAMAGE, damage >= 1);
  if (attacker.m_CharaData.m_cBodyImpact != 0)
    RaisePair(*this, other, owner, flowId, TRIGGER_IMPACTED_POWER, TRIGGER_IMPACTED, TRIGGER_ATK_IMPACT_POWER,
              TRIGGER_ATK_IMPACT, impact != 0);
}

void cCharaBase::RaiseShotHitTriggers(const cShot& shot, int damage, int impact) {
  auto other = [&] { return shot.m_lpShooter; };
  auto owner = [&] { return shot.m_bAttackForOwner ? shot.m_lpShooter : nullptr; };
  const int flowId = shot.m_cOwnerFlowId;
  if (shot.m_EdShot.m_nPower != 0)
    RaisePair(*this, other, owner, flowId, TRIGGER_DAMAGED_POWER, TRIGGER_DAMAGED, TRIGGER_ATK_DAMAGE_POWER,
              TRIGGER_ATK_DAMAGE, damage >= 1);
  if (shot.m_EdShot.m_cImpact != 0)
    RaisePair(*this, other, owner, flowId, TRIGGER_IMPACTED_POWER, TRIGGER_IMPACTED, TRIGGER_ATK_IMPACT_POWER,
              TRIGGER_ATK_IMPACT, impact != 0);
}

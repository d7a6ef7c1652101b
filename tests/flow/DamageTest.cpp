// Damage and death of a character: the damage a body or a shot deals against defence and "無敵", the knock-back, the hit triggers on self and on the attacker's parent or the shot's owner, invincibility after a hit, and the order of a death.
#include <gtest/gtest.h>

#include <climits>

#include "data/records/Database.h"
#include "flow/HitStage.h"
#include "shell/Random.h"
#include "stage/objects/RunTimeTables.h"
#include "stage/objects/chara/Targets.h"
#include "support/PlaySessionReset.h"

namespace {

using hittest::HitStage;
using hittest::Raised;

// Plays hits and deaths on a small stage whose scene records raised triggers as character, trigger
// and other party. A hit takes two calls in order: TakeBodyDamage or TakeShotDamage changes HP and
// knock-back and reports damage and impact, then RaiseBodyHitTriggers or RaiseShotHitTriggers
// turns those numbers into triggers. Death is a call of its own, Die, which runs the death flows,
// counts the score and removes the character unless the stage was cleared meanwhile. HookWork lets
// a test act from inside a running flow.
class Damage : public HitStage {};

TEST_F(Damage, PowerAgainstDefenceGivesTheDamageAndTheFirstTriggers) {
  // Damage is power less defence, 12 - 2 = 10, and it is reported whole even when fewer HP are
  // left: 7 - 2 = 5 against 3 HP. A negative power heals and skips the defence. The difference has
  // to be formed in a wider type, since 5 less the smallest integer does not fit 32 bits.
  const struct {
    int power;
    int defence;
    int invincible;  // "無敵"
    int hp;
    int died;
    int damage;  // as reported
    int hpAfter;
    bool trigger2;
  } cases[] = {
      {5, 9, 0, 10, 0, 0, 10, false},               // defence swallows the power: trigger 1 only
      {12, 2, 0, 10, 1, 10, 0, true},               // exactly to 0
      {7, 2, 0, 3, 1, 5, 0, true},                  // more than is left: HP stops at 0
      {-5, 9, 0, 3, 0, -5, 8, false},               // a healing hit ignores defence
      {-5, 0, 0, 8, 0, -5, 10, false},              // up to the maximum
      {-5, 0, 1, 3, 0, 0, 8, false},                // "無敵" hides the healing but lets it happen
      {7, 0, 1, 10, 0, 0, 10, false},               // "無敵" blocks the loss
      {2000000000, -5, 0, 10, 1, 999999, 0, true},  // at most 999999 a hit
      {5, INT_MIN, 0, 10, 1, 999999, 0, true},      // a defence that would overflow
  };
  for (const auto& c : cases) {
    // A body and a shot have to give the same numbers, so each row runs through both paths.
    for (const bool byShot : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.power << " vs " << c.defence << " 無敵 " << c.invincible << " shot "
                                      << byShot);
      cChara& attacker = AddChara(1, 0);
      cChara& victim = AddChara(2, 1);
      victim.m_CharaData.m_nDefence = c.defence;
      victim.m_CharaData.m_cInvincible = static_cast<std::int8_t>(c.invincible);
      victim.m_nHp = c.hp;
      // Starts at a value no row expects, so a reported 0 proves that the call wrote it.
      int damage = 12345, impact = 0;
      int died = 0;
      if (byShot) {
        cShot& shot = AddShot(0, &attacker);
        shot.m_EdShot.m_nPower = c.power;
        died = victim.TakeShotDamage(shot, &damage, &impact);
        victim.RaiseShotHitTriggers(shot, damage, impact);
      } else {
        attacker.m_CharaData.m_nBodyPower = c.power;
        died = victim.TakeBodyDamage(attacker, &damage, &impact);
        victim.RaiseBodyHitTriggers(attacker, damage, impact);
      }
      EXPECT_EQ(died, c.died);
      EXPECT_EQ(damage, c.damage);
      EXPECT_EQ(victim.m_nHp, c.hpAfter);
      // The first trigger comes with every hit, even one that defence or "無敵" brings to 0; the
      // second needs a reported damage above 0.
      EXPECT_EQ(scene.Count(2, TRIGGER_DAMAGED_POWER), 1);
      EXPECT_EQ(scene.Count(2, TRIGGER_DAMAGED), c.trigger2 ? 1 : 0);
      EXPECT_EQ(scene.Count(2, TRIGGER_IMPACTED_POWER), 0) << "no impact, no impact triggers";
      // The next pass adds characters 1 and 2 again and counts its triggers from zero.
      Reset();
    }
  }
}

TEST_F(Damage, KnockBackComesWithTheHitEvenUnderInvincibilityAndAShotPushesTheWayItFaces) {
  cChara& attacker = AddChara(1, 0);
  attacker.m_CharaData.m_cBodyImpact = 5;
  attacker.m_CharaData.m_nBodyPower = 4;
  attacker.m_dSpeedX = 2.0;
  cChara& victim = AddChara(2, 1);
  // This setting takes away the damage only. The impact of 5 is still reported, moves the victim
  // and raises both impact triggers.
  victim.m_CharaData.m_cInvincible = 1;
  int damage = 0, impact = 0;
  victim.TakeBodyDamage(attacker, &damage, &impact);
  EXPECT_EQ(victim.m_nHp, 10);
  EXPECT_EQ(damage, 0);
  EXPECT_EQ(impact, 5);
  EXPECT_GT(victim.m_dImpactX, 0.0) << "pushed along the attacker's movement";
  victim.RaiseBodyHitTriggers(attacker, damage, impact);
  EXPECT_EQ(scene.Count(2, TRIGGER_IMPACTED_POWER), 1);
  EXPECT_EQ(scene.Count(2, TRIGGER_IMPACTED), 1);
  EXPECT_EQ(scene.Count(2, TRIGGER_DAMAGED), 0);

  for (const int dir : {0, 1}) {
    cChara& target = AddChara(3 + dir, 1);
    cShot& shot = AddShot(0, &attacker);
    shot.m_EdShot.m_cImpact = 6;
    // Speed and facing are set against each other so that only one can explain the push: a shot
    // that faces left and moves right at 3 has to push left.
    shot.m_dSpeedX = dir == 0 ? 3.0 : -3.0;  // moving against its facing
    shot.m_nDir = dir;
    // Cleared so that the 6 comes from this shot and not from the body hit or the previous round.
    impact = 0;
    target.TakeShotDamage(shot, &damage, &impact);
    EXPECT_EQ(impact, 6);
    if (dir == 0)
      EXPECT_LT(target.m_dImpactX, 0.0) << "facing left pushes left";
    else
      EXPECT_GT(target.m_dImpactX, 0.0) << "facing right pushes right";
    EXPECT_EQ(target.m_dImpactY, 0.0);
  }
}

TEST_F(Damage, AnAttackerStrikingForItsParentRaisesTheAttackTriggersOnTheParent) {
  cChara& parent = AddChara(1, 0, hittest::kAway);
  cChara& attacker = AddChara(2, 0);
  attacker.InitRefs(&parent);
  // Power and impact are both nonzero on the attacker. Triggers 1 and 3 then come in every row,
  // even those with a reported damage and impact of 0.
  attacker.m_CharaData.m_nBodyPower = 3;
  attacker.m_CharaData.m_cBodyImpact = 2;
  cChara& victim = AddChara(3, 1);
  const struct {
    int forParent;
    int flowId;
    int damage;
    int impact;
    // Each entry reads character, trigger, other party: {3, 1, 2} is trigger 1 on character 3
    // caused by character 2. Trigger 2 needs a damage above 0, while trigger 4 needs only an
    // impact other than 0, so -1 raises it. 20 to 23 follow the same rules on the parent's side.
    std::vector<Raised> victimGets;
    std::vector<Raised> parentGets;
  } cases[] = {
      {1,
       hittest::kFlowId,
       3,
       2,
       {{3, 1, 1}, {3, 2, 1}, {3, 3, 1}, {3, 4, 1}},
       {{1, 20, 3}, {1, 21, 3}, {1, 22, 3}, {1, 23, 3}}},
      {1, hittest::kFlowId, 0, 0, {{3, 1, 1}, {3, 3, 1}}, {{1, 20, 3}, {1, 22, 3}}},
      {1, hittest::kFlowId, -3, -1, {{3, 1, 1}, {3, 3, 1}, {3, 4, 1}}, {{1, 20, 3}, {1, 22, 3}, {1, 23, 3}}},
      // The parent's flows of another flow ID do not hear it.
      {1, hittest::kFlowId + 1, 3, 2, {{3, 1, 1}, {3, 2, 1}, {3, 3, 1}, {3, 4, 1}}, {}},
      // Without the flag the attacker is the other party and nobody else hears of it.
      {0, hittest::kFlowId, 3, 2, {{3, 1, 2}, {3, 2, 2}, {3, 3, 2}, {3, 4, 2}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.forParent << " " << c.flowId << " " << c.damage << " " << c.impact);
    // The characters serve all rows, so the record has to be emptied or earlier triggers would be
    // counted again.
    scene.raised.clear();
    attacker.m_bAttackForParent = c.forParent;
    attacker.m_cParentFlowId = static_cast<std::int8_t>(c.flowId);
    victim.RaiseBodyHitTriggers(attacker, c.damage, c.impact);
    EXPECT_EQ(scene.RaisedOn(3), c.victimGets);
    EXPECT_EQ(scene.RaisedOn(1), c.parentGets);
    EXPECT_TRUE(scene.RaisedOn(2).empty()) << "the attacker takes its side in its own call";
  }
  // The victim's flows hear of the parent, and the order on both sides is self first.
  scene.raised.clear();
  attacker.m_bAttackForParent = 1;
  attacker.m_cParentFlowId = hittest::kFlowId;
  victim.RaiseBodyHitTriggers(attacker, 1, 0);
  // The damage pair is finished on both sides before the impact pair begins. Triggers 4 and 23 are
  // missing because the impact is 0.
  const std::vector<Raised> order = {{3, 1, 1}, {3, 2, 1}, {1, 20, 3}, {1, 21, 3}, {3, 3, 1}, {1, 22, 3}};
  EXPECT_EQ(scene.raised, order);
}

TEST_F(Damage, AShotCountingForItsOwnerRaisesTheAttackTriggersOnTheOwner) {
  cChara& owner = AddChara(1, 0, hittest::kAway);
  cChara& victim = AddChara(3, 1);
  cShot& shot = AddShot(0, &owner);
  shot.m_EdShot.m_nPower = 2;
  shot.m_EdShot.m_cImpact = 1;
  victim.RaiseShotHitTriggers(shot, 2, 1);
  EXPECT_EQ(scene.raised,
            (std::vector<Raised>{
                {3, 1, 1}, {3, 2, 1}, {1, 20, 3}, {1, 21, 3}, {3, 3, 1}, {3, 4, 1}, {1, 22, 3}, {1, 23, 3}}));
  scene.raised.clear();
  // Without the flag the owner's own flows hear nothing, but the victim's triggers go on naming
  // it, so a flow can still find out who fired.
  shot.m_bAttackForOwner = 0;
  victim.RaiseShotHitTriggers(shot, 2, 1);
  EXPECT_TRUE(scene.RaisedOn(1).empty());
  EXPECT_EQ(scene.Count(3, TRIGGER_DAMAGED), 1) << "the owner is still the other party";
  EXPECT_EQ(scene.raised.front().other, 1);
}

TEST_F(Damage, InvincibilityCountsLogicStepsAndAPerAttackerEntryOutlastsIt) {
  // Invincibility is set in frames and counted in logic steps, here two to a frame: 1 frame makes
  // 2 steps, 3 frames make 6, and the player's 4 make 8.
  Data().SetHitLevel(2);
  ASSERT_EQ(Data().m_nStepsPerFrame, 2);
  Data().m_nHitInvincibleCom = 1;
  Data().m_nBodyInvincibleCom = 3;
  Data().m_nHitInvincibleOp = 4;
  cChara& chara = AddChara(1, 0);
  chara.StartInvincibleFrom(7);
  chara.StartInvincibleFrom(7);  // a second entry for the same attacker, not merged
  // Starting twice sets the time anew and does not add it up: 2, not 4.
  EXPECT_EQ(chara.m_nInvincible, 2);
  EXPECT_EQ(chara.m_lstInvincibleFrom.size(), 2u);
  for (int step = 1; step <= 6; ++step) {
    chara.StepInvincible();
    // The general time ends on the second step. After that only attacker 7 is held off, until its
    // own entry ends on the sixth; attacker 8 is covered by the general time alone.
    EXPECT_EQ(chara.IsInvincible(), step < 2) << step;
    EXPECT_EQ(chara.IsInvincibleFrom(7), step < 6) << step;
    EXPECT_EQ(chara.IsInvincibleFrom(8), step < 2) << step;
  }
  EXPECT_TRUE(chara.m_lstInvincibleFrom.empty());
  chara.StepInvincible();
  EXPECT_EQ(chara.m_nInvincible, 0) << "not below 0";

  cPlayer& hero = AddHero(2, 1);
  hero.StartInvincible();
  EXPECT_EQ(hero.m_nInvincible, 8) << "a player-operated character takes the player setting";
}

TEST_F(Damage, AHitWithAnEffectLeavesItsSparkOnTheOverlapOfTheHitBoxes) {
  // The effect list is global, so it is put back at the end of the test. The animation table is
  // derived from it and has to be rebuilt after each change, here and after the restoring.
  const std::vector<cEffectData> saved = g_Database.m_vecEffect;
  g_Database.m_vecEffect.assign(3, cEffectData());
  g_Database.m_vecEffect[1].m_bScalable = 1;  // 32 x 32 cells
  g_Database.m_vecEffect[2].m_nCellWidth = g_Database.m_vecEffect[2].m_nCellHeight = 8;
  BuildEffectAnimeTable(g_EffectAnimeTable);
  cChara& attacker = AddChara(1, 0);
  attacker.m_CharaData.m_nBodyPower = 1;
  attacker.m_CharaData.m_sHitEffect = 1;
  attacker.m_CharaData.m_cEnlarge = 2;
  cChara& victim = AddChara(2, 1, {120, 110, 150, 140});
  hittest::Place(victim.m_ShotHitBox, {90, 125, 105, 200});
  int damage = 0, impact = 0;

  // Bodies overlap on (120, 110) - (131, 131): 12 by 22; the scalable spark doubles, its jitter too.
  cRandom expected;
  expected.Seed(5);
  const int bx = expected.Range(-8, 8), by = expected.Range(-8, 8);
  scene.Random().Seed(5);
  victim.TakeBodyDamage(attacker, &damage, &impact);
  ASSERT_EQ(scene.Effects().size(), 1u);
  EXPECT_EQ(scene.Effects().back().m_sIndex, 1);
  EXPECT_EQ(scene.Effects().back().m_nWidth, 64);
  // The middle of the overlap, 120 + 12 / 2, less half of the doubled spark, 64 / 2, plus the
  // jitter. Edges count as part of a box, so 120 to 131 is 12 wide.
  EXPECT_DOUBLE_EQ(scene.Effects().back().m_dX, 120 + 6 - 32 + bx);
  EXPECT_DOUBLE_EQ(scene.Effects().back().m_dY, 110 + 11 - 32 + by);

  // The shot's box (100, 100) - (131, 131) against the victim's shot box: (100, 125) - (105, 131).
  cShot& shot = AddShot(0, &attacker);
  shot.m_EdShot.m_sEffect = 2;
  shot.m_EdShot.m_cScale = 3;
  expected.Seed(9);
  const int sx = expected.Range(-4, 4), sy = expected.Range(-4, 4);
  scene.Random().Seed(9);
  victim.TakeShotDamage(shot, &damage, &impact);
  ASSERT_EQ(scene.Effects().size(), 2u);
  EXPECT_EQ(scene.Effects().back().m_nWidth, 8) << "not scalable";
  // The overlap is 6 by 7, and both halves come to 3 in whole numbers. This effect is not
  // scalable, so the shot's scale of 3 changes neither the width of 8 nor the jitter of up to 4.
  EXPECT_DOUBLE_EQ(scene.Effects().back().m_dX, 100 + 3 - 4 + sx);
  EXPECT_DOUBLE_EQ(scene.Effects().back().m_dY, 125 + 3 - 4 + sy);

  // Without an effect number, no spark.
  attacker.m_CharaData.m_sHitEffect = 0;
  shot.m_EdShot.m_sEffect = 0;
  victim.TakeBodyDamage(attacker, &damage, &impact);
  victim.TakeShotDamage(shot, &damage, &impact);
  EXPECT_EQ(scene.Effects().size(), 2u);
  scene.Effects().clear();
  g_Database.m_vecEffect = saved;
  BuildEffectAnimeTable(g_EffectAnimeTable);
}

class Death : public HitStage {};

TEST_F(Death, DeathFlowsRunAtOnceBeforeTheScoreAndTheCharacterVanishes) {
  cChara& chara = AddChara(1, 0);
  chara.m_CharaData.m_nScore = 250;
  cChara& watcher = AddChara(2, 1);
  SetTarget(watcher, 1, &chara, 1);
  GameSession().m_PlayData.m_nScore = 100;
  // A running flow of another trigger is not stepped by the dying update.
  scene.startTrigger = TRIGGER_HIT_CHARA;
  // Starts a second flow that is still running when the character dies, so its step count can show
  // that Die steps the death flows only.
  chara.RunFlowByTrigger(TRIGGER_HIT_CHARA, nullptr, 0);
  const std::size_t other = 5;  // the flow of trigger 6
  ASSERT_TRUE(chara.m_vecFlowRun.at(other).m_bRunning);
  const int otherSteps = chara.m_vecFlowRun[other].m_nStepCount;

  scene.startTrigger = TRIGGER_DEAD;
  // No score is negative, so -1 would show that the hook never ran.
  int scoreSeen = -1;
  hittest::HookWork() = [&](cCharaBase& who) {
    if (who.m_nId == 1) scoreSeen = GameSession().m_PlayData.m_nScore;
  };
  EXPECT_EQ(chara.Die(), 0);
  EXPECT_EQ(scoreSeen, 100) << "the death flow ran inside Die, before the score";
  EXPECT_EQ(chara.m_vecFlowRun[other].m_nStepCount, otherSteps);
  // 100 + 250, added after the death flow had seen 100.
  EXPECT_EQ(GameSession().m_PlayData.m_nScore, 350);
  EXPECT_EQ(chara.m_bDead, 1);
  EXPECT_EQ(watcher.m_vecTarget[1], nullptr) << "its references are cleared";
}

TEST_F(Death, TheScoreStaysWithinItsRange) {
  // The sum is held between 0 and 999999 and must not overflow on the way: 999999 plus the largest
  // integer does not fit 32 bits, and wrapping would turn the gain into a loss.
  const struct {
    int before, gives, after;
  } cases[] = {{999990, 20, 999999}, {5, -20, 0}, {999999, INT_MAX, 999999}, {0, INT_MIN, 0}};
  for (const auto& c : cases) {
    cChara& chara = AddChara(1, 0);
    chara.m_CharaData.m_nScore = c.gives;
    GameSession().m_PlayData.m_nScore = c.before;
    chara.Die();
    EXPECT_EQ(GameSession().m_PlayData.m_nScore, c.after) << c.before << " + " << c.gives;
  }
}

TEST_F(Death, AStageClearedByTheDeathFlowKeepsTheCharacterInPlace) {
  cChara& chara = AddChara(1, 0);
  cChara& watcher = AddChara(2, 1);
  SetTarget(watcher, 1, &chara, 1);
  chara.m_CharaData.m_nScore = 40;
  scene.startTrigger = TRIGGER_DEAD;
  hittest::HookWork() = [this](cCharaBase&) { scene.Outcome().m_nStageEnd = STAGEEND_CLEAR; };
  // A result of 1 means the character stays: it is not marked dead and the watcher keeps its
  // target. The stage end is set by the hook during the death flow, so Die has to look at it after
  // the flow has run.
  EXPECT_EQ(chara.Die(), 1);
  EXPECT_EQ(chara.m_bDead, 0);
  EXPECT_EQ(watcher.m_vecTarget[1], &chara);
  EXPECT_EQ(GameSession().m_PlayData.m_nScore, 40) << "the score still counts";

  // A hero's death (stage end 2) does not keep it.
  scene.Outcome().m_nStageEnd = STAGEEND_DEAD;
  // The hook would set the stage end back to cleared during the second death, so it goes first.
  // The same character can die again because the first call left it alive.
  hittest::HookWork() = nullptr;
  EXPECT_EQ(chara.Die(), 0);
  EXPECT_EQ(chara.m_bDead, 1);
}

}  // namespace

// The hit passes of a logic step: shots against characters by the shot's kind and the character's state, bodies against bodies, shots against shots, deaths that end a pass, and objects taken out of play by the flows that hits start.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/system/SystemData.h"
#include "flow/HitStage.h"
#include "support/StageProbe.h"

namespace {

using hittest::HitStage;
using hittest::kAway;
using hittest::kHere;
using hittest::Raised;

// Places characters and shots on a test stage, runs ProcessHits on it and checks what the pass
// leaves behind: HP, invincible frames, live and listed shots, sounds, and the triggers raised.
// The triggers come from the noting flows that Prepare gives each character; they write to
// scene.raised as their start conditions are tested, and only flows of scene.startTrigger go on to
// run HookWork. Box position and group number decide who can meet whom, so kAway keeps an object
// out of a meeting. Tests with several rounds call Reset first, which empties the scene and the
// logs but leaves Data(), g_SystemData, startTrigger and the hook as they were.
class HitPass : public HitStage {
 protected:
  // The HitStage constructor has already set all invincible frames to 0. Raising this one
  // afterwards makes a harmful hit visible as m_nInvincible 2, while a harmless touch leaves the
  // victim's own value.
  void SetUp() override { Data().m_nHitInvincibleCom = 2; }
  SoundLog sounds;
};

// Each row gives one shot and one victim, then the expected outcome. Harm means power or an item:
// power 3 takes HP from 10 to 7, while an item alone leaves 10 but still ends the shot, sounds and
// gives 2 invincible frames. The touch-only setting changes the outcome of harmless shots only,
// which then raise the triggers and nothing else.
TEST_F(HitPass, AShotHitsByItsHarmAndKindAndTheCharactersState) {
  const struct {
    const char* name;
    int power, item, invincible, touchOnly, pierceChara, pierceBlock, sword, block, muteki;
    int trigger9, hp;
    bool remembered, ended, sound;
    int invincibleAfter;
  } cases[] = {
      {"harmful", 3, 0, 0, 0, 0, 0, 0, 0, 0, 1, 7, false, true, true, 2},
      {"harmful, touch-only", 3, 0, 0, 1, 0, 0, 0, 0, 0, 1, 7, false, true, true, 2},
      {"harmful on an invincible one", 3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 10, false, false, false, 1},
      {"harmless, touch-only", 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 10, false, false, false, 0},
      {"harmless, touch-only, invincible", 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 10, false, false, false, 1},
      {"harmless", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 10, false, true, true, 0},
      {"harmless on an invincible one", 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 10, false, true, true, 1},
      {"an item alone is harm", 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 10, false, true, true, 2},
      {"piercing", 3, 0, 0, 0, 1, 0, 0, 0, 0, 1, 7, true, false, true, 2},
      {"sword", 3, 0, 0, 0, 0, 0, 1, 0, 0, 1, 7, true, false, true, 2},
      {"harmless sword, touch-only", 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 10, false, false, false, 0},
      {"through characters, not blocks", 3, 0, 0, 0, 1, 0, 0, 1, 0, 1, 7, false, true, true, 2},
      {"through block characters", 3, 0, 0, 0, 0, 1, 0, 1, 0, 1, 7, true, false, true, 2},
      {"無敵 1 takes no loss", 3, 0, 0, 0, 0, 0, 0, 0, 1, 1, 10, false, true, true, 2},
      {"無敵 2 is never hit", 3, 0, 0, 0, 0, 0, 0, 0, 2, 0, 10, false, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // Written for every row, because Reset does not restore system settings and a 1 from the row
    // before would carry over.
    g_SystemData.m_bLegacyHit763a = c.touchOnly;
    // The shooter shares the shot's group and stands away from the victim, so every trigger
    // counted below comes from the shot and none from a meeting of bodies.
    cChara& shooter = AddChara(1, 0, kAway);
    cChara& victim = AddChara(2, 1);
    // The victim's state is set after AddChara, since Prepare resets the character from data
    // first.
    victim.m_nInvincible = c.invincible;
    victim.m_CharaData.m_bBlockChara = static_cast<std::int8_t>(c.block);
    victim.m_CharaData.m_cInvincible = static_cast<std::int8_t>(c.muteki);
    cShot& shot = AddShot(0, &shooter);
    shot.m_EdShot.m_nPower = c.power;
    shot.m_EdShot.m_cItemPalette = static_cast<std::int8_t>(c.item);
    shot.m_EdShot.m_bPierceChara = static_cast<std::int8_t>(c.pierceChara);
    shot.m_EdShot.m_bPierceBlockChara = static_cast<std::int8_t>(c.pierceBlock);
    shot.m_bIsShot = !c.sword;

    EXPECT_EQ(scene.ProcessHits(), 0);
    EXPECT_EQ(scene.Count(2, TRIGGER_HIT_SHOT), c.trigger9);
    EXPECT_EQ(scene.Count(1, TRIGGER_ATK_HIT), c.trigger9) << "the shooter hears of every touch";
    // The guard is needed because front() on an empty list is undefined, and the rows without a
    // touch raise nothing.
    if (c.trigger9) {
      EXPECT_EQ(scene.RaisedOn(2).front(), (Raised{2, TRIGGER_HIT_SHOT, 1})) << "the shooter is the other party";
      EXPECT_EQ(scene.RaisedOn(1).front(), (Raised{1, TRIGGER_ATK_HIT, 2}));
    }
    EXPECT_EQ(victim.m_nHp, c.hp);
    const bool remembered = !shot.m_lstHitChara.empty();
    EXPECT_EQ(remembered, c.remembered);
    EXPECT_EQ(!Listed(shot) && !Live(shot), c.ended);
    EXPECT_EQ(SoundLog::Count(SE_HIT), c.sound ? 1 : 0);
    EXPECT_EQ(victim.m_nInvincible, c.invincibleAfter);
    // The flag must be back at 0 after every kind of outcome, also when nothing was hit.
    EXPECT_EQ(scene.StepFlags().m_bInHitCheck, 0);
  }
}

// Two shots run side by side for three steps: a sword that remembers whom it struck, and a
// powerless shot that keeps no such memory. The second pair stands at kAway so that neither shot
// reaches the other's target.
TEST_F(HitPass, ASwordHitsOnceWhileAShotThatOnlyTouchesTouchesEveryStep) {
  cChara& shooter = AddChara(1, 0, kAway);
  cChara& struck = AddChara(2, 1);
  cChara& touched = AddChara(3, 2, kAway);
  cShot& sword = AddShot(0, &shooter);
  sword.m_bIsShot = 0;
  g_SystemData.m_bLegacyHit763a = 1;
  cShot& feeler = AddShot(0, &shooter, kAway);
  feeler.m_EdShot.m_nPower = 0;
  for (int step = 0; step < 3; ++step) {
    // Clears the 2 frames the first hit gave, so that only the sword's memory can hold back a
    // second hit. HP stays at 10 - 3 = 7 over three steps.
    struck.m_nInvincible = 0;
    EXPECT_EQ(scene.ProcessHits(), 0);
  }
  EXPECT_EQ(struck.m_nHp, 7);
  EXPECT_EQ(scene.Count(2, TRIGGER_HIT_SHOT), 1);
  EXPECT_EQ(scene.Count(3, TRIGGER_HIT_SHOT), 3);
  EXPECT_EQ(touched.m_nHp, 10);
  EXPECT_TRUE(Live(sword) && Live(feeler));
}

// Both bodies and the shot overlap at kHere and all carry power, so the shared group 3 is the only
// thing that keeps them apart.
TEST_F(HitPass, NothingOfOneGroupHitsItsOwnGroup) {
  cChara& a = AddChara(1, 3);
  cChara& b = AddChara(2, 3);
  a.m_CharaData.m_nBodyPower = b.m_CharaData.m_nBodyPower = 5;
  AddShot(3, &a);
  EXPECT_EQ(scene.ProcessHits(), 0);
  EXPECT_TRUE(scene.raised.empty());
  EXPECT_EQ(a.m_nHp + b.m_nHp, 20);
  EXPECT_TRUE(SoundLog::Played().empty());
}

// The character's box runs from 100 to 131 both ways and its edges count as part of it. A shot
// starting at 131 or ending at 100 therefore hits, while one starting at 132 or ending at 99
// misses by one.
TEST_F(HitPass, TouchingEdgesHitAndAGapDoesNot) {
  const struct {
    hittest::Box shot;
    bool hits;
  } cases[] = {
      {{131, 131, 140, 140}, true},  // corner on corner
      {{132, 100, 140, 131}, false}, {{90, 90, 99, 140}, false},
      {{90, 90, 100, 100}, true},    {{110, 132, 120, 140}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shot.left << "," << c.shot.top);
    Reset();
    AddChara(2, 1);
    AddShot(0, nullptr, c.shot);
    scene.ProcessHits();
    EXPECT_EQ(scene.Count(2, TRIGGER_HIT_SHOT), c.hits ? 1 : 0);
  }
}

TEST_F(HitPass, ShotsLeftInTheStepOnlyByAHitOrAFlagInThisPass) {
  // Kept hittable until the line below sets m_cInvincible to 2; from then on the overlapping shot
  // finds nobody to hit and has no reason to end.
  cChara& target = AddChara(2, 1);
  cShot& flagged = AddShot(0, nullptr, kAway);
  flagged.m_bRemove = 1;
  cShot& hitting = AddShot(0, nullptr);
  target.m_CharaData.m_cInvincible = 2;  // the shot touches nobody it may hit
  EXPECT_EQ(scene.ProcessHits(), 0);
  EXPECT_FALSE(Listed(flagged) || Live(flagged)) << "a flagged shot is removed after the shots' pass";
  EXPECT_TRUE(Listed(hitting) && Live(hitting));
  EXPECT_EQ(scene.Shots().size(), 1u);
}

// The plan {1, 0} tests shots in logic step 1 and not in step 2, so the steps 1, 2, 1, 2 give two
// touches.
TEST_F(HitPass, ShotsAreTestedOnlyInTheirLogicSteps) {
  Data().SetHitLevel(2);
  Data().m_nShotHitsPerFrame = 1;
  cStageProbe::Plan(scene).m_vecShotHitStep = {1, 0};
  AddChara(2, 1);
  AddShot(0, nullptr);
  // With this setting and power 0 the shot survives its touch and gives no invincibility, so a
  // missing touch can only come from the step plan.
  g_SystemData.m_bLegacyHit763a = 1;
  scene.Shots().begin()->m_EdShot.m_nPower = 0;
  for (int step : {1, 2, 1, 2}) {
    cStageProbe::Clock(scene).m_nLogicStep = step;
    scene.ProcessHits();
  }
  EXPECT_EQ(scene.Count(2, TRIGGER_HIT_SHOT), 2);
}

// When both shots collide, the lower value vanishes and equal values take both. When only one
// collides, that one vanishes whatever the values: 9 against 1 still goes. When neither does, both
// stay.
TEST_F(HitPass, ShotsAgainstShotsVanishByTheirValues) {
  const struct {
    int qCollide, wCollide, qValue, wValue;
    bool touch, qGoes, wGoes;
  } cases[] = {
      {1, 1, 3, 5, true, true, false},   {1, 1, 5, 3, true, false, true}, {1, 1, 4, 4, true, true, true},
      {1, 0, 9, 1, true, true, false},   {0, 1, 9, 1, true, false, true}, {0, 0, 1, 9, true, false, false},
      {1, 1, 4, 4, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.qCollide << c.wCollide << " " << c.qValue << " " << c.wValue);
    Reset();
    cShot& q = AddShot(2, nullptr);
    cShot& w = AddShot(5, nullptr, c.touch ? kHere : kAway);
    q.m_EdShot.m_bShotCollide = static_cast<std::int8_t>(c.qCollide);
    w.m_EdShot.m_bShotCollide = static_cast<std::int8_t>(c.wCollide);
    q.m_EdShot.m_cVanishValue = static_cast<std::int8_t>(c.qValue);
    w.m_EdShot.m_cVanishValue = static_cast<std::int8_t>(c.wValue);
    EXPECT_EQ(scene.ProcessHits(), 0);
    EXPECT_EQ(Live(q), !c.qGoes);
    EXPECT_EQ(Listed(q), !c.qGoes);
    EXPECT_EQ(Live(w), !c.wGoes);
    EXPECT_EQ(Listed(w), !c.wGoes);
  }
}

// The order of adding matters: q with 5 meets the 9 first and loses, then must still meet the 1.
// If q left at its first loss, the weaker shot would survive.
TEST_F(HitPass, AVanishingShotIsComparedWithTheWholeOtherGroupFirst) {
  cShot& q = AddShot(2, nullptr);
  cShot& stronger = AddShot(6, nullptr);
  cShot& weaker = AddShot(6, nullptr);
  for (cShot* s : {&q, &stronger, &weaker}) s->m_EdShot.m_bShotCollide = 1;
  q.m_EdShot.m_cVanishValue = 5;
  stronger.m_EdShot.m_cVanishValue = 9;
  weaker.m_EdShot.m_cVanishValue = 1;
  scene.ProcessHits();
  EXPECT_FALSE(Live(q));
  EXPECT_TRUE(Live(stronger));
  EXPECT_FALSE(Live(weaker)) << "q, already losing to the stronger shot, still wins against the weaker";
  EXPECT_TRUE(scene.ShotsByGroup()[2].empty());
  EXPECT_EQ(scene.ShotsByGroup()[6], ShotGroup{&stronger});
}

TEST_F(HitPass, BodiesWithoutPowerOnlyTouch) {
  cChara& u = AddChara(1, 0);
  cChara& w = AddChara(2, 5);
  EXPECT_EQ(scene.ProcessHits(), 0);
  // The whole list is compared, so this also shows that no damage or attack trigger was raised,
  // and that the side of the lower group is told first.
  EXPECT_EQ(scene.raised, (std::vector<Raised>{{1, TRIGGER_HIT_CHARA, 2}, {2, TRIGGER_HIT_CHARA, 1}}));
  EXPECT_EQ(u.m_nHp + w.m_nHp, 20);
  EXPECT_TRUE(SoundLog::Played().empty());
  EXPECT_TRUE(u.m_lstInvincibleFrom.empty() && w.m_lstInvincibleFrom.empty());
}

TEST_F(HitPass, ABodyBlowHitsOnceWhileThePerAttackerInvincibilityLasts) {
  Data().m_nBodyInvincibleCom = 3;
  // Shorter than the 3 frames kept per attacker, so the general invincibility runs out first and
  // the later passes are held back by the entry for u alone.
  Data().m_nHitInvincibleCom = 1;
  cChara& u = AddChara(1, 0);
  cChara& w = AddChara(2, 1);
  u.m_CharaData.m_nBodyPower = 2;
  scene.ProcessHits();
  EXPECT_EQ(w.m_nHp, 8);
  EXPECT_EQ(u.m_nHp, 10);
  EXPECT_EQ(SoundLog::Count(SE_HIT), 1);
  EXPECT_TRUE(u.m_lstInvincibleFrom.empty()) << "the unharmed side starts no invincibility";
  // After these two steps the entry for u has 3 - 2 = 1 frame left, so both passes are blocked.
  // The single step after the loop ends it, and the next blow takes HP from 8 to 6.
  for (int step = 0; step < 2; ++step) {
    w.StepInvincible();
    u.StepInvincible();
    scene.ProcessHits();
  }
  EXPECT_FALSE(w.IsInvincible());
  EXPECT_EQ(w.m_nHp, 8) << "blocked by the entry for u alone";
  EXPECT_EQ(scene.Count(2, TRIGGER_HIT_CHARA), 1);
  EXPECT_EQ(scene.Count(1, TRIGGER_HIT_CHARA), 3) << "u is never invincible and feels every touch";
  w.StepInvincible();
  scene.ProcessHits();
  EXPECT_EQ(w.m_nHp, 6);
  EXPECT_EQ(SoundLog::Count(SE_HIT), 2);
}

// The HP of the other side, noted when a trigger is raised, reveals the order of events. With the
// setting at 1, u hears of its damage while w still has 10; with 0, w's own loss has already
// brought it to 9.
TEST_F(HitPass, BodyTriggersFollowEachBlowOrBothBlowsBySetting) {
  for (const int atOnce : {0, 1}) {
    SCOPED_TRACE(atOnce);
    Reset();
    g_SystemData.m_bLegacyHit763b = atOnce;
    cChara& u = AddChara(1, 0);
    cChara& w = AddChara(2, 1);
    u.m_CharaData.m_nBodyPower = w.m_CharaData.m_nBodyPower = 1;
    scene.ProcessHits();
    const std::vector<Raised> onU = scene.RaisedOn(1);
    // Raised compares without otherHp, so the search finds the entry whatever the HP was, and the
    // value can be checked separately below.
    const auto damaged = std::find(onU.begin(), onU.end(), Raised{1, TRIGGER_DAMAGED_POWER, 2});
    ASSERT_NE(damaged, onU.end());
    EXPECT_EQ(damaged->otherHp, atOnce ? 10 : 9) << "u's triggers come before or after w's blow";
    EXPECT_EQ(SoundLog::Count(SE_HIT), 1) << "one sound for the two blows";
  }
}

TEST_F(HitPass, ACharacterStrikingForItsParentTouchesInTheParentsName) {
  cChara& parent = AddChara(9, 0, kAway);
  cChara& u = AddChara(1, 0);
  AddChara(2, 1);
  u.InitRefs(&parent);
  u.m_bAttackForParent = 1;
  // Matches the ID that every noting flow carries, so the touch can be raised on the parent's
  // flows.
  u.m_cParentFlowId = hittest::kFlowId;
  scene.ProcessHits();
  EXPECT_EQ(scene.RaisedOn(2), (std::vector<Raised>{{2, TRIGGER_HIT_CHARA, 9}}));
  EXPECT_EQ(scene.RaisedOn(9), (std::vector<Raised>{{9, TRIGGER_ATK_HIT, 2}}));
  EXPECT_EQ(scene.RaisedOn(1), (std::vector<Raised>{{1, TRIGGER_HIT_CHARA, 2}}));
}

// The hero stands in group 1 and the other character in group 2, so the hero is reached first.
// Power 50 against 10 HP leaves 0, not a negative value.
TEST_F(HitPass, TheHerosDeathEndsThePassForThePlayStep) {
  cPlayer& hero = AddHero(1, 1);
  cChara& next = AddChara(2, 2);
  cShot& shot = AddShot(0, nullptr);
  shot.m_EdShot.m_nPower = 50;
  // A sword is not used up by its hit, so only the end of the pass can keep it from the next
  // character.
  shot.m_bIsShot = 0;
  EXPECT_EQ(scene.ProcessHits(), STAGEEND_DEAD);
  EXPECT_EQ(hero.m_nHp, 0);
  EXPECT_EQ(hero.m_bDead, 0) << "the play step lets it die";
  EXPECT_EQ(scene.Count(2, TRIGGER_HIT_SHOT), 0) << "nothing is tested after the death";
  EXPECT_EQ(next.m_nHp, 10);
  EXPECT_TRUE(SoundLog::Played().empty());
  EXPECT_EQ(scene.StepFlags().m_bInHitCheck, 0);

  // The second round repeats the death through a body of power 20, which does play the hit sound,
  // unlike the shot.
  Reset();
  cPlayer& walker = AddHero(1, 1);
  cChara& brute = AddChara(2, 2);
  brute.m_CharaData.m_nBodyPower = 20;
  EXPECT_EQ(scene.ProcessHits(), STAGEEND_DEAD);
  EXPECT_EQ(walker.m_nHp, 0);
  EXPECT_EQ(SoundLog::Played(), std::vector<int>{SE_HIT}) << "no defeat sound for the hero here";
}

TEST_F(HitPass, ADefeatThatClearsTheStageEndsThePassAfterItsSound) {
  cChara& boss = AddChara(2, 1);
  cChara& next = AddChara(3, 2);
  boss.m_nHp = 1;
  // Lets the flows of TRIGGER_DEAD start, which is what runs the hook; with the default of -1 no
  // flow would start and the stage would not end.
  scene.startTrigger = TRIGGER_DEAD;
  hittest::HookWork() = [this](cCharaBase&) { scene.Outcome().m_nStageEnd = STAGEEND_CLEAR; };
  AddShot(0, nullptr).m_bIsShot = 0;
  EXPECT_EQ(scene.ProcessHits(), STAGEEND_CLEAR);
  EXPECT_EQ(SoundLog::Played(), std::vector<int>{SE_CHARA_DIES});
  EXPECT_EQ(boss.m_bDead, 0);
  EXPECT_EQ(scene.Count(3, TRIGGER_HIT_SHOT), 0);
  EXPECT_EQ(next.m_nHp, 10);
}

// No startTrigger is set, so no flow interferes with the two deaths. The sword takes both
// characters of the group in one pass and remembers both.
TEST_F(HitPass, AnOrdinaryDefeatLetsThePassGoOn) {
  cChara& first = AddChara(2, 1);
  cChara& second = AddChara(3, 1);
  first.m_nHp = second.m_nHp = 1;
  cShot& sword = AddShot(0, nullptr);
  sword.m_bIsShot = 0;
  EXPECT_EQ(scene.ProcessHits(), 0);
  EXPECT_EQ(first.m_bDead + second.m_bDead, 2);
  EXPECT_EQ(SoundLog::Played(), (std::vector<int>{SE_CHARA_DIES, SE_CHARA_DIES}));
  EXPECT_EQ(sword.m_lstHitChara.size(), 2u);
}

// The death of character 2 changes the lists while the pass is walking them: a later member of the
// same group, a member of the next group and a shot go, while a character and 64 shots come.
TEST_F(HitPass, FlowsOfADeathMayTakeOutAndAddObjectsTheWalkHasStillToReach) {
  cChara& shooter = AddChara(1, 0, kAway);
  cChara& dying = AddChara(2, 1);
  cChara& doomed = AddChara(3, 1);
  cChara& partner = AddChara(4, 2);
  dying.m_nHp = 1;
  cShot& sword = AddShot(0, &shooter);
  sword.m_bIsShot = 0;
  cShot& spare = AddShot(0, &shooter, kAway);
  scene.startTrigger = TRIGGER_DEAD;
  hittest::HookWork() = [&](cCharaBase& who) {
    // The hook runs for any character whose death flow starts, so the changes are tied to the one
    // death meant here.
    if (who.m_nId != 2) return;
    scene.RemoveChara(doomed);
    scene.RemoveChara(partner);
    cShotList(scene).Remove(spare);
    cChara& summoned = scene.NewChara();
    Prepare(summoned, 5, 1, 1, kHere);
    // Put at the front of the very group being walked, so the places of the members behind it
    // shift during the walk.
    scene.CharasByGroup()[1].push_front(&summoned);
    // Enough new shots to move the group's storage.
    for (int i = 0; i < 64; ++i) AddShot(0, &shooter, kAway);
  };
  EXPECT_EQ(scene.ProcessHits(), 0);
  EXPECT_EQ(dying.m_bDead, 1);
  EXPECT_EQ(scene.Count(3, TRIGGER_HIT_SHOT), 0) << "a removed character is passed over";
  EXPECT_EQ(scene.Count(4, TRIGGER_HIT_SHOT), 0);
  EXPECT_EQ(doomed.m_nHp + partner.m_nHp, 20);
  EXPECT_FALSE(Listed(spare));
  // The sword, the spare and 64 new shots make 66, less the removed spare.
  EXPECT_EQ(scene.ShotsByGroup()[0].size(), 65u);
  // Run after the removed characters were read above. Of the five characters made, the shooter,
  // the dying one and the summoned one remain.
  scene.CollectRemovedObjects();
  EXPECT_EQ(scene.Charas().size(), 3u);
  EXPECT_EQ(scene.Shots().size(), 65u);
}

// Both blows would be deadly, 3 against 1 HP and 3 against 3. The death of u is handled first and
// its flow removes w, so only one defeat sound is heard.
TEST_F(HitPass, ADeathByABodyMayTakeTheOtherSideOutOfPlay) {
  cChara& u = AddChara(1, 0);
  cChara& w = AddChara(2, 1);
  u.m_nHp = 1;
  u.m_CharaData.m_nBodyPower = w.m_CharaData.m_nBodyPower = 3;
  w.m_nHp = 3;
  scene.startTrigger = TRIGGER_DEAD;
  hittest::HookWork() = [&](cCharaBase& who) {
    if (who.m_nId == 1) scene.RemoveChara(w);
  };
  EXPECT_EQ(scene.ProcessHits(), 0);
  EXPECT_EQ(u.m_bDead, 1);
  EXPECT_EQ(w.m_bDead, 0) << "a character out of play is not killed";
  EXPECT_EQ(SoundLog::Count(SE_CHARA_DIES), 1);
}

// The sword must have struck first, hence the check for one entry; otherwise the empty list at the
// end would prove nothing.
TEST_F(HitPass, ARemovedCharacterLeavesTheMemoryOfEveryShot) {
  cChara& struck = AddChara(2, 1);
  cShot& sword = AddShot(0, nullptr);
  sword.m_bIsShot = 0;
  scene.ProcessHits();
  ASSERT_EQ(sword.m_lstHitChara.size(), 1u);
  scene.RemoveChara(struck);
  EXPECT_TRUE(sword.m_lstHitChara.empty());
}

}  // namespace

// Characters and shots set up for the hit tests: a play scene whose flows note every hit trigger raised on them, the system sounds played, and a command whose work a test decides.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/flows/Flow.h"
#include "data/flows/FlowEnums.h"
#include "data/user/SaveData.h"
#include "flow/CmdHandlers.h"
#include "flow/FlowInterpreter.h"
#include "platform/window/Message.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"
#include "stage/Stage.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "stage/shots/ShotList.h"
#include "support/PlaySessionReset.h"
#include "support/SoundLog.h"
#include "support/TestStage.h"

namespace hittest {

constexpr int kFlowId = 5;     // the ID of every noting flow
constexpr int kOtherSlot = 2;  // where a noting flow finds the other party
constexpr int kNobody = -1;
constexpr int kHookCmd = CMD_EXEC_CODE;  // the command type whose work a test decides

// One trigger raised on a character: who, which, the other party and the other's HP then.
struct Raised {
  int chara = 0;
  int trigger = 0;
  int other = kNobody;
  int otherHp = 0;
  bool operator==(const Raised& o) const { return chara == o.chara && trigger == o.trigger && other == o.other; }
};

inline std::ostream& operator<<(std::ostream& os, const Raised& r) {
  return os << "{" << r.chara << " " << r.trigger << " " << r.other << "}";
}

// The hook command's work, for the character running it.
inline std::function<void(cCharaBase&)>& HookWork() {
  static std::function<void(cCharaBase&)> work;
  return work;
}

// Every command does nothing but the hook command, which does the hook's work.
inline const cCmdTable& HookTable() {
  static const cCmdTable table = [] {
    cCmdTable hooked;
    hooked.m_Handlers[kHookCmd] = [](const cFlowContext& ctx) {
      if (HookWork()) HookWork()(ctx.chara);
    };
    return hooked;
  }();
  return table;
}

class HitScene;

// Flows that note each noting flow's trigger on the scene as their start conditions are tested.
class NotingFlows : public cFlowInterpreter {
 public:
  explicit NotingFlows(HitScene& scene) : cFlowInterpreter(HookTable()), m_Scene(scene) {}
  bool CheckFlowCond(cFlowRun& run, cCharaBase& chara) const override;

 private:
  HitScene& m_Scene;
};

// A stage whose flows note what is raised. Only flows of the trigger `startTrigger` start, so
// every other one is noted again each time it is raised.
class HitScene : public cStage {
 public:
  HitScene(cStageData& data, const cStageFlows&, cPlaySession& session, const std::atomic<int>& closeDecided)
      : cStage(data, m_Flows, session, closeDecided) {}
  std::vector<Raised> RaisedOn(int id) const {
    std::vector<Raised> out;
    for (const Raised& r : raised)
      if (r.chara == id) out.push_back(r);
    return out;
  }
  int Count(int id, int trigger) const {
    int n = 0;
    for (const Raised& r : raised) n += r.chara == id && r.trigger == trigger;
    return n;
  }
  std::vector<Raised> raised;
  int startTrigger = -1;

 private:
  NotingFlows m_Flows{*this};
};

inline bool NotingFlows::CheckFlowCond(cFlowRun& run, cCharaBase& chara) const {
  const cCharaBase* other = chara.m_vecTarget[kOtherSlot];
  const int trigger = run.m_pFlow->m_cTrigger;
  m_Scene.raised.push_back({chara.m_nId, trigger, other ? other->m_nId : kNobody, other ? other->m_nHp : 0});
  return trigger == m_Scene.startTrigger;
}

// A flow of one trigger that puts the other party in slot kOtherSlot and runs the hook command.
inline cFlow NotingFlow(int trigger) {
  cFlowCmd cmd;
  cmd.m_cNumbering = CMDNUM_FLOW;
  cmd.m_cType = static_cast<std::int8_t>(kHookCmd);
  cFlow flow;
  flow.m_cFlowId = kFlowId;
  flow.m_cTrigger = static_cast<std::int8_t>(trigger);
  flow.m_bOtherIsTarget = 1;
  flow.m_cTargetSlot = kOtherSlot;
  flow.m_vecCmd = {cmd};
  return flow;
}

struct Box {
  double left, top, right, bottom;
};

inline void Place(HitBox& box, const Box& b) {
  box.dLeft = b.left;
  box.dTop = b.top;
  box.dRight = b.right;
  box.dBottom = b.bottom;
}

constexpr Box kHere{100, 100, 131, 131};
constexpr Box kAway{400, 100, 431, 131};

// Hits are tested in every logic step and off screen too, with no invincible frames after a hit
// or a contact; the stage keeps a new stage's gravity.
class HitStage : public PlaySessionTest, public BasicTestStage<HitScene> {
 protected:
  HitStage() : BasicTestStage({.gravity = 0.4}) {
    Data().m_nShotHitsPerFrame = 0;
    Data().m_bOnScreenHitsOnly = 0;
    Data().m_nHitInvincibleOp = Data().m_nHitInvincibleCom = 0;
    Data().m_nBodyInvincibleOp = Data().m_nBodyInvincibleCom = 0;
    HookWork() = nullptr;
  }
  ~HitStage() override { HookWork() = nullptr; }

  // A living, existing, on-screen character of group `group` with both boxes at `box`, HP 10
  // out of 10 and a noting flow for each trigger.
  template <class C>
  static void Prepare(C& c, int id, int operation, int group, const Box& box) {
    c.ResetFromData(nullptr, 0, 0, 0);
    c.m_nId = id;
    c.m_nOperation = operation;
    c.m_nBlockKind = group;
    c.m_bExist = c.m_bOnScreen = 1;
    c.m_CharaData.m_nMaxHp = c.m_nHp = 10;
    Place(c.m_BodyHitBox, box);
    Place(c.m_ShotHitBox, box);
    std::vector<cFlow> flows;
    for (int t = TRIGGER_DAMAGED_POWER; t <= TRIGGER_ATK_HIT; ++t) flows.push_back(NotingFlow(t));
    c.SetFlowList(flows, 0, -1);
  }
  cChara& AddChara(int id, int group, const Box& box = kHere) {
    cChara& c = scene.NewChara();
    Prepare(c, id, 1, group, box);
    scene.CharasByGroup()[static_cast<std::size_t>(group)].push_back(&c);
    return c;
  }
  cPlayer& AddHero(int id, int group, const Box& box = kHere) {
    cPlayer& hero = *scene.NewPlayer();
    Prepare(hero, id, 0, group, box);
    scene.CharasByGroup()[static_cast<std::size_t>(group)].push_back(&hero);
    return hero;
  }
  // A shot (or sword) of group `group` whose hit box and position lie at `box`, power 3, fired by
  // `shooter` for whom it counts.
  cShot& AddShot(int group, cCharaBase* shooter, const Box& box = kHere) {
    cShot shot;
    shot.m_bIsShot = 1;
    shot.m_EdShot.m_cGroup = static_cast<std::int8_t>(group);
    shot.m_EdShot.m_nPower = 3;
    shot.m_rcHit = {box.left, box.top, box.right, box.bottom};
    shot.m_dX = box.left;
    shot.m_dY = box.top;
    shot.m_dRight = box.right;
    shot.m_dBottom = box.bottom;
    shot.m_lpShooter = shooter;
    shot.m_bAttackForOwner = 1;
    shot.m_cOwnerFlowId = kFlowId;
    shot.m_bExist = shot.m_bOnScreen = 1;
    cShot& added = cShotList(scene).Add(shot);
    added.EnterRefs();
    return added;
  }
  // Every object gone, nothing noted.
  void Reset() {
    cShotList(scene).Clear();
    scene.Charas().Clear();
    scene.Players().Clear();
    for (CharaPtrList& group : scene.CharasByGroup()) group.clear();
    scene.raised.clear();
    SoundLog::Clear();
  }
  bool Listed(const cShot& shot) const {
    for (const ShotGroup& group : scene.ShotsByGroup())
      for (const cShot* s : group)
        if (s == &shot) return true;
    return false;
  }
  bool Live(const cShot& shot) const {
    for (const cShot& s : scene.Shots())
      if (&s == &shot) return true;
    return false;
  }
};

}  // namespace hittest

// Characters, the hero and appear conditions placed on a test stage with a live map: the creation of objects in play, the free-place test and the topics built on them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "data/flows/Cond.h"
#include "data/flows/FlowEnums.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "support/PlaySessionReset.h"
#include "support/TestStage.h"

namespace placetest {

// 30 x 20 cells: the active area is x 320..1279 and y 320..959 in a world of 1600 x 1280; the map
// rows are 64 cells long. Every character body fills its 32 x 32 cell.
class PlaceStage : public PlaySessionTest, public TestStage {
 protected:
  PlaceStage() : TestStage({.charaBox = 32, .map = true, .flows = &m_Conds}) { def.m_cOperatedBy = 1; }
  void SetUp() override { ASSERT_FALSE(scene.MapBlocks().empty()) << "the live map"; }

  // A character of `def` set up with that ID, its body's top-left corner at (x, y).
  cChara& AddChara(int id, double x, double y) {
    cChara& chara = scene.NewChara();
    cCharaData copy = def;
    chara.Setup(id, copy, nullptr, 0, 0, 0);
    MoveTo(chara, x, y);
    chara.m_bExist = 1;
    return chara;
  }
  static void MoveTo(cCharaBase& chara, double x, double y) {
    chara.m_dX = x;
    chara.m_dY = y;
    chara.FixPosX();
    chara.FixPosY();
  }
  cPlayer& AddHero(double x, double y) {
    cPlayer& hero = *scene.NewPlayer();
    hero.ResetFromData(nullptr, 0, 0, 0);
    hero.m_nWidth = hero.m_nHeight = 32;
    hero.m_nId = 1;
    hero.m_nBlockKind = 0;
    hero.m_dX = x;
    hero.m_dY = y;
    hero.m_dRight = x + 31;
    hero.m_dBottom = y + 31;
    return hero;
  }

  // An appear condition on stage variable 1 that holds or fails as HoldConds says: on stage
  // variable 1 for the flow interpreter, and directly below it.
  static cCond StageVarCond() {
    cCond cond;
    cond.m_cKind = COND_STAGE_VAR;
    cond.m_sVarIndex = 1;
    cond.m_cCompare = CMP_GE;
    cond.m_nConst = 1;
    return cond;
  }
  void HoldConds(bool hold) {
    scene.StageVars().assign(cStage::kStageVars + 1, hold ? 1 : 0);
    m_Conds.holds = hold;
  }

  static std::vector<int> Ids(const cObjectList<cChara>& list) {
    std::vector<int> ids;
    for (const cChara& chara : list) ids.push_back(chara.m_nId);
    return ids;
  }

  cCharaData def;

 private:
  // Appear conditions hold or fail as a whole.
  struct HeldConds : cNoFlows {
    bool BlockAppears(cStage&, cBlockData& block) const override { return block.m_vecCond.empty() || holds; }
    bool holds = true;
  } m_Conds;
};

}  // namespace placetest

// A stage for the status reads and operations: the play data kept aside, the stage variables in place, characters with their screen rectangles.
#pragma once

#include "data/SaveData.h"
#include "stage/Chara.h"
#include "stage/PlaceStage.h"

namespace statustest {

class StatusStage : public placetest::PlaceStage {
 protected:
  void SetUp() override {
    PlaceStage::SetUp();
    m_SavedPlay = g_PlayData;
    scene.m_StageVar.assign(cPlayScene::kStageVars + 1, 0);
  }
  void TearDown() override {
    g_PlayData = m_SavedPlay;
    PlaceStage::TearDown();
  }

  cChara& Add(int id, double x, double y) {
    cChara& chara = AddChara(id, x, y);
    chara.UpdateScreenRect();
    return chara;
  }

  cSaveData m_SavedPlay;
};

}  // namespace statustest

// Two characters of a place stage running the player's flows: the first (self) targets the second (other) in slot 1, the stage variables are ready, on a session of their own.
#pragma once

#include "data/user/SaveData.h"
#include "flow/FlowInterpreter.h"
#include "stage/PlaceStage.h"
#include "stage/objects/chara/Targets.h"

namespace pairtest {

class PairStage : public placetest::PlaceStage {
 protected:
  // The characters take `def` as the test set it before calling this.
  void SetUp() override {
    PlaceStage::SetUp();
    scene.StageVars().assign(cStage::kStageVars + 1, 0);
    scene.UseFlows(PlayerFlows());
    self = &Add(1, 400, 400);
    other = &Add(2, 600, 400);
    SetTarget(*self, 0, other, 0);
  }
  // A character of `def` at (x, y) with its screen rectangle.
  cChara& Add(int id, double x, double y) {
    cChara& chara = AddChara(id, x, y);
    chara.UpdateScreenRect();
    return chara;
  }

  cChara* self = nullptr;
  cChara* other = nullptr;
};

}  // namespace pairtest

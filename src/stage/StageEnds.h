// The one way a clear reached inside the stage's step gets to the scene that shows the stage.
#pragma once

// What the stage asks of the scene that shows it when its play is cleared: the play scene
// implements it and hands it to the stage (cPlayScene::ShowIn). A stage nobody shows (a check
// run, a test) has none and only reports the clear (STEP_CLEARED).
class cStageEnds {
 public:
  virtual ~cStageEnds() = default;

  // On the game thread, inside a logic step, at the point of the clear: the scene tallies the
  // result (the extra lives it shows wait over the stage as it is now) and turns to it.
  virtual void StageCleared() = 0;
};

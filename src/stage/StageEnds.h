// The one way the ends of a play inside the stage (a clear, the hero's vanishing after his death) reach the scene that shows the stage.
#pragma once

// What the stage asks of the scene that shows it when its play ends: the play scene implements it
// and hands it to the stage (cStage::ShowIn). A stage nobody shows (a check run, a test) has
// none: it only reports the clear (STEP_CLEARED), and a hero who vanished stays gone.
class cStageEnds {
 public:
  virtual ~cStageEnds() = default;

  // On the game thread, inside a logic step, at the point of the clear: the scene tallies the
  // result (the extra lives it shows wait over the stage as it is now) and turns to it.
  virtual void StageCleared() = 0;
  // In the objects' picture step, when the dead hero's vanishing has ended: the scene takes a life
  // and builds the stage again (true: the objects not reached yet in this step are the new
  // stage's), or turns to the continue menu or the game over (false).
  virtual bool HeroVanished() = 0;
};

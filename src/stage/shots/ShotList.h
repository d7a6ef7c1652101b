// The live shots of a play scene: the shot list and the lists of shots by group that the hit processing walks.
#pragma once

class cStage;
class cShot;

class cShotList {
 public:
  explicit cShotList(cStage& scene) : m_Stage(scene) {}

  // A copy of shot at the end of the live list, entered in the list of its group; returns the copy.
  cShot& Add(const cShot& shot);
  // Takes the shot out of its group's list and out of play, with its references. Its storage
  // lives until the live list is collected, so walks holding it stay valid.
  void Remove(cShot& shot);
  // Destroys every shot (stage set-up, leaving the scene); no walk may be running.
  void Clear();

 private:
  cStage& m_Stage;
};

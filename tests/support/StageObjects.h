// A sample stage's objects in play without the play scene: built as the stage set-up builds them and run frame by frame in the play step's order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "stage/PlayScene.h"

class cCharaBase;
class cChara;
class cPlayer;

// What one object's movement returned in one logic step.
struct MoveCodes {
  int nFrame = 0;
  int nStep = 0;
  bool bHero = false;
  int nId = 0;
  int nMoveX = 0;
  int nMoveY = 0;
};

class StageObjects {
 public:
  StageObjects() = default;
  ~StageObjects();
  StageObjects(const StageObjects&) = delete;
  StageObjects& operator=(const StageObjects&) = delete;

  // Writes the sample game into the working folder, loads its database, palettes and world
  // map, then the world map's stage `index` for play. False (and why) when a step fails.
  bool LoadSampleStage(int index, std::string* why);
  // The loaded stage's camera, live map, hero, placed characters and items and their references.
  void SetupStage();
  // One frame: player 1's input, the logic steps, the screen rectangles, the removed objects freed.
  void Frame();

  cPlayer& Hero();

  // The hero's running commands, until flows run them: called in every logic step right after
  // the hero's update.
  std::function<void(cPlayer&)> m_fnHeroCommands;
  // The same for every acting stage character, right after its update.
  std::function<void(cChara&)> m_fnCharaCommands;
  std::vector<MoveCodes> m_vecCodes;
  cPlayScene m_Scene;
  int m_nFrame = 0;

 private:
  void LogicStep(int step);
  void UpdateAppearance();
  void MoveChara(cChara& chara);
  // Walkers land on solid map cells: the floor part of the map collision, which this run needs
  // before the play scene has one.
  void LandOnMap(cCharaBase& chara);

  std::vector<char> m_vecActiveFlag;
  int m_nNextCharaId = 0;
  int m_nNextItemId = 0;
};

// The stage select: the list of challenge worlds, their clear marks and best values, the total
// score and on request the ranking of the selected world; choosing a world plays its first stage.
#pragma once

#include <string>

#include "scene/Scene.h"

struct DDSURFACEDATA;

class cStageSelectScene : public cScene {
 public:
  using cScene::cScene;
  ~cStageSelectScene() override;

  void Run() override;
  void Enter() override;
  void FadeIn() override;
  void FadeOut() override;
  void Select();

  // The progress names world n's first stage; its rankings are read when the play mode keeps them.
  void SelectWorld(int n);
  void BuildList();
  void RenderList(DDSURFACEDATA* lpSD) const;
  // The list surface on the back buffer; changes nothing of the game.
  void Draw() const;

  int m_nListTop = 0;
  int m_nRowCount = 0;
  int m_nVisibleRows = 0;

 private:
  // Worlds listed and the rows of them shown from m_nListTop.
  void CountRows();
  // Plays world `row` + 1's first stage; false (the list stays) when it cannot be loaded.
  bool StartWorld(int row);
  void RenderAgain() const;
};

// The name of world n's first stage file (n from 1), without its number: the newest numbered
// version of it is the one played.
std::string ChallengeStageName(int n);

// Makes the stage select the scene manager's maker of SCENE_STAGESELECT.
void RegisterStageSelectScene();

// The options scene: the player's palette, music switch, sound level, ranking mode and ranking
// name, written to the options file when the scene is left.
#pragma once

#include "scene/Scene.h"

struct DDSURFACEDATA;

// Entry numbers of the system data's options list: the values each row edits.
enum OptionEntry : int {
  OPTION_PALETTE = 0,
  OPTION_BGM = 1,
  OPTION_SEVOLUME = 2,
  OPTION_RANKINGMODE = 3,
  OPTION_RANKINGNAME = 4,
  OPTION_BACK = 5,
};
constexpr int OPTION_ENTRY_COUNT = 6;

class cOptionScene : public cScene {
 public:
  using cScene::cScene;
  ~cOptionScene() override;

  void Run() override;
  void Enter() override;
  void FadeIn() override;
  void FadeOut() override;
  void Menu();

  // The frame's palette step (Advance), then the list as it stands (Draw), which changes nothing
  // of the game.
  void Advance();
  void Draw() const;
  void BuildList();
  void RenderList(DDSURFACEDATA* lpSD) const;
  // Makes the edited value take effect at once where it can: the palette and the sound level.
  void ApplyOption() const;

  int m_nEntryCount = 0;
  int m_anEntry[OPTION_ENTRY_COUNT] = {};
  int m_nEditEntry = 0;
  int m_nEditOld = 0;
  int* m_lpEditValue = nullptr;
  int m_nEditMin = 0;
  int m_nEditMax = 0;

 private:
  void ChooseRow();
  void EditValue();
  void Decide(int entry);
  void Leave();
  // Renders the list surface again after a value changed.
  void RenderAgain() const;
};

// Makes the options the scene manager's maker of SCENE_OPTION.
void RegisterOptionScene();

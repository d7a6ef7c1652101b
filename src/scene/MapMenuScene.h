// The world-map menu: saving the story to a slot, switching auto-save, back to the map, or quitting
// to the title, each a phase of its own with its small question windows.
#pragma once

#include "scene/Scene.h"

// Index of an entry in the system data's map menu; its phase is the entry + 2.
enum MapMenuEntry : int {
  MAPMENU_SAVE = 0,
  MAPMENU_AUTOSAVE = 1,
  MAPMENU_BACK = 2,
  MAPMENU_TITLE = 3,
};
constexpr int MAPMENU_ENTRY_COUNT = 4;

class cMapMenuScene : public cScene {
 public:
  using cScene::cScene;
  ~cMapMenuScene() override;

  void Run() override;
  void Enter() override;
  void FadeIn() override;
  void FadeOut() override;
  void Menu();
  void Save();
  void AutoSave();
  void BackToMap();
  void QuitToTitle();
  // The menu window and the total score over the cleared screen; changes nothing of the game.
  void Draw() const;

  int m_nEntryCount = 0;
  int m_anEntry[MAPMENU_ENTRY_COUNT] = {};
  int m_nSlotTop = 0;
  int m_nSlotRows = 0;

 private:
  // The slot list with its cursor, and the question over it.
  void SlotList();
  void SaveQuestion();
  // Leaves a question for the menu on the row it was opened from.
  void BackToMenu();
};

// Makes the world-map menu the scene manager's maker of SCENE_MAPMENU.
void RegisterMapMenuScene();

// The title scene: the title picture and the menu that leads into the play modes, the options
// and the end of the program, with the save-slot lists of a new or continued story game.
#pragma once

#include <span>

#include "scene/Scene.h"
#include "scene/SceneManager.h"

struct DDSURFACEDATA;

// Index of an entry in the system data's title menu; also kept as the play session's m_nTitleSel.
enum TitleEntry : int {
  TITLE_NEW_GAME = 0,
  TITLE_CONTINUE = 1,
  TITLE_CHALLENGE = 2,
  TITLE_FREE = 3,
  TITLE_REPLAY = 4,
  TITLE_OPTION = 5,
  TITLE_QUIT = 6,
};
constexpr int TITLE_ENTRY_COUNT = 7;

// The fixed-table slots of the title's pictures, loaded in this order as it enters.
std::span<const int> TitlePictureSlots();

class cTitleScene : public cScene {
 public:
  using cScene::cScene;
  ~cTitleScene() override;

  void Run() override;
  void Enter() override;
  void FadeIn() override;
  void FadeOut() override;
  void Menu();
  void NewGame();
  void Continue();

  // The title and its menu, in two halves called together at the same point of a frame: the
  // colour cycle turns (Advance), then the picture is drawn (Draw), which changes nothing of the
  // game, so it can be drawn again with the same pixels.
  void ShowFrame();
  void Advance();
  void Draw() const;
  void BuildMenuSurface();
  void RenderMenuSurface(DDSURFACEDATA* lpSD) const;
  // The free-play file request of the main window; true when a stage or replay file was opened.
  bool RequestOpenStageFile();

  int m_nEntryCount = 0;
  int m_anEntry[TITLE_ENTRY_COUNT] = {};
  int m_nSlotTop = 0;
  int m_nSlotRows = 0;

 private:
  // The slot list of a new (bNewGame) or continued game.
  void SlotList(bool bNewGame);
  void Decide(int entry);
  // What the menu's frame shows beyond the title's pictures: its place, the cursor's and the
  // menu surface.
  SceneLook MenuLook() const;

  int m_nMenuX = 192;
  int m_nMenuY = 240;
};

// Makes the title the scene manager's maker of SCENE_TITLE.
void RegisterTitleScene();

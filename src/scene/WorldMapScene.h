// The world map scene: the hub of story play, where the hero walks between stages, enters them
// and comes back after a play.
#pragma once

#include "scene/MenuCursor.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"

class cSaveData;
class cStageEntry;
class cWorldNode;
struct DDSURFACEDATA;

// The hero's facing on the map (kept in the play data's m_nMapValue1).
enum : int { MAPDIR_DOWN = 0, MAPDIR_UP = 1, MAPDIR_LEFT = 2, MAPDIR_RIGHT = 3 };

class cWorldMapScene : public cScene {
 public:
  using cScene::cScene;
  ~cWorldMapScene() override;

  void Run() override;
  void Enter() override;
  void FadeIn() override;
  void FadeOut() override;
  void Map();
  void EnterStage();

  // One step of the hero by the direction word; an undone step still turns him.
  void Move(int direction);
  // The node's first entry whose conditions hold; null for none (or no node).
  static const cStageEntry* FindAvailableEntry(const cWorldNode* node, const cSaveData& play);
  bool IsEntryPassable(const cStageEntry& entry) const;
  bool IsEntryCleared(const cStageEntry& entry) const;
  void RefreshStageInfo();
  // The life count a play of the entry starts with, and the play data set for that play.
  void PrepareStageStart();
  void BuildRankPanel();
  void DrawRankPanel(DDSURFACEDATA* lpSD);
  // The map view, the hero, the lives and (bInfo) the stage's caption, best value and ranking.
  void Draw(bool bInfo);
  void RenderCanvas(DDSURFACEDATA* lpSD);
  void DrawHero() const;
  // Node and entry at the hero's cell.
  void FindHere();
  // The cell's chip kind forbids entering it; a kind the map does not list does not.
  static bool CellBlocks(int col, int row);

  int m_nViewX = 0;
  int m_nViewY = 0;
  const cWorldNode* m_lpNode = nullptr;
  const cStageEntry* m_lpEntry = nullptr;
  int m_nHeroDir = MAPDIR_DOWN;
  MENUCURSORSTATE m_SavedCursor;
  MENUCURSORSTATE m_LastCursor{-1, -1, 0, 0};
  int m_nBest = 0;

 private:
  // The ranking buttons 3 and 4 of the map and of the question.
  void RankButtons();
  // The entry's stage file read for play; false after the error box.
  bool LoadEntryStage() const;
  // The hero on the stored previous position, the canvas drawn again.
  void StepBack();
  // Starts the play of m_lpEntry (loaded), leaving through the fade-out.
  void StartPlay();
  // The question declined: the map again, the hero off a stage he may not stand on.
  void LeaveQuestion();
  // What Draw(true) shows beyond the fixed pictures: the canvas and the ranking panel as last
  // drawn, the hero, the lives and the stage's information.
  SceneLook MapLook() const;

  int m_nCanvasViewX = 0;  // the view the canvas was last drawn for
  int m_nCanvasViewY = 0;
  bool m_bStageLoaded = false;
  int m_nHeroFrame = 0;    // 1 to kHeroCycle, advanced once a frame
  int m_nCanvasDrawn = 0;  // times the canvas and the ranking panel were drawn
  int m_nPanelDrawn = 0;
};

// The index of a cell in g_WorldMap's cell list: x clamped to the map; a negative y gives x alone.
int CellIndex(int x, int y);
// The lives a stage of the story starts with (life count at start).
int StoryStartLives(const cSaveData& play);

// Makes the world map the scene manager's maker of SCENE_WORLDMAP.
void RegisterWorldMapScene();

// The stage-play scene as the stage objects, flows and commands see it: the camera, the stage's run-time state, the creation of objects during play and the map collision.
#pragma once

#include <array>
#include <list>
#include <vector>

#include "shell/Globals.h"
#include "stage/Effect.h"
#include "stage/Mover.h"
#include "stage/ObjectLists.h"
#include "stage/Picture.h"
#include "stage/ScrollAxis.h"
#include "stage/SightMask.h"
#include "stage/Shot.h"

class cBlockData;
class cCond;
class cCharaBase;
class cCharaData;
class cChara;
class cCmdRun;
class cEdShot;
class cFlowRun;
class cItem;
class cItemData;
struct cMapBlock;

// What the flows ask of the play step through m_nStageEnd.
enum StageEnd : int { STAGEEND_NONE = 0, STAGEEND_CLEAR = 1, STAGEEND_DEAD = 2 };

// System sounds of hits and deaths.
enum : int { SE_HIT = 7, SE_HERO_DIES = 8, SE_CHARA_DIES = 9 };

// Results of the map collision: go on, or the character must die.
enum : int { COLLIDE_OK = 0, COLLIDE_DIE = 2 };

// Block attributes the collision knows; other values are not solid but take part in the choices
// where the highest attribute wins.
enum BlockAttr : int { BLOCKATTR_NONE = 0, BLOCKATTR_SOLID = 1, BLOCKATTR_DEADLY = 2 };

class cPlayScene {
 public:
  static constexpr int kGroups = 8;
  static constexpr int kActivationGroups = 60;
  static constexpr int kStageVars = 1000;

  cPlayScene() = default;
  virtual ~cPlayScene() = default;
  cPlayScene(const cPlayScene&) = delete;
  cPlayScene& operator=(const cPlayScene&) = delete;

  // Creation during play and at the stage set-up. Positions of Place* are stage cells, of
  // Summon* stage pixels. Each returns the number of objects it made.
  int PlaceChara(cObjectList<cChara>& list, int x, int y, int& idCounter, const cCharaData& definition,
                 const cItem* item);
  int PlaceItem(cObjectList<cItem>& list, int x, int y, int& idCounter, const cItemData& definition);
  // The summoned character faces dir and belongs to group; the summoner becomes its parent.
  int SummonChara(cObjectList<cChara>& list, double x, double y, int dir, int group, const cEdShot& record,
                  const cCharaData& definition, int& idCounter, cCharaBase* summoner);
  int SummonItem(cObjectList<cItem>& list, double x, double y, const cEdShot& record, const cItemData& definition,
                 int& idCounter);
  void SummonBlock(double x, double y, const cEdShot& record, const cBlockData& block);
  // True when the block put in the map cell at (column, row) overlaps an object the record
  // forbids; every overlapped object gets its block-overlap state. The cell's appear conditions
  // are checked, which may latch it.
  bool BlockOverlapsObjects(cBlockData& cell, int column, int row, const cEdShot& record);
  // Takes a character out of play: its references cleared, out of its group list, out of the
  // shots' memory of whom they hit, and out of the list.
  void RemoveChara(cChara& chara);
  // Stage music through the window thread.
  void PlayBgm(int number, int loop);
  // Takes every shown picture away with its surface.
  void ReleasePictureDisplay();

  // One condition, tested for a character (null: only the variable kinds can hold), and a list
  // joined by CondJoin (all: empty holds; any: empty fails; another mode fails).
  bool CheckCond(cCond& cond, cCharaBase* chara);
  bool CheckCondList(std::vector<cCond>& list, int mode, cCharaBase* chara);
  // The owners' conditions: an empty list holds; a list that held once sets the owner's latch,
  // which, with the owner's latch option on, holds from then on without testing. Map cells and
  // items are tested for the hero, characters for themselves, flows for their character.
  bool CheckBlockCond(cMapBlock& cell);
  virtual bool CheckCharaCond(cChara& chara);
  virtual bool CheckItemCond(cItem& item);
  virtual bool CheckFlowCond(cFlowRun& run, cCharaBase& chara);

  // Map collision: probes, the per-axis collision, the screen edges under auto-scroll and the
  // free-place test. The int results are COLLIDE_OK or COLLIDE_DIE.
  int ProbeLine(const cCharaBase& chara, int x1, int y1, int x2, int y2) const;
  int FindFootBlock(const cCharaBase& chara) const;
  int ProbeCorners(int left, int top, int right, int bottom, int probeKind) const;
  int CollideMapX(cCharaBase& chara);
  int CollideMapSides(cCharaBase& chara);
  int CollideMapLeft(cCharaBase& chara);
  int CollideMapRight(cCharaBase& chara);
  int CollideMapY(cCharaBase& chara);
  int CollideMapFloorCeiling(cCharaBase& chara);
  int CollideMapFloor(cCharaBase& chara);
  int CollideMapCeiling(cCharaBase& chara);
  void KeepInScreenX(cCharaBase& chara);
  int KeepInScreenY(cCharaBase& chara);
  int IsBlocked(const cCharaBase& chara) const;
  int TouchesBlockChara(const cCharaBase& chara, const cObjectList<cChara>& list) const;
  void ResumeGroundContact(cCharaBase& chara);

  // Who hits whom in this logic step: shots against characters, bodies against bodies, shots
  // against shots. 0 go on, 1 the stage ended, 2 the hero died.
  int ProcessHits();
  // 2 for a player-operated character (the play step ends with the hero's death), 0 for one
  // already dead, else the result of its death (non-zero: the stage ended).
  int HandleCharaDeath(cCharaBase& chara);

  cScrollAxis m_ScrollX;  // the camera
  cScrollAxis m_ScrollY;
  // The character, flow run and command run whose command is executing; valid during the call.
  cCharaBase* m_lpCurChara = nullptr;
  cFlowRun* m_lpCurFlowRun = nullptr;
  cCmdRun* m_lpCurCmdRun = nullptr;
  int m_nLogicStep = 0;  // the logic step now running in this frame, from 1
  int m_nStepCount = 0;  // logic steps since the stage started
  int m_nStageEnd = STAGEEND_NONE;
  // The hero and the characters by group (the characters' "勢力").
  std::array<CharaPtrList, kGroups> m_vecCharaByGroup;
  int m_nPlayerCount = 1;
  std::vector<int> m_vecShotHitStep;  // per logic step of a frame: shots are hit-tested in it
  int m_nTimeLeft = 0;                // seconds, 0..999
  int m_bTimeStopped = 0;
  int m_nPlayFrames = 0;
  int m_nPlayTime = 0;  // hundredths of a second, at most 599999
  int m_nRandSeed = 0;
  int m_bHpChanged = 0;
  std::vector<int> m_StageVar;         // S1..S1000
  std::vector<char> m_vecActiveFlag;   // per activation group, refreshed every logic step
  int m_nNextCharaId = 0;
  int m_nNextItemId = 0;
  int m_nNextShotId = 0;
  int m_bRemoveChara = 0;  // characters outside their view margin are removed
  int m_bRemoveBlockChara = 0;
  int m_bRemoveItem = 0;
  std::vector<int> m_vecSummonedCell;  // cells a toggling block summon changed
  int m_nFrameCount = 0;               // play frames since the stage started
  int m_bShowStatus = 0;
  int m_bInHitCheck = 0;
  int m_bItemMsgShown = 0;
  cObjectList<cShot> m_lstShot;  // the live shots
  std::array<std::vector<cShot*>, kGroups> m_vecShotByGroup;
  std::list<cEffect> m_lstEffect;  // hit sparks and "エフェクトの実行", drawn over the stage
  std::list<ShownPicture> m_lstPicture;  // "ピクチャーの表示", each with its own surface
  SightMask m_Sight;  // built when the hero's sight is limited
  // Read by the play step and every waiting command; written by the window thread.
  const std::atomic<int>& m_bAbort = g_bPlayAbort;

 private:
  int HitShotsOnCharas();
  int HitBodies();
  void HitShotsOnShots();

  // The characters of the groups a pass walks, taken before the walk: the triggers and deaths
  // inside it may take characters out of the group lists.
  std::vector<cCharaBase*> m_vecHitCharaA;
  std::vector<cCharaBase*> m_vecHitCharaB;
};

// The live play scene; null outside it.
extern cPlayScene* g_lpPlayScene;

// The appear conditions of a block for its attribute: a map cell's with its latch, through the
// live play scene; true without one.
bool CheckBlockCondInPlay(cBlockData& block);

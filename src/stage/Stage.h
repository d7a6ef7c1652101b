// The stage in play: everything in it (players, characters, items, shots, effects, pictures, map cells), the camera, the stage's run-time state, the creation and removal of objects and the map collision.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <vector>

#include "data/PlaySession.h"
#include "data/records/BlockData.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "stage/StageGroups.h"
#include "stage/StageWaits.h"
#include "stage/draw/StagePictures.h"
#include "stage/objects/Item.h"
#include "stage/objects/Mover.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "stage/objects/effects/Effect.h"
#include "stage/objects/effects/EffectState.h"
#include "stage/objects/screen/Message.h"
#include "stage/objects/screen/Picture.h"
#include "stage/shots/Shot.h"

class cCharaData;
class cCmdRun;
class cEdShot;
class cItemData;
class cStageData;
class cStageEnds;
class cStageFlows;
struct cStageStart;

// What a play frame (Step) or one of its logic steps ends in: the scene that shows the stage acts on it.
enum StepResult : int {
  STEP_GO_ON = 0,      // the next step, or the frame's picture
  STEP_ENDED = 1,      // the frame ends without a picture
  STEP_HERO_DIED = 2,  // the frame ends: the hero died and vanishes in the frames that follow
  STEP_CLEARED = 3,    // the frame ends: the stage was cleared (cStageEnds heard of it at once)
};

// System sounds of hits and deaths.
enum : int { SE_HIT = 7, SE_HERO_DIES = 8, SE_CHARA_DIES = 9 };

// Results of the map collision: go on, or the character must die.
enum : int { COLLIDE_OK = 0, COLLIDE_DIE = 2 };

// Block attributes the collision knows; other values are not solid but take part in the choices
// where the highest attribute wins.
enum BlockAttr : int { BLOCKATTR_NONE = 0, BLOCKATTR_SOLID = 1, BLOCKATTR_DEADLY = 2 };

class cStage {
 public:
  static constexpr int kGroups = 8;
  static constexpr int kActivationGroups = 60;
  static constexpr int kStageVars = 1000;

  // A stage playing `data` with its characters' flows run by `flows`, in `session`, stopped by
  // `closeDecided` (raised once a close is decided); all four outlive it. The data holds the
  // stage's settings, definitions and palette; the session the play data, the input records and
  // the palette the stage's references address.
  cStage(cStageData& data, const cStageFlows& flows, cPlaySession& session, const std::atomic<int>& closeDecided);
  virtual ~cStage();
  cStage(const cStage&) = delete;
  cStage& operator=(const cStage&) = delete;

  // The stage's world built anew from its stage data: the objects placed, the map, camera,
  // clocks and counters as a stage starts, random numbers from start's seed. False when the
  // stage's size cannot be played (the map is then empty). Start follows once the scene is
  // ready to show the stage: the stage-start triggers run.
  bool Build(const cStageStart& start);
  void Start();
  // Takes every character, item and shot out and the frame count back to 0, as a build begins.
  void ClearObjects();
  // One play frame: the frame count, the play time and the time limit, then the logic steps of
  // the frame, each followed by freeing what it removed. STEP_GO_ON: the frame's picture follows.
  StepResult Step();
  // One logic step of a frame (from 1), the objects in their fixed order; STEP_GO_ON or
  // STEP_ENDED (the frame ends). What it removed stays until CollectRemovedObjects.
  int LogicStep(int step);
  // True when the time ran out in this call; delta is added to the time left once a second.
  bool StepTimeLimit(int delta);
  // Who is present, on screen and acting in this logic step.
  void UpdateAppearance();
  // The shots' pass of a logic step: each shot's own step and moves, ending by its step, the view
  // margin or a block.
  void StepShots();
  // What the block under the hero does to him, and the item a block yields him: 0, or 1 the stage
  // is cleared, 2 the hero's HP is gone.
  int ApplyBlockEffect(cPlayer& hero);
  int ApplyBlockItem(cPlayer& hero);
  // The objects' part of a frame's picture step, in the drawing passes: what drawing changes moves
  // on (animations, effects, gauges, vanishings) and each object readied to show is marked with
  // shownFrame; bFrozen stops the animations. True when the hero's vanishing ended in a new
  // build of the stage (cStageEnds::HeroVanished): the objects not reached yet were the new
  // stage's and were only readied.
  bool AdvanceObjects(bool bFrozen, int shownFrame);
  bool AdvanceHero(bool bFrozen, int shownFrame);
  // True when the character is to be removed (its vanishing has ended).
  bool AdvanceChara(cChara& chara, bool bFrozen, int shownFrame);
  // Kills a character: 0 go on, 1 the stage ended, other values end the frame. A stage that
  // ended is cleared; a player-operated character takes the hero's death with it.
  int KillChara(cCharaBase& chara);
  // Settles the HP that a status change took to 0 outside a hit: 1 when the step must stop.
  int CheckHpAfterStatus();
  // The seed the build gave the stage's random numbers; the players it places.
  int RandSeed() const { return m_nRandSeed; }
  int PlayerCount() const { return m_nPlayerCount; }
  // The scene that shows the stage: its waits and the clear's result. Null for none.
  void ShowIn(cStageWaits* waits, cStageEnds* ends) {
    m_lpWaits = waits;
    m_lpEnds = ends;
  }

  // The stage data being played. Flows change some of its settings while the stage runs (the
  // auto-scroll), and a restart takes them back from the loaded stage.
  cStageData& Data() { return m_Data; }
  const cStageData& Data() const { return m_Data; }
  // What runs the flows of the stage's characters.
  const cStageFlows& Flows() const { return *m_lpFlows; }
  // The play the stage belongs to, and its play data (score, lives, common variables).
  cPlaySession& Session() { return m_Session; }
  const cPlaySession& Session() const { return m_Session; }
  cSaveData& PlayData() { return m_Session.m_PlayData; }
  const cSaveData& PlayData() const { return m_Session.m_PlayData; }

  // New objects of this stage at the end of their lists; a player is null (logged) when the
  // stage holds as many as it can.
  cPlayer* NewPlayer();
  cChara& NewChara();
  cItem& NewItem();
  // The hero (player 0); null before the stage set-up made it.
  cPlayer* Hero() { return m_vecPlayer.empty() ? nullptr : &m_vecPlayer[0]; }
  const cPlayer* Hero() const { return m_vecPlayer.empty() ? nullptr : &m_vecPlayer[0]; }
  // The objects in play (see their rules below, with the lists).
  cObjectList<cShot>& Shots() { return m_lstShot; }
  const cObjectList<cShot>& Shots() const { return m_lstShot; }
  cStableVector<cPlayer>& Players() { return m_vecPlayer; }
  const cStableVector<cPlayer>& Players() const { return m_vecPlayer; }
  cObjectList<cChara>& Charas() { return m_lstChara; }
  const cObjectList<cChara>& Charas() const { return m_lstChara; }
  cObjectList<cItem>& Items() { return m_lstItem; }
  const cObjectList<cItem>& Items() const { return m_lstItem; }
  std::array<CharaPtrList, kGroups>& CharasByGroup() { return m_vecCharaByGroup; }
  const std::array<CharaPtrList, kGroups>& CharasByGroup() const { return m_vecCharaByGroup; }
  std::array<ShotGroup, kGroups>& ShotsByGroup() { return m_vecShotByGroup; }
  const std::array<ShotGroup, kGroups>& ShotsByGroup() const { return m_vecShotByGroup; }
  std::list<cMessage>& Messages() { return m_lstMessage; }
  const std::list<cMessage>& Messages() const { return m_lstMessage; }
  std::list<cEffect>& Effects() { return m_lstEffect; }
  const std::list<cEffect>& Effects() const { return m_lstEffect; }
  std::list<ShownPicture>& ShownPictures() { return m_lstPicture; }
  const std::list<ShownPicture>& ShownPictures() const { return m_lstPicture; }
  // The character with that ID: the players first, then the stage's characters; null when none.
  cCharaBase* FindObjectById(int id);
  // Takes an item out of play.
  void RemoveItem(cItem& item);
  // Frees the removed characters, items and shots; at a safe point of the frame only.
  void CollectRemovedObjects();

  // The map. SetupMapBlocks resizes it to the axes' geometry, every cell empty, then copies
  // each placed block of the stage whole into its cell; false (map emptied) when the stage is
  // too large. A cell (column, row) is entry (row << the horizontal axis's shift) + column.
  bool SetupMapBlocks(const cStageData& stage);
  // Map index of a cell, or -1 for a cell outside the map: above or below it, left of it or
  // past the end of its row (the next row's cell must not stand in for it).
  int MapCellIndex(int column, int row) const;
  // The cell at a map index; null for -1 or any other index outside the map.
  cMapBlock* FindMapCell(int index);
  // The cell at a map index, or for an index outside the map a fresh empty cell (no graphic,
  // not solid, no conditions) that nothing written into it outlives the next hand-out.
  cMapBlock& GetMapCell(int index);
  cMapBlock& GetMapCell(int column, int row) { return GetMapCell(MapCellIndex(column, row)); }
  // Whether a block appears now (see cStageFlows::BlockAppears); and the attribute it shows a
  // probe of that kind, none while it does not appear.
  bool BlockAppears(cBlockData& block);
  int BlockAttr(cBlockData& block, int probeKind);
  int CellAttr(int index, int probeKind) { return BlockAttr(GetMapCell(index), probeKind); }

  // Creation during play and at the stage set-up. Positions of Place* are stage cells, of
  // Summon* stage pixels. Each returns the number of objects it made.
  int PlaceChara(int x, int y, int& idCounter, const cCharaData& definition, const cItem* item);
  int PlaceItem(int x, int y, int& idCounter, const cItemData& definition);
  // The summoned character faces dir and belongs to group; the summoner becomes its parent.
  int SummonChara(double x, double y, int dir, int group, const cEdShot& record, const cCharaData& definition,
                  int& idCounter, cCharaBase* summoner);
  int SummonItem(double x, double y, const cEdShot& record, const cItemData& definition, int& idCounter);
  void SummonBlock(double x, double y, const cEdShot& record, const cBlockData& block);
  // True when the block put in the map cell at (column, row) overlaps an object the record
  // forbids; every overlapped object gets its block-overlap state. The cell's appear conditions
  // are checked, which may latch it.
  bool BlockOverlapsObjects(cBlockData& cell, int column, int row, const cEdShot& record);
  // Takes a character out of play: its references cleared, out of its group list, out of the
  // shots' memory of whom they hit, and out of the list.
  void RemoveChara(cChara& chara);
  // A command's wait through the scene (cStageWaits::RunWait); without a scene, 0 when aborted
  // and 1 at once otherwise.
  int RunWait(int mode, int bWaitButton, int frames, int bNoLeadIn, bool bHandshake);
  // Stage music, asked of the music manager at once on the calling thread.
  void PlayBgm(int number, int loop);
  // Takes every shown picture away with its surface.
  void ReleasePictureDisplay();
  // Takes every message away with its text surface.
  void ReleaseMessageSurfaces();
  // One drawn frame of the screen effect: keeps what the frame shows of it, then, unless frozen,
  // its kind's update. An effect that ended stops running (m_sIndex 0), and the frame's draw
  // turns the virtual back buffer off after it. 1 when it ended.
  int RunScrEffect(int frozen);
  // One drawn frame of the screen colour (cScreenColor::Step).
  void StepScreenColor(int frozen) { m_Screen.m_ScreenColor.Step(frozen); }
  // No screen effect and no screen colour, as a stage starts.
  void ResetScreenEffects();

  // Map collision: probes, the per-axis collision, the screen edges under auto-scroll and the
  // free-place test. The int results are COLLIDE_OK or COLLIDE_DIE.
  int ProbeLine(const cCharaBase& chara, int x1, int y1, int x2, int y2);
  int FindFootBlock(const cCharaBase& chara);
  int ProbeCorners(int left, int top, int right, int bottom, int probeKind);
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
  int IsBlocked(const cCharaBase& chara);
  void ResumeGroundContact(cCharaBase& chara);

  // Block characters: solid, moving blocks for every other character. Only living, present
  // ones count, never one with the character's own ID.
  // Stops, lands, pushes and carries the character against the block characters it touches
  // after its moves: COLLIDE_OK, or COLLIDE_DIE when it is crushed.
  int CollideBlockCharas(cCharaBase& chara);
  // Before a rider moves: it takes on the move its block character made since it last looked.
  int CarryRider(cCharaBase& chara);
  // Puts the character outside the block characters it touches, along one axis.
  void PushByBlockCharas(cCharaBase& chara, bool vertical);
  // 1 while the ridden block character is just under the character's feet (5 pixels of slack).
  int IsOnRiddenChara(const cCharaBase& chara);
  // The first block character just under the character's feet, or null.
  cChara* FindBlockCharaUnderFeet(const cCharaBase& chara);
  // 1 when each of the four edges, now or as at the step's start, touches a block character.
  int IsEnclosedByBlockCharas(const cCharaBase& chara, const PosBlock& atStart);
  // The block characters of the stage, alive or not, present or not: gathered again whenever
  // the character list changed, so each character's contacts look only at these.
  cPointeeView<cChara> BlockCharas() {
    if (m_nBlockCharasAt != m_lstChara.Changes()) GatherBlockCharas();
    return cPointeeView<cChara>(m_vecBlockChara);
  }
  // 1 when the character touches a block character other than the one with excludedId.
  int TouchesBlockCharaExcept(const cCharaBase& chara, int excludedId);

  // Who hits whom in this logic step: shots against characters, bodies against bodies, shots
  // against shots. 0 go on, 1 the stage ended, 2 the hero died.
  int ProcessHits();
  // 2 for a player-operated character (the play step ends with the hero's death), 0 for one
  // already dead, else the result of its death (non-zero: the stage ended).
  int HandleCharaDeath(cCharaBase& chara);
  // The items the hero's pick-up box touches, in list order: each is applied to the hero (a
  // touch item once per touch), a taken item leaves play. 0, or the first non-zero result of
  // an item's command list (1 the stage is cleared, 2 the hero's HP is gone), which ends the pass.
  int PickUpItems(cPlayer& hero);
  // Applies the item of a palette reference (a block's, a shot's) to `taker`: 0 when the
  // reference names no item, else ApplyItem's result.
  int ApplyPaletteItem(int kind, int index, cPlayer& taker);

  // The stage's run-time state, in groups with their rules (StageGroups.h). The const accessors
  // are for readers; the others for the flows' commands and the scene that legitimately write.
  std::vector<cMapBlock>& MapBlocks() { return m_MapBlocks; }
  const std::vector<cMapBlock>& MapBlocks() const { return m_MapBlocks; }
  cStageCamera& Camera() { return m_Camera; }
  const cStageCamera& Camera() const { return m_Camera; }
  const cStageClock& Clock() const { return m_Clock; }
  cStageTimeLimit& TimeLimit() { return m_TimeLimit; }
  const cStageTimeLimit& TimeLimit() const { return m_TimeLimit; }
  cStageOutcome& Outcome() { return m_Outcome; }
  const cStageOutcome& Outcome() const { return m_Outcome; }
  std::vector<int>& StageVars() { return m_StageVar; }
  const std::vector<int>& StageVars() const { return m_StageVar; }
  cStageIds& Ids() { return m_Ids; }
  const cStageIds& Ids() const { return m_Ids; }
  const cStagePlan& Plan() const { return m_Plan; }
  cStepFlags& StepFlags() { return m_StepFlags; }
  const cStepFlags& StepFlags() const { return m_StepFlags; }
  cStageScreen& Screen() { return m_Screen; }
  const cStageScreen& Screen() const { return m_Screen; }
  cRandom& Random() { return m_Random; }
  const cRandom& Random() const { return m_Random; }
  cStagePictures& Pictures() { return m_Pictures; }
  const cStagePictures& Pictures() const { return m_Pictures; }
  cWaitCtrl& WaitCtrl() { return m_WaitCtrl; }
  const cWaitCtrl& WaitCtrl() const { return m_WaitCtrl; }
  // The close's request to stop: read by the play step and every waiting command.
  const std::atomic<int>& CloseDecided() const { return m_bCloseDecided; }
  // What runs the flows of the stage's characters from now on: whoever makes the stage hands
  // it in, and a test may hand in another.
  void UseFlows(const cStageFlows& flows) { m_lpFlows = &flows; }

 private:
  // Tests and benchmarks set the clock and the build's plan to run one part of a step alone.
  friend struct cStageProbe;

  std::vector<cMapBlock> m_MapBlocks;  // the live map, row after row, with its border cells
  cStageCamera m_Camera;
  cStageClock m_Clock;
  cStageOutcome m_Outcome;
  cStagePlan m_Plan;
  cStageTimeLimit m_TimeLimit;
  cRandom m_Random;             // seeded with the build's seed (RandSeed)
  std::vector<int> m_StageVar;  // S1..S1000: written by the flows, reset by the build
  cStageIds m_Ids;
  cStepFlags m_StepFlags;
  cStageScreen m_Screen;
  cStagePictures m_Pictures;  // loaded and released by the play scene
  const cStageFlows* m_lpFlows;
  // The wait a command armed.
  cWaitCtrl m_WaitCtrl;
  // Read by the play step and every waiting command; written by the window thread.
  const std::atomic<int>& m_bCloseDecided;

  void StepPlayClock();
  // The parts of a logic step, each STEP_GO_ON or STEP_ENDED.
  int StepBlockCharas();
  int StepHero();
  int StepCharas();
  void RemoveOutOfView();
  // Runs the end code of a hero check: 1 clear, 2 the hero dies, else go on (STEP_GO_ON).
  int StageEndBy(int code);
  // The two ends of a step: the hero dies (sound and death; a death that cleared the stage
  // clears it), or the stage is cleared. Both end the frame (STEP_ENDED).
  int HeroDies();
  int ClearStage();
  // What a frame that ended early reports.
  StepResult FrameEnd() const;
  void PlacePlayers(const cStageStart& start);
  void PlaceStageObjects();

  cStageData& m_Data;
  cPlaySession& m_Session;
  // The scene that shows the stage (ShowIn): it runs a command's wait and hears of the play's
  // ends. Null for a stage nobody shows (a check run), whose commands do not wait.
  cStageWaits* m_lpWaits = nullptr;
  cStageEnds* m_lpEnds = nullptr;

  // What the build settles and nothing changes until the next build: the players it places, the
  // seed of the random numbers, and whether objects leave by their view margins (each kind leaves
  // only when the stage gives its margin).
  int m_nPlayerCount = 1;
  int m_nRandSeed = 0;
  int m_bRemoveChara = 0;
  int m_bRemoveBlockChara = 0;
  int m_bRemoveItem = 0;
  // Per activation group, refreshed at the start of every logic step by who is in its range.
  std::vector<char> m_vecActiveFlag;
  // A clear was reached since the build.
  bool m_bClearedInStep = false;
  int HitShotsOnCharas();
  int HitBodies();
  void HitShotsOnShots();
  void GatherBlockCharas();

  // The characters of the groups a pass walks, taken before the walk: the triggers and deaths
  // inside it may take characters out of the group lists.
  std::vector<cCharaBase*> m_vecHitCharaA;
  std::vector<cCharaBase*> m_vecHitCharaB;

  // The objects in play. They are made by New*, Place* and Summon* and leave by Remove* (marked
  // and freed at CollectRemovedObjects), never by erasing them from a list a walk may hold; the
  // group lists hold only what the main lists hold. They come after the stage's other state, so
  // they go first as the stage ends, and shots come before the objects that shoot them: a
  // character taken apart clears its shots' references to it, so at the end the shots must
  // still be there.
  cObjectList<cShot> m_lstShot;
  cStableVector<cPlayer> m_vecPlayer;  // element 0 is the hero
  cObjectList<cChara> m_lstChara;
  // BlockCharas' gathering and the list's change count it was taken at.
  std::vector<cChara*> m_vecBlockChara;
  std::uint64_t m_nBlockCharasAt = ~std::uint64_t{0};
  cObjectList<cItem> m_lstItem;
  // The hero and the characters by group (the characters' "勢力").
  std::array<CharaPtrList, kGroups> m_vecCharaByGroup;
  // The live shots by group, in firing order. Shots leave mostly in that order, from the front,
  // which a deque does in one step each.
  std::array<ShotGroup, kGroups> m_vecShotByGroup;
  // Shown over the stage in list order; a text message owns its surface of Off_Msg.
  std::list<cMessage> m_lstMessage;
  std::list<cEffect> m_lstEffect;        // hit sparks and "エフェクトの実行", drawn over the stage
  std::list<ShownPicture> m_lstPicture;  // "ピクチャーの表示", each with its own surface
};

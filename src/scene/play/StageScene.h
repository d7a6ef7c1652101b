// The stage-play scene the scene manager runs (SCENE_PLAY): its phases from the fade-in through the captions, play, pause, continue and game over to the fade-out, the stage set-up, the play step and the stage picture. The stage itself, with everything in play, is its cStage.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/system/Cmd.h"
#include "scene/RankDraw.h"
#include "scene/Scene.h"
#include "stage/Stage.h"
#include "stage/StageEnds.h"
#include "stage/StageWaits.h"
#include "stage/draw/BlockIcon.h"

class cChara;
class cInput;
class cPlayer;
class cSaveData;

enum PlayPhase : int {
  PLAYPHASE_FADEIN = 0,
  PLAYPHASE_CAPTION = 1,
  PLAYPHASE_PLAY = 2,
  PLAYPHASE_PAUSE = 3,
  PLAYPHASE_RESULT = 4,
  PLAYPHASE_CONTINUE = 5,
  PLAYPHASE_GAMEOVER = 6,
  PLAYPHASE_FADEOUT = 7,
};

// The caption frames of each caption.
constexpr int kCaptionFrames = 79;

class cStageScene : public cScene, public cStageWaits, public cStageEnds {
 public:
  explicit cStageScene(cPlaySession& session);
  ~cStageScene() override;

  void Run() override;
  void Enter() override;
  void FadeIn() override;
  void StageCaption();
  void Play();
  void PauseMenu();
  void StageResult();
  void ContinueMenu();
  void GameOver();
  void FadeOut() override;
  cStage* Stage() override { return &m_Stage; }

  // Waits (WaitThreads.cpp): a command's wait on thWaitDraw, and the ranking page after a ranking
  // entry on thRanking, each drawn by its thread while the calling game thread blocks. Both
  // return 1 when their thread ran to its end, 0 after an abort or when no thread was made.
  int RunWait(int mode, int bWaitButton, int frames, int bNoLeadIn, bool bHandshake) override;
  int ShowRanking();
  // One frame of the wait block on the frozen stage, on thWaitDraw: 0 when the wait is over (before
  // drawing), 1 when the frame was drawn. `input` is the thread's private copy.
  int WaitTurn(std::vector<cInput>& input);
  // One frame of the ranking page on thRanking, polling the session's input: 0 when it ends, 1 when drawn.
  int RankingTurn();

  // Lives: true when one could be taken (or none is counted); false when none is left.
  static bool TakeLife(cSaveData& playData);
  void ResetForNewStage();
  // Builds the stage from the stage data it plays. bRestart: any start after the first of this stage;
  // bFresh: a start from Enter (music may go on), not a retry or continue.
  void SetupStage(bool bRestart, bool bFresh);
  // The stage built again for a new attempt, then its caption; a set-up that failed keeps the
  // phase it chose (a replay whose file is gone fades out to the title).
  void RestartStage(bool bFresh);

  // The play step's pieces.
  bool CheckPauseKey();
  // F1 saves the attempt now recorded, F2 the one before, through the window thread's file
  // dialog; true when a save was asked for (the phase does nothing else in its frame). An empty
  // recording gives the buzzer, at most once in 60 frames.
  bool CheckReplaySaveKeys();
  // A replay is played back (the title's replay entry).
  bool ReplayPlaysBack() const;
  // Player 1's input of a play frame: recorded in live play, taken from the replay in play-back;
  // false when the replay has ended and has started again.
  bool TakePlayInput();
  // The replay from its start: the play data as the attempt began, the stage built anew.
  void RestartReplay();
  // A clear inside the stage's step: the result tallied and its phase begun.
  void StageCleared() override;

  // A frame's stage picture, in two halves called together at the same point of the frame: Advance
  // moves on, in the order of the picture, all that drawing the stage changes (the background
  // scroll, animations, effects, vanishings and the hero's restart, appear conditions, marks,
  // the time warning, the colour cycle) and readies what the frame shows; Draw then draws it and
  // changes nothing, so a frame can be drawn again with the same pixels.
  struct FrameShow {
    // A frame of play; otherwise the stage of a wait or a phase, whose animations and effects
    // stand still and whose time limit does not run.
    bool bPlay;
    bool bHint;  // the start file's key hint is drawn
  };
  // A frame of play, and the frozen stage of a wait or a phase, with or without the key hint.
  static constexpr FrameShow kPlayFrame{.bPlay = true, .bHint = true};
  static constexpr FrameShow kFrozenFrame{.bPlay = false, .bHint = true};
  static constexpr FrameShow kFrozenFrameNoHint{.bPlay = false, .bHint = false};
  void ShowFrame(const FrameShow& show);
  void Advance(bool bPlay);
  void Draw(bool bPlay, bool bHint) const;
  // The hero, items, characters and shots, in eight passes by their layer when the stage asks, as
  // the stage readied them (cStage::AdvanceObjects).
  void DrawObjects() const;
  void DrawHero() const;
  void DrawChara(const cChara& chara) const;
  // The hero's vanishing ended: a life taken and the stage built again (true; a replay starts
  // again), or the continue menu or the game over.
  bool HeroVanished() override;
  // The layers of the picture that belong to the stage's data.
  void StepBackgroundScroll();
  // The back (0) or front (1) background layers; the number drawn.
  int DrawBackgrounds(DDSURFACEDATA* target, int front) const;
  // The visible map cells of block layer 0 (back) or 1 (front) whose appear conditions hold,
  // taken by the step and drawn as it took them.
  void AdvanceMapLayer(int layer);
  void DrawMapLayer(DDSURFACEDATA* target, int layer) const;
  void AdvancePictures(int front, int frozen);
  void DrawPictures(DDSURFACEDATA* target, int front) const;
  void AdvanceEffects(int frozen);
  void DrawEffects(DDSURFACEDATA* target) const;
  void AdvanceMessages(int frozen);
  void DrawMessages(DDSURFACEDATA* target) const;
  void DrawStatusBar(DDSURFACEDATA* target) const;
  // The screen effect the step readied: a kind that draws the composed picture back has the
  // stage drawn into the virtual back buffer first (RedirectForScrEffect), then transforms it
  // (DrawScrEffect); an effect that ended with this frame turns the virtual back buffer off.
  void RedirectForScrEffect() const;
  void DrawScrEffect() const;
  // The time left, and its warning sound in the last seconds while live.
  void AdvanceTimeLimit(int live);
  void DrawTimeLimit(DDSURFACEDATA* target) const;
  // The two shot sheets (slots 64 and 65) from the small shot pictures.
  static void BuildShotSheets();
  // Slot 64 or 65 lost its pixels with the display: the sheets must be built again before a shot draws.
  static bool ShotSheetsLost();

  cStage m_Stage;  // the stage in play
  int m_nSavedPhase = 0;
  int m_nSavedStep = 0;
  int m_nCaptionCount = 0;
  int m_nCaptionCount2 = 0;
  int m_bReleaseButtons = 0;
  int m_nReplayNotice = 0;  // frames until the buzzer of an empty recording may sound again
  int m_bRankEntered = 0;
  // What the stage's end found: whether the result reaches a ranking, the place it reaches in
  // each kind's table and the values it was looked up with.
  int m_bRankPending = 0;
  RankPlaces m_vecResultRank = kNoRankPlaces;
  std::array<int, RANKKIND_COUNT> m_vecResultValue{};
  std::vector<cCmd> m_vecPauseMenu;
  // The stage was built whole: no frame runs on a half-built one.
  bool m_bStageReady = false;
  // Frames whose picture was readied: the number the step gives the objects it readies, so that
  // Draw passes over those readied in an earlier frame.
  int m_nFramesShown = 0;
  // What the step readied of the map layers and the distance marks.
  std::array<std::vector<ShownBlock>, 2> m_vecShownBlock;
  int m_nShownMarkCounter = 0;

  // Whether what runs on the calling thread is to stop: a close was decided, or the thread was
  // asked to stop (the scene that runs it ends).
  bool Stopped() const;

 private:
  // The stage's end after a clear: sound, totals with their extra lives, then the places the
  // result takes in the stage's ranking tables.
  void TallyStageEnd();
  void AddStageTotals();
  // One extra life's popup over the hero, shown for its frames by the wait-drawing thread.
  void ShowExtend();
  void FindResultRanks();
  // Enters the result into the rankings once per result (the name asked for or the fixed one by
  // the options), saves them and shows the ranking page.
  void EnterRanking();
  // The stage's music as a stage starts: bFresh keeps music the stage asks to keep.
  void StartStageMusic(bool bFresh);
  // A set-up that cannot finish: the error box and run-log line with `text` and the stage file
  // (with `damage`, what is wrong with the file, when it is at fault), then the program closes.
  void FailSetup(const char* text, const std::string& damage);
  void BuildPauseMenu();
  void LeaveToTitle();
  void GiveUp();
  void DrawMenuCursor();
  // A pause that shows only the background layers.
  bool ShowsBackOnly(bool bPlay) const;
};

// Makes the play scene the scene manager's maker of SCENE_PLAY.
void RegisterPlayScene();

// The hero: the character the player's input controls and the camera follows.
#pragma once

#include <list>
#include <vector>

#include "data/flows/FlowCmd.h"
#include "shell/Input.h"
#include "stage/objects/chara/CharaBase.h"

// A hit-box display record: kind 0 map-collision body, 1 body box, 2 item box, 3 shot box;
// display mode 0 off, 1 filled, 2 outline; screen position and size; cycle counter 0..31; the
// palette entry the frame's step gave it.
struct HitFrame {
  int nKind = 0;
  int nMode = 0;
  int nPalette = 0;
  int nX = 0, nY = 0, nWidth = 0, nHeight = 0;
  int nCounter = 0;
  int nColour = 0;
};

class cPlayer : public cCharaBase {
 public:
  cPlayer() = default;
  ~cPlayer() override = default;

  void ScaleHitRect(int scale) override;
  void UpdateHitRectX() override;
  void UpdateHitRectY() override;
  // The camera follows on an axis without auto-scroll; then the clamp (scroll range flying,
  // active area walking).
  int FixPosX() override;
  int FixPosY() override;
  // Always 0: the hero is never removed by its horizontal movement.
  int MoveX() override;
  // Walking: 7 fell out of the stage (the hero dies).
  int MoveY() override;
  // 1 when the HP is gone.
  int Update(int dying) override;
  void Jump(cCmdRun& run, const JumpKeys& keys) override;
  const cInput* InputRecord() const override { return m_lpInput; }

  // "巨大化" 0 in the definition is corrected to 1 in place.
  void Setup(int id, cCharaData& definition, double placedX, double placedY);
  void GetHitBoxSize(int* offX, int* offY, int* width, int* height) const;
  void ChangeMoveMode(int mode, int scaleBoxes, int savePos, int armRestore);
  void UpdateScreenRect();
  void SavePrevBlock() { m_lpPrevLandBlock = m_lpLandBlock; }
  void SavePrevDir() { m_nPrevDir = m_nDir; }
  // 1: the pressed hero is spared (the grace after a change of "飛行" runs).
  int CheckCrushGrace();
  int IsNewItemTouch(int itemId) const;
  void EndItemTouch(int itemId);
  // The picked-up item's sprite cell rising over the hero for 30 frames, appended to the stage's
  // messages.
  void ShowItemPopup(int spriteKind, int number, int row);
  // Runs an item's command list at once on this player: the first non-zero result of a command
  // ends it and is returned, and a player whose HP is gone ends it with 2. Items that obtain
  // items stop at kMaxItemListDepth nested lists; the rest of such a chain is skipped.
  int RunCmdList(const std::vector<cFlowCmd>& cmds);
  void BuildHitFrames();
  // The hit boxes the stage shows over the hero, drawn after the hero's picture: each frame's
  // step places them on the hero and steps their colours through their palette group.
  void AdvanceHitFrames();
  void DrawHitFrames(DDSURFACEDATA* surface) const;
  // The part of the sight mask that puts its hole on the hero, over the whole screen.
  void DrawSight(DDSURFACEDATA* surface) const;

  cInput* m_lpInput = nullptr;
  int m_nJumpHold = 0;
  int m_bJumpReady = 0;
  int m_bOnActingBlock = 0;
  double m_dBlockSlowStep = 0.0;
  int m_bJumpDone = 0;
  int m_nPrevDir = 0;
  int m_bSavedPosValid = 0;
  PosBlock m_SavedPos;
  int m_bGraceRestore = 0;
  std::list<int> m_lstTouchItem;
  int m_nBlockEffect = 0;
  double m_dBlockEffectValue = 0.0;
  int m_nBlockEffectSteps = 0;
  int m_nBlockItemTimer = 0;
  HitBox m_ItemHitBox;
  std::vector<HitFrame> m_vecHitFrame;
  std::vector<cFlowCmd> m_vecPendingCmd;
  std::list<cArrange> m_lstArrange;
  static constexpr int kMaxItemListDepth = 16;
  int m_nItemListDepth = 0;  // item lists running now, one inside the other
  int m_bItemChainCut = 0;   // the depth was reached: every list of the chain ends at once

 private:
};

// The screen rectangle by the hero's rule for a hero, by the moving object's rule otherwise.
void RefreshScreenRect(cCharaBase& chara);

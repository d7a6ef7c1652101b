// One message over the stage: a text of "メッセージ", an item popup over the hero, or the invisible timer of "ゲームウエイト"; its text surface, its place and its display time.
#pragma once

#include <string>

#include "gfx/text/MessageSurfaces.h"

class cStage;

enum MessageKind : int {
  MSGKIND_TIMER = 0,   // nothing is drawn
  MSGKIND_TEXT = 1,    // a text rendered into its own surface of Off_Msg
  MSGKIND_SPRITE = 2,  // a 16 x 16 icon of a sprite cell, rising
  MSGKIND_ICON = 3,    // the 16 x 16 icon of the accessory picture, rising
};

// Popups are this many pixels square.
constexpr int kMessagePopupSize = 16;

// Position modes; a mode the list does not know places as the screen centre.
enum MessagePos : int {
  MSGPOS_SCREEN_CENTRE = 0,
  MSGPOS_SELF_ABOVE = 1,  // 1..3 follow the character that ran the command
  MSGPOS_SELF_BELOW = 2,
  MSGPOS_SELF_CENTRE = 3,
  MSGPOS_HERO_ABOVE = 4,  // 4..6 follow the hero
  MSGPOS_HERO_BELOW = 5,
  MSGPOS_HERO_CENTRE = 6,
  MSGPOS_SCREEN_TOPLEFT = 7,
  MSGPOS_SCREEN_AT_CENTRE = 8,
  MSGPOS_STAGE_TOPLEFT = 9,
  MSGPOS_STAGE_AT_CENTRE = 10,
};

// Display modes: until the advance key, until the stage ends, for a time.
enum MessageDisp : int { MSGDISP_KEY = 0, MSGDISP_STAGE = 1, MSGDISP_TIME = 2 };

// The settings of Set, in its order.
struct MessageSettings {
  int nSpriteKind = 0, nSpriteNumber = 0, nSpriteRow = 0;
  int nPosMode = MSGPOS_SCREEN_CENTRE;
  int nUnit = 0;  // of nX / nY in modes 7..10: 0 cells of 32 pixels, any other value pixels
  int nX = 0, nY = 0;
  int nOffX = 0, nOffY = 0;
  int bKeepOnScreen = 0;
  int bFixed = 0;
  int nDispMode = MSGDISP_KEY;
  int nTime = 0;  // frames, display mode 2
  int bHalt = 0;
  int nObjectId = 0;  // the character modes 1..6 follow
  int bWaiting = 0;   // the direct continuation of a key message: no opening
  int bExpand = 0;
  int bRefresh = 0;
  int nRefreshInterval = 0;  // play frames
  int bWindow = 0;
  int bHasId = 0;
  int nMessageId = 0;
};

// Messages live in their stage's m_lstMessage and draw with g_Font[1]. A text message holds its
// surface of Off_Msg from Set until the message goes, however it is taken out of the list.
class cMessage : public MessageSurfaceRef {
 public:
  // Text may be null (the popups): the texts are then left empty. A text message gets a new
  // surface (the close is requested when it cannot be made).
  cMessage(cStage& stage, int kind, const char* text, const MessageSettings& settings);

  // keepSurface: a text message renders into the surface it has, whose size the caller has
  // made sure is unchanged; otherwise it gets a new one.
  void Set(int kind, const char* text, const MessageSettings& settings, int keepSurface);
  void Reset(int kind, const char* text, const MessageSettings& settings) { Set(kind, text, settings, 1); }

  // The escapes of text expanded with this stage's variables.
  void ExpandMessageVars(std::string& text) const;
  // Makes the surface at the end of Off_Msg, or at index there; on failure the message holds
  // none, the run log has the size, and the close is requested.
  void CreateTextSurface();
  void CreateTextSurfaceAt(int index);
  // Draws m_strText into surface (nothing without one).
  void RenderText(DDSURFACEDATA* surface);

  // The frame's step: the display time counts down (in frozen frames only while it halts play),
  // a refreshed text is rendered again, the place is taken and the opening counts on. 1 when the
  // message has ended (its surface already released): the time ran out, or the followed
  // character is gone.
  int Advance(int frozen);
  // What the step readied, onto surface; nothing before a step took a place.
  void Draw(DDSURFACEDATA* surface) const;

  int m_nKind = MSGKIND_TIMER;
  std::string m_strText;    // as shown, escapes expanded
  std::string m_strSource;  // as given; a refresh expands it again
  int m_nSpriteKind = 0, m_nSpriteNumber = 0, m_nSpriteRow = 0;
  int m_bExpand = 0;
  int m_bRefresh = 0;
  int m_nRefreshInterval = 0;
  int m_bWindow = 0;
  int m_nPosMode = 0;
  int m_nUnit = 0;
  int m_nX = 0, m_nY = 0;
  int m_nOffX = 0, m_nOffY = 0;
  int m_nWidth = 0, m_nHeight = 0;
  int m_bKeepOnScreen = 0;
  int m_nDispMode = 0;
  int m_bFixed = 0;
  int m_bPosStored = 0;
  int m_nStoredX = 0, m_nStoredY = 0;
  int m_bHasId = 0;
  int m_nMessageId = 0;
  int m_nObjectId = 0;
  int m_nTime = 0;
  int m_bHalt = 0;
  int m_bOpening = 0;
  double m_dOpenCount = 0.0;
  // The place the last step took, drawn by Draw.
  int m_bShown = 0;
  int m_nShownX = 0, m_nShownY = 0;

 private:
  // The place by position mode and fixing; false when the followed character is gone.
  bool Place(int& x, int& y);
  // The refresh of an expanded text every m_nRefreshInterval play frames.
  void Refresh();

  cStage* m_lpStage;
};

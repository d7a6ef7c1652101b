// The stage's wait block and the one way a command that waits reaches the screen: the play scene runs a drawing thread while the command's thread blocks.
#pragma once

// Who arms a wait (cWaitCtrl::m_nMode).
enum WaitMode : int {
  WAITMODE_GAME = 0,     // the game-wait command
  WAITMODE_MESSAGE = 1,  // a message that waits for a key or a time
  WAITMODE_EFFECT = 2,   // an effect played to its end
  WAITMODE_PICTURE = 3,  // a picture shown for a time or until a key
  WAITMODE_EXTEND = 4,   // the score-extend display
};

// The wait block (the stage's m_WaitCtrl).
//
// Threads, without locks: the stage object and everything in it, this block, the message
// surfaces and the graphics state belong to the game thread, and to the wait's drawing thread
// (thWaitDraw) from its Create until the game thread's cThread::Wait returns; the game thread does
// nothing but wait meanwhile. The thread's start and its finished flag (read under the thread
// object's mutex) are the hand-overs that order every access on one side before the other. The
// main thread touches none of it: it only writes atomics (the close's stop g_bCloseDecided, which the
// stage reads as m_bCloseDecided and on which the drawing thread ends, and g_bAppActive), ends the
// drawing thread through cThread::Exit, and paints frames handed over through plat::PresentFrame,
// never the back buffer. Random numbers are each thread's own and the stage's generator is not
// drawn from while frozen, so a wait never shifts the game's sequence.
class cWaitCtrl {
 public:
  // Arms the block: a button wait in a message gets 10 frames of lead-in unless bNoLeadIn.
  void Set(int mode, int bWaitButton, int frames, int bNoLeadIn) {
    m_nFrames = frames;
    m_nMode = mode;
    m_bWaitButton = bWaitButton;
    m_nResult = 0;
    m_nLeadIn = bWaitButton && mode == WAITMODE_MESSAGE && !bNoLeadIn ? kLeadInFrames : 0;
  }

  static constexpr int kLeadInFrames = 10;

  int m_nMode = WAITMODE_GAME;
  int m_nLeadIn = 0;      // frames before a key can end the wait
  int m_bWaitButton = 0;  // a new press of button 1 ends the wait instead of a frame count
  int m_nFrames = 0;      // frames left for a timed wait
  int m_nResult = 0;
};

// What the stage asks of the scene that shows it, for a command that waits: the play scene
// implements it and hands it to the stage (cStage::ShowIn).
class cStageWaits {
 public:
  virtual ~cStageWaits() = default;

  // On the game thread, inside a logic step: arms the stage's wait block with
  // cWaitCtrl::Set(mode, bWaitButton, frames, bNoLeadIn), runs the drawing thread over the frozen
  // stage until the wait is over (with the start handshake when bHandshake) and returns when it
  // has ended. 1 when the wait ran to its end; 0 when the play was aborted (a close) before or
  // during it, or no thread could be made: the command then ends its step.
  virtual int RunWait(int mode, int bWaitButton, int frames, int bNoLeadIn, bool bHandshake) = 0;
};

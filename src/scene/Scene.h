// The base of every scene: its phase, its step counter and the entry on its first frame.
#pragma once

class cPlaySession;
class cStage;

class cScene {
 public:
  // A scene plays on the session the scene manager hands it when it makes it.
  explicit cScene(cPlaySession& session) : m_Session(session) {}
  virtual ~cScene() = default;
  cScene(const cScene&) = delete;
  cScene& operator=(const cScene&) = delete;

  // One frame of the scene. A derived scene runs its phase handler after EnterOnFirstRun.
  virtual void Run() { EnterOnFirstRun(); }
  // Builds the scene's state when it becomes current.
  virtual void Enter() {}
  virtual void FadeIn() {}
  virtual void FadeOut() {}
  // The stage this scene plays; null for a scene that plays none.
  virtual cStage* Stage() { return nullptr; }

  int m_nPhase = -1;  // -1: not entered yet; otherwise the running phase
  int m_nStep = 0;    // the frame or sub-step count inside a phase, each scene's own use

 protected:
  cPlaySession& m_Session;

  // With m_nPhase -1, runs Enter and sets phase 0. False while the scene's phases must not run
  // (an entry that a stop request cut short).
  bool EnterOnFirstRun();
  // A menu scene's frame start: player 1's key repeat and the latch of the buttons in
  // `latchMask`, then EnterOnFirstRun.
  bool BeginMenuFrame(int latchMask);
  // One fade-out step; once the screen is dark the back buffer is cleared, the menu cursor reset
  // and the manager switched from this scene, `self`, to the next one chosen: then true.
  bool FadeOutToNextScene(int self);

 private:
  // A phase run on a scene whose Enter stopped half way would use state that was never built.
  bool m_bEnterFailed = false;
};

// A whole game run in the test process, headless: the game folder written (the sample by
// default), start-up as the entry runs it, then frames on a fake clock with keys pressed through
// the keyboard's event path; what a user would see and hear is read back.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/ScratchDir.h"

class ScopedFakeClock;
class cAppWindowServices;

class GameRun {
 public:
  // Writes the sample game into a fresh folder, lets `prepare` change it, then starts it.
  explicit GameRun(
      const std::function<void()>& prepare = [] {}, const std::string& commandLine = "");
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  bool Started() const { return m_bStarted; }
  // Runs n frames; after each, the main window's messages (dialogs, closing) are handled and the
  // sounds the frame started are noted. A frame is one presented by the game thread or by a
  // wait's drawing thread while the game thread waits for it, or a game frame that presented
  // nothing.
  void Frames(int n);
  // Holds the key (an SDL scancode) for `frames` frames, then lets it go for one frame.
  void Tap(int scancode, int frames = 1);
  // Presses the key (an SDL scancode) down until Release, through the keyboard's event path.
  static void Hold(int scancode);
  static void Release(int scancode);
  // Runs frames until `done` holds; false after `limit` frames.
  bool RunUntil(const std::function<bool()>& done, int limit = 600);

  // Sound-table entries the game started, in the order they were noted: after each frame and
  // at each call (by number among those noted together).
  const std::vector<int>& SoundsPlayed() const {
    NoteSounds();
    return m_vecSounds;
  }
  // The back buffer's pixel as the screen shows colour values (0xRRGGBB), and all of them so,
  // row by row.
  std::uint32_t PixelAt(int x, int y) const;
  std::vector<std::uint32_t> FramePixels() const;
  // True when the main window was asked to close.
  bool CloseAsked() const { return m_bCloseAsked; }
  std::string Log() const;
  const std::vector<std::string>& Boxes() const { return m_vecBoxes; }

 private:
  void PumpMessages();
  void NoteSounds() const;
  // The frames run on a thread of their own, as on the game thread, so that a frame that waits
  // inside a command (its drawing thread presenting meanwhile) does not hold up the test. Each
  // frame's end hands over to the test thread (this one plays the main thread) and waits there
  // for the next frame's turn.
  void FrameThread();
  void HandOver();
  // Lets the frame thread run until its next frame's end.
  void RunOneFrame();
  // Ends a wait still running and the frame thread.
  void StopFrames();

  std::thread m_frameThread;
  std::mutex m_mutex;
  std::condition_variable m_cv;
  int m_nTurns = 0;              // frames the test let run and the frame thread did not begin yet
  long long m_nFramesEnded = 0;  // frames handed over
  bool m_bStopping = false;
  bool m_bFrameThreadDone = false;

  ScratchDir m_dir;
  std::unique_ptr<ScopedFakeClock> m_clock;
  std::unique_ptr<cAppWindowServices> m_services;
  std::vector<std::string> m_vecBoxes;
  mutable std::vector<int> m_vecSounds;
  mutable std::vector<int> m_vecStarts;  // each sound's starts noted so far
  bool m_bStarted = false;
  bool m_bCloseAsked = false;
};

// Closes the display and the main window, dropping their queued messages, and puts the globals a
// start-up fills back to their state before it, for the next test.
void ResetGameGlobals();

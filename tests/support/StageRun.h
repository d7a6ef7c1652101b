// A stage played in the test process, headless: the game folder written (the sample by default), the game started on a fake clock with the stage begun directly or from the title's free play, frames run with keys held through the keyboard's event path, and the play read back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/GameRun.h"

class cStage;
class cStageData;
class cSystemData;
class cStageScene;
class cPlayer;

// One stage character as the test reads it.
struct CharaView {
  int nId = 0;
  double dX = 0, dY = 0, dRight = 0, dBottom = 0;
  double dSpeedX = 0, dSpeedY = 0;
  int bDead = 0, bExist = 0, bFly = 0;
  int nHp = 0;
};

class StageRun {
 public:
  struct Options {
    std::string stageFile = "data/stg4/Stage1.stg4_912";
    bool fromTitle = false;                 // free play from the title instead of a direct start
    std::function<void()> prepare = [] {};  // changes the game folder before the start
  };

  StageRun();
  explicit StageRun(const Options& options);
  ~StageRun();
  StageRun(const StageRun&) = delete;
  StageRun& operator=(const StageRun&) = delete;

  // The game started and the play scene exists with its stage built.
  bool Started() const;
  // A command waits: the wait-drawing thread draws the frames while the game thread is held.
  bool Waiting() const;
  // The ranking page after a ranking entry: its thread draws while the game thread is held.
  bool ShowingRanking() const;
  // Runs frames until the stage is in main play; false after `limit` frames.
  bool ReachPlay(int limit = 600);
  // Runs n frames with the keys (SDL scancodes) held throughout, then lets them go.
  void Frames(int n, const std::vector<int>& held = {});
  // Holds a key until Release.
  void Hold(int scancode);
  void Release(int scancode);
  bool RunUntil(const std::function<bool()>& done, int limit = 600);

  cStageScene* Scene() const;
  // The stage the play scene plays; only while it runs.
  cStage& Stage() const;
  int Phase() const;
  cPlayer& Hero() const;
  std::vector<CharaView> Charas() const;
  const std::vector<int>& SoundsPlayed() const { return m_run->SoundsPlayed(); }
  bool CloseAsked() const { return m_run->CloseAsked(); }
  std::string Log() const { return m_run->Log(); }
  const std::vector<std::string>& Boxes() const { return m_run->Boxes(); }

  // Draws the frame of main play again as its step readied it: nothing advances.
  void DrawAgain() const;

  std::uint32_t PixelAt(int x, int y) const { return m_run->PixelAt(x, y); }
  std::vector<std::uint32_t> FramePixels() const { return m_run->FramePixels(); }
  // The screen colour of palette entry i in the running mode.
  static std::uint32_t PaletteColour(int i);
  // Writes the back buffer to a BMP file (a failing frame check keeps it for a look).
  bool SaveFrame(const std::string& path) const;

 private:
  std::unique_ptr<GameRun> m_run;
};

// For a prepare step: rewrites the run's stage file with `change` applied. The database is loaded
// first, as saving checks the characters' effect numbers against it.
void ChangeStage(const std::function<void(cStageData&)>& change);
// The same for another stage file of the run's game folder.
void ChangeStageFile(const std::string& path, const std::function<void(cStageData&)>& change);
// For a prepare step: rewrites the game's System.dat with `change` applied; false when it cannot
// be read or written.
bool ChangeSystemData(const std::function<void(cSystemData&)>& change);
// The brick step in the hero's way on the sample's first stage, taken away.
void RemoveTheStep(cStageData& stage);
// For a prepare step: a System.ini for a window in 32 bits under Direct3D (1) or DirectDraw (0).
void WriteWindowSystemIni(int direct3D);
// For a prepare step: the game left at the kit's defaults, with no System.ini setting at all (the
// start dialog then asks for the drawing mode and is answered with its start button) and the
// system data's defaults in System.dat; false when System.dat cannot be written.
bool LeaveAtKitDefaults();

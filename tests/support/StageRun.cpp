// The headless stage run of the scene tests.
#include "support/StageRun.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "gfx/pictures/BitmapWrite.h"
#include "gfx/pictures/Palette.h"
#include "platform/dialogs/Dialog.h"
#include "scene/SceneManager.h"
#include "scene/TitleScene.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "shell/WorkerThreads.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "support/TitleMenu.h"

// Runs the real game without a player at the keys until a stage is up, either straight from the
// stage file as a test play or through the title's free play entry. Tests then advance frames,
// hold keys and read the live scene through the scene manager. The free functions at the end edit
// the sample project's files and settings on disk, so a change must be made before the game loads
// the file concerned.
StageRun::StageRun() : StageRun(Options()) {}

StageRun::StageRun(const Options& options) {
  const std::string stageFile = options.stageFile;
  const bool fromTitle = options.fromTitle;
  std::function<void()> prepare = options.prepare;
  // The lambdas capture copies, so they do not depend on the caller's options staying alive.
  // `prepare` must hold a function, since calling an empty one throws.
  m_run = std::make_unique<GameRun>(
      [=] {
        prepare();
        // A direct start is the editor's test play of the stage file.
        if (!fromTitle) g_bTestPlay = 1;
        if (fromTitle)
          plat::QueueFileDialogScript([stageFile](const plat::FileDialogRequest&, std::string& path) {
            // Made absolute against the working folder at the moment the dialog is answered.
            path = std::filesystem::absolute(stageFile).string();
            return true;
          });
      },
      fromTitle ? std::string() : stageFile);
  // After a failed start there is no game to drive; Started then reports false.
  if (!m_run->Started()) return;
  // Free play, with the file dialog answering the stage file.
  if (fromTitle) ChooseTitleEntry(*m_run, TITLE_FREE);
  // A stage whose start waits inside a command (a message at the stage's start) is handed over
  // while the wait draws.
  m_run->RunUntil([this] { return (Scene() != nullptr && Scene()->m_nPhase >= 0) || Waiting(); });
}

// Key state belongs to GameRun as a whole, not to one run, so a key left held would still be down
// in the next.
StageRun::~StageRun() {
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) GameRun::Release(scancode);
}

bool StageRun::Waiting() const { return thWaitDraw.Handle() != nullptr; }

bool StageRun::ShowingRanking() const { return thRanking.Handle() != nullptr; }

bool StageRun::Started() const { return m_run->Started() && Scene() && Scene()->m_bStageReady; }

bool StageRun::ReachPlay(int limit) {
  return m_run->RunUntil([this] { return Phase() == PLAYPHASE_PLAY; }, limit);
}

// The keys are released at the end even if one was already held through Hold before the call.
void StageRun::Frames(int n, const std::vector<int>& held) {
  for (int key : held) GameRun::Hold(key);
  m_run->Frames(n);
  for (int key : held) GameRun::Release(key);
}

void StageRun::Hold(int scancode) { GameRun::Hold(scancode); }
void StageRun::Release(int scancode) { GameRun::Release(scancode); }

bool StageRun::RunUntil(const std::function<bool()>& done, int limit) { return m_run->RunUntil(done, limit); }

// Null when the play scene's slot is empty or holds another kind of scene. Phase turns that into
// -1, but Stage, Hero, Charas and DrawAgain need a scene.
cStageScene* StageRun::Scene() const { return dynamic_cast<cStageScene*>(g_SceneManager.GetScene(SCENE_PLAY)); }

int StageRun::Phase() const { return Scene() ? Scene()->m_nPhase : -1; }

cStage& StageRun::Stage() const { return Scene()->m_Stage; }

cPlayer& StageRun::Hero() const { return Stage().Players()[0]; }

// Copies the values, so a view outlives its character and can be compared with a later one. Dead
// characters are included, with their flag.
std::vector<CharaView> StageRun::Charas() const {
  std::vector<CharaView> out;
  for (const cChara& c : Stage().Charas())
    out.push_back({c.m_nId, c.m_dX, c.m_dY, c.m_dRight, c.m_dBottom, c.m_dSpeedX, c.m_dSpeedY, c.m_bDead, c.m_bExist,
                   c.m_bFly, c.m_nHp});
  return out;
}

void StageRun::DrawAgain() const { Scene()->Draw(true, true); }

// Drops the top byte: 0xFF102030 becomes 0x102030.
std::uint32_t StageRun::PaletteColour(int i) { return PalNumToRGB(static_cast<DWORD>(i)) & 0xFFFFFFu; }

bool StageRun::SaveFrame(const std::string& path) const {
  BitmapImage img;
  img.nWidth = 640;
  img.nHeight = 480;
  img.nBitCount = 24;
  // The frame must have exactly 640 x 480 = 307200 pixels to match the size given above; each gets
  // a full top byte.
  for (const std::uint32_t pixel : FramePixels()) img.vecPixel.push_back(0xFF000000u | pixel);
  std::vector<BYTE> bytes;
  if (!WriteBmp(img, 24, false, bytes)) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // False when the file could not be opened or written, as the stream keeps its failed state.
  return static_cast<bool>(out);
}

void ChangeStage(const std::function<void(cStageData&)>& change) {
  ChangeStageFile(StageRun::Options().stageFile, change);
}

// A failed load returns without a word, leaving the file untouched and `change` uncalled, so a
// test that depends on the change should check for its effect.
void ChangeStageFile(const std::string& path, const std::function<void(cStageData&)>& change) {
  if (!g_Database.LoadFiles()) return;
  cStageData stage;
  if (!stage.LoadFromFile(path.c_str())) return;
  change(stage);
  stage.SaveToFile(path.c_str());
}

// False when either the load or the save fails; `change` runs only after a good load.
bool ChangeSystemData(const std::function<void(cSystemData&)>& change) {
  cSystemData system;
  if (!system.LoadFromFile(g_PathTable[PATH_SYSTEM])) return false;
  change(system);
  return system.SaveToFile(g_PathTable[PATH_SYSTEM]) != 0;
}

void RemoveTheStep(cStageData& stage) {
  constexpr int kStepColumn = 6, kGroundRow = 13;
  // Rows count downwards, so in column 6 the block at row 12 goes and the one at row 13 stays.
  std::erase_if(stage.m_vecBlock,
                [](const cBlockData& b) { return b.m_sCellX == kStepColumn && b.m_sCellY < kGroundRow; });
}

void WriteWindowSystemIni(int direct3D) {
  // Replaces any earlier file whole; the temporary stream closes at the end of the statement, so
  // the text is on hand for a game started next.
  std::ofstream("System.ini") << "Direct3D=" << direct3D << "\nWindowMode=1\nBpp=32\nVSync=0\nShowFps=0\nExit\n";
}

bool LeaveAtKitDefaults() {
  // Opening for output empties the file, or creates it empty.
  std::ofstream("System.ini").flush();
  // Only queued here: the click happens when a dialog later opens.
  plat::QueueDialogScript([](plat::DialogDriver& d) { d.Click(1000); });
  cSystemData defaults;
  defaults.SetDefaults();
  return defaults.SaveToFile(g_PathTable[PATH_SYSTEM]);
}

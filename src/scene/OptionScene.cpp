// The options scene.
#include "scene/OptionScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/paths/ProjectPaths.h"
#include "data/system/Cmd.h"
#include "data/system/SystemData.h"
#include "data/user/OptionData.h"
#include "data/user/RankTable.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/effects/Fade.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/pictures/Palette.h"
#include "gfx/text/Font.h"
#include "platform/SjisLiteral.h"
#include "platform/window/Message.h"
#include "scene/CyclePalette.h"
#include "scene/HbtPalette.h"
#include "scene/MenuCursor.h"
#include "scene/SceneManager.h"
#include "scene/ScenePictures.h"
#include "scene/SceneSurfaces.h"
#include "scene/TitleScene.h"
#include "shell/Checked.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "shell/MainRequest.h"
#include "shell/MainWindow.h"
#include "shell/Report.h"
#include "shell/Strings.h"
#include "sound/Bgm.h"
#include "sound/PlaySe.h"
#include "sound/SoundTable.h"

namespace {

// Lets the player change the settings held in g_OptionData, with the whole list kept as one
// pre-rendered surface that each frame copies to the back buffer. Choosing a row either edits its
// value in place, opens the name dialog or leaves. Because values change directly in g_OptionData,
// the list surface must be rendered again after each change, and cancelling has to put the old
// value back. The file is written once, after the fade-out has finished.
constexpr int kOptionPictures[] = {SURFACE_ACCESSORY, SURFACE_WINDOW};
constexpr int kOptionMusicSlot = 3;
constexpr int kListW = 640, kListH = 480;
constexpr int kHeadingY = 32, kHeadingCentreX = 320, kHeadingHalfCell = 16;
constexpr int kRowY = 96, kRowPitch = 16;
constexpr int kCaptionX = 64, kValueX = 208, kRowCursorX = 48, kEditCursorX = 192;
constexpr int kMarkSize = 16, kCursorSx = 64, kRowMarkSx = 80;
constexpr int PHASE_OPTION_MENU = 1, PHASE_OPTION_FADE_OUT = 2;
constexpr int STEP_START = 0, STEP_CHOOSE = 1, STEP_EDIT = 2;

constexpr const auto& kOptionNotSaved = "オプション %s を保存できませんでした！"_sj;

// Posted rather than sent, so the caller carries on and the window handles the close later from
// its message queue.
void PostOptionClose() { plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0); }

int RowY(int row) { return kRowY + kRowPitch * row; }

void DrawAccessory(int sx, int x, int y) {
  DDBlt(&BackBuffer, x, y, kMarkSize, kMarkSize, &g_SurfaceTable[SURFACE_ACCESSORY], sx, 0, 1);
}

// The value a row shows; nothing for the back entry.
std::string ValueText(int entry) {
  std::string text;
  switch (entry) {
    case OPTION_PALETTE: IntToText(text, g_OptionData.m_nPalette, 0, 0, 0); break;
    case OPTION_BGM: text = g_OptionData.m_bBgm ? "ON" : "OFF"; break;
    case OPTION_SEVOLUME: IntToText(text, g_OptionData.m_nSeVolume, 0, 0, 0); break;
    case OPTION_RANKINGMODE: {
      // A system data file with fewer labels shows the mode without one; the game goes on.
      const std::vector<std::string>& labels = g_SystemData.m_vecRankingModeName;
      const int mode = g_OptionData.m_nRankingMode;
      if (mode >= 0 && mode < static_cast<int>(labels.size())) text = labels[static_cast<std::size_t>(mode)];
      break;
    }
    default: break;
  }
  return text;
}

}  // namespace

cOptionScene::~cOptionScene() {
  for (int slot : kOptionPictures) DDReleaseSurface(&g_SurfaceTable[slot]);
  ReleaseSceneSurfaces();
}

void cOptionScene::Run() {
  if (!BeginMenuFrame(3)) return;
  switch (m_nPhase) {
    case 0: FadeIn(); break;
    case PHASE_OPTION_MENU: Menu(); break;
    case PHASE_OPTION_FADE_OUT: FadeOut(); break;
    default: break;
  }
}

void cOptionScene::Enter() {
  g_SceneManager.RequestSceneBgm(kOptionMusicSlot);
  LoadScenePictures(kOptionPictures);
  g_MenuCursor.Reset();

  m_nEntryCount = 0;
  const std::vector<cCmd>& list = g_SystemData.m_vecOptionMenu;
  // Only the six known entries: a longer list from a damaged file has no meaning beyond them.
  const int known = std::min(static_cast<int>(list.size()), OPTION_ENTRY_COUNT);
  // Maps visible rows to entry numbers: with only entry 1 disabled the table is 0, 2, 3, 4, 5, so
  // row 1 edits the sound level.
  for (int i = 0; i < known; ++i)
    if (list[i].m_bEnable) m_anEntry[m_nEntryCount++] = i;
  // ChooseRow clamps to m_nEntryCount - 1, so the table must not be empty.
  if (m_nEntryCount == 0) m_anEntry[m_nEntryCount++] = OPTION_PALETTE;

  // Must follow the entry table, which RenderList walks to draw the rows.
  BuildList();
  m_nStep = STEP_START;
}

void cOptionScene::BuildList() {
  ReleaseSceneSurfaces();
  // On failure the window is asked to close, but frames may still run until then, which is why
  // Draw and RenderAgain check for an empty g_SceneSurfaces.
  if (!DDPushSurface(g_SceneSurfaces, g_SceneSurfaceInfo, kListW, kListH, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr)) {
    PostOptionClose();
    return;
  }
  RenderList(&g_SceneSurfaces.back());
}

void cOptionScene::RenderList(DDSURFACEDATA* lpSD) const {
  g_Font[2].DrawBox(lpSD, 1, 1, kListW - 2, kListH - 2);
  const char* heading = CheckedAt(g_SystemData.m_vecTitleMenu, TITLE_OPTION).m_strCaption.c_str();
  // Each heading character counts 32 pixels, half of it to the left of the centre: 5 characters
  // start at 320 - 16 x 5 = 240.
  g_Font[2].Draw(lpSD, kHeadingCentreX - kHeadingHalfCell * MbsCharCount(heading), kHeadingY, heading, 0);
  Font& font = g_Font[1];
  for (int row = 0; row < m_nEntryCount; ++row) {
    const int entry = m_anEntry[row];
    const int y = RowY(row);
    font.Draw(lpSD, kCaptionX, y, CheckedAt(g_SystemData.m_vecOptionMenu, entry).m_strCaption.c_str(), 0);
    if (entry == OPTION_RANKINGNAME) {
      // A name may hold any character, beyond those the glyph cache holds.
      FontCacheOff uncached(font);
      font.Draw(lpSD, kValueX, y, g_OptionData.m_strRankingName.c_str(), 0);
    } else {
      font.Draw(lpSD, kValueX, y, ValueText(entry).c_str(), 0);
    }
  }
}

void cOptionScene::RenderAgain() const {
  if (!g_SceneSurfaces.empty()) RenderList(&g_SceneSurfaces.back());
}

void cOptionScene::Advance() { CyclePalette(); }

void cOptionScene::Draw() const {
  if (g_SceneSurfaces.empty()) return;
  DDSURFACEDATA* list = &g_SceneSurfaces.back();
  // The list is a drawing resource: rendering it again after a display loss changes nothing of
  // the game.
  if (list->bLost) {
    RenderList(list);
    list->bLost = 0;
  }
  DDBlt(&BackBuffer, 0, 0, list->nWidth, list->nHeight, list, 0, 0, 0);
}

void cOptionScene::FadeIn() {
  // With 8-bit colour the list is rendered again on each fade frame; at other depths the surface
  // from BuildList is reused.
  if (nBpp == 8) RenderAgain();
  Advance();
  Draw();
  if (DDFadeIn(ScreenPal, 0, 255, 0, 0, 0, cSceneManager::m_nFadeSpeed, BasePal, false)) m_nPhase = PHASE_OPTION_MENU;
}

void cOptionScene::Menu() {
  if (m_nStep == STEP_START) {
    g_MenuCursor.Cur() = MENUCURSORSTATE{};
    m_nStep = STEP_CHOOSE;
  }
  if (m_nStep == STEP_CHOOSE)
    ChooseRow();
  else
    EditValue();
}

void cOptionScene::ChooseRow() {
  const cInput& input = m_Session.m_Input[0];
  g_MenuCursor.MoveGrid(input, kRowCursorX, kRowY, 0, kRowPitch, 1, m_nEntryCount);
  DSPlayCursorSound(input, 2, SE_CURSOR);
  // Cancel is tested first here, so it wins when both buttons are down; in EditValue button 1
  // wins.
  if (input.m_wButton & 2) {
    PlaySystemSe(SE_CANCEL);
    Leave();
    return;
  }
  if (input.m_wButton & 1) {
    PlaySystemSe(SE_DECIDE);
    Decide(m_anEntry[std::clamp(g_MenuCursor.Cur().nRow, 0, m_nEntryCount - 1)]);
    return;
  }
  Advance();
  Draw();
  DrawAccessory(kCursorSx, g_MenuCursor.Cur().x, g_MenuCursor.Cur().y);
}

void cOptionScene::Decide(int entry) {
  m_nEditEntry = entry;
  struct EditRange {
    int* value;
    int min, max;
  };
  // Indexed by entry number, so the order must follow OptionEntry from OPTION_PALETTE to
  // OPTION_RANKINGMODE. The limits are inclusive.
  const EditRange ranges[] = {
      {&g_OptionData.m_nPalette, 0, OPTION_PALETTE_COUNT - 1},
      {&g_OptionData.m_bBgm, 0, 1},
      {&g_OptionData.m_nSeVolume, 0, OPTION_SEVOLUME_MAX},
      {&g_OptionData.m_nRankingMode, 0, OPTION_RANKINGMODE_COUNT - 1},
  };
  if (entry >= OPTION_PALETTE && entry <= OPTION_RANKINGMODE) {
    const EditRange& range = ranges[entry];
    m_lpEditValue = range.value;
    m_nEditMin = range.min;
    m_nEditMax = range.max;
    m_nEditOld = *m_lpEditValue;
    // Keeps the chosen row beneath the new state: EditValue reads it through Below to place its
    // marks, and the pop on leaving the edit returns to it.
    g_MenuCursor.Push(false);
    m_nStep = STEP_EDIT;
    return;
  }
  if (entry == OPTION_RANKINGNAME) {
    // The main window runs the dialog over the options' ranking name; this frame waits for it.
    SendRequest(WMU_NAMEDIALOG, 0, 0);
    // The dialog may have changed the name, so the list is rendered anew before this frame is
    // drawn.
    RenderAgain();
    Draw();
    return;
  }
  Leave();
}

void cOptionScene::EditValue() {
  const cInput& input = m_Session.m_Input[0];
  // A reference into g_OptionData, set up by Decide, so the new value is what ApplyOption and
  // RenderList see at once.
  int& value = *m_lpEditValue;
  const int before = value;
  if (input.m_wDirection & INPUT_UP)
    ++value;
  else if (input.m_wDirection & INPUT_DOWN)
    --value;
  // Wraps at both ends: with limits 0 and 1, up from 1 gives 2 and then 0, down from 0 gives -1
  // and then 1. A value already above the maximum goes to the minimum even when no key is held.
  if (value > m_nEditMax) value = m_nEditMin;
  if (value < m_nEditMin) value = m_nEditMax;
  if (value != before) {
    ApplyOption();
    RenderAgain();
  }
  DSPlayCursorSound(input, 2, SE_CURSOR);
  if (input.m_wButton & 1) {
    PlaySystemSe(SE_DECIDE);
    g_MenuCursor.Pop(MENUCURSOR_POP_KEEP);
    m_nStep = STEP_CHOOSE;
    return;
  }
  if (input.m_wButton & 2) {
    PlaySystemSe(SE_CANCEL);
    // The edit has already taken effect, so cancelling restores the value and applies it again to
    // bring back the old palette or sound level.
    value = m_nEditOld;
    ApplyOption();
    g_MenuCursor.Pop(MENUCURSOR_POP_KEEP);
    m_nStep = STEP_CHOOSE;
    RenderAgain();
    return;
  }
  Advance();
  Draw();
  // The row keeps a mark of its own while the cursor moves to x 192, just left of the value column
  // at 208.
  if (const MENUCURSORSTATE* row = g_MenuCursor.Below()) {
    DrawAccessory(kRowMarkSx, row->x, row->y);
    DrawAccessory(kCursorSx, kEditCursorX, row->y);
  }
}

void cOptionScene::ApplyOption() const {
  switch (m_nEditEntry) {
    case OPTION_PALETTE: LoadHbtPalette(g_OptionData.m_nPalette); break;
    case OPTION_SEVOLUME: {
      const int volume = SeLevelVolume(g_OptionData.m_nSeVolume);
      // The level is pushed to each sound in the table, so the cursor sound that EditValue plays
      // afterwards already has the new volume.
      for (DSSOUNDDATA& sound : g_SoundTable) DSSetVolume(sound, 0, volume, 0);
      break;
    }
    default: break;  // the music switch and the ranking values act when they are next used
  }
}

// Shared by cancel and the back entry. Nothing is undone or written here; FadeOut does the saving.
void cOptionScene::Leave() {
  cSceneManager::m_nNextScene = SCENE_TITLE;
  m_nStep = STEP_START;
  m_nPhase = PHASE_OPTION_FADE_OUT;
}

void cOptionScene::FadeOut() {
  // Called once per frame, and it returns here until the fade has ended, so the music switch and
  // the file write below wait for that.
  if (!FadeOutToNextScene(SCENE_OPTION)) return;
  // A music manager started again must be sent the next scene's music, even when it is the same.
  if (ApplyBgmSwitch()) cSceneManager::m_nLastBgm = 0;
  // The settings stay in force for this run even when the file cannot take them; a box tells the
  // user they will be gone at the next start, as for every other save that fails.
  if (!g_OptionData.SaveToFile(g_PathTable[PATH_OPTION])) ReportError(kOptionNotSaved, g_PathTable[PATH_OPTION]);
}

void RegisterOptionScene() {
  RegisterScene(SCENE_OPTION,
                [](cPlaySession& session) { return std::unique_ptr<cScene>(std::make_unique<cOptionScene>(session)); });
}

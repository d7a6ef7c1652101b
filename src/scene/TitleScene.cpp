// The title scene.
#include "scene/TitleScene.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "data/system/Cmd.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "data/user/StorySlot.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/effects/Fade.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/pictures/Palette.h"
#include "gfx/text/Frame.h"
#include "platform/window/Message.h"
#include "scene/CyclePalette.h"
#include "scene/MenuCursor.h"
#include "scene/SceneManager.h"
#include "scene/ScenePictures.h"
#include "scene/SceneSurfaces.h"
#include "scene/StorySlotList.h"
#include "scene/play/StageStart.h"
#include "shell/Checked.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "shell/LoadingStop.h"
#include "shell/MainRequest.h"
#include "shell/MainWindow.h"
#include "shell/Strings.h"
#include "sound/PlaySe.h"

namespace {

// The title's pictures, loaded on entry in this order and released with the scene.
constexpr int kPictures[] = {SURFACE_TITLE, SURFACE_GAME_MODE, SURFACE_ACCESSORY, SURFACE_WINDOW};
// One pitch serves the cursor steps, the captions, the height of the menu surface and the bands of
// the menu picture, so these change together.
constexpr int kRowPitch = 32;
// Ten rows of 16 pixels from y 160 end at y 320; longer lists scroll.
constexpr int kSlotListX = 160, kSlotListY = 160, kSlotPitch = 16, kSlotRowsMax = 10;
constexpr int kMenuCursorSize = 32, kListCursorX = 64, kListCursorSize = 16;
// Phase 0 is the fade-in. The two slot list phases lie between the menu and the fade-out, and
// cancelling leads back from them to the menu.
constexpr int PHASE_MENU = 1, PHASE_NEW_GAME = 2, PHASE_CONTINUE = 3, PHASE_FADE_OUT = 4;

void PostClose() { plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0); }

// The play mode and whether it keeps rankings.
void SetPlayMode(cPlaySession& session, int mode) {
  session.m_nPlayMode = mode;
  // Set together with the mode, because the stage select reads rankings by this flag and not by
  // the mode alone.
  session.m_bRanking = CheckedAt(g_SystemData.m_vecRankSetting, mode).m_bRanking;
}

// sx picks the cursor image within the accessory picture: 0 for the 32-pixel one of the menu, 64
// for the 16-pixel one of the slot list. Source and target have the same size.
void DrawCursor(int sx, int size) {
  const MENUCURSORSTATE& cur = g_MenuCursor.Cur();
  DDBlt(&BackBuffer, cur.x, cur.y, size, size, &g_SurfaceTable[SURFACE_ACCESSORY], sx, 0, 1);
}

}  // namespace

// The span points at a constant with static lifetime, so the caller may keep it.
std::span<const int> TitlePictureSlots() { return kPictures; }

cTitleScene::~cTitleScene() {
  for (int slot : kPictures) DDReleaseSurface(&g_SurfaceTable[slot]);
  ReleaseSceneSurfaces();
}

// Runs one phase per frame, and nothing at all when BeginMenuFrame turns the frame down.
void cTitleScene::Run() {
  if (!BeginMenuFrame(3)) return;
  switch (m_nPhase) {
    case 0: FadeIn(); break;
    case PHASE_MENU: Menu(); break;
    case PHASE_NEW_GAME: NewGame(); break;
    case PHASE_CONTINUE: Continue(); break;
    case PHASE_FADE_OUT: FadeOut(); break;
    default: break;
  }
}

// Loads what is missing, collects the enabled entries, finds the cursor's row and builds the menu
// surface last, as its size depends on the entries and on the width of the loaded menu picture.
void cTitleScene::Enter() {
  g_SceneManager.RequestSceneBgm(0);
  // The title's first entry finds them loaded by start-up, which loaded them before its first
  // frame: loading them again would hold that frame as long once more.
  std::vector<int> missing;
  // A picture counts as missing only when both of its handles are null.
  for (int slot : kPictures)
    if (!g_SurfaceTable[slot].lpDT && !g_SurfaceTable[slot].lpDDS) missing.push_back(slot);
  LoadScenePictures(missing);
  g_MenuCursor.Reset();

  m_nEntryCount = 0;
  const std::vector<cCmd>& menu = g_SystemData.m_vecTitleMenu;
  // Only the seven known entries: a longer list from a damaged file has no meaning beyond them.
  const int known = std::min(static_cast<int>(menu.size()), TITLE_ENTRY_COUNT);
  // m_anEntry turns a row into an entry number. With entries 0, 2 and 5 enabled it holds 0, 2, 5,
  // and row 1 stands for entry 2.
  for (int i = 0; i < known; ++i)
    if (menu[i].m_bEnable) m_anEntry[m_nEntryCount++] = i;
  // The menu must have at least one row: Menu clamps the cursor to m_nEntryCount - 1, which would
  // be -1 for an empty list.
  if (m_nEntryCount == 0) m_anEntry[m_nEntryCount++] = TITLE_NEW_GAME;

  int row = m_Session.m_nTitleSel;
  // A return to the title starts on the first row. The flag is cleared as it is read, so it works
  // for one entry only.
  if (m_Session.m_bReturnToTitle) {
    row = 0;
    m_Session.m_bReturnToTitle = 0;
    g_bDirectStart = 0;
  } else {
    // The session remembers an entry number, not a row: with 0, 2, 5 shown, entry 5 becomes row 2.
    const int* shown = std::find(m_anEntry, m_anEntry + m_nEntryCount, m_Session.m_nTitleSel);
    if (shown != m_anEntry + m_nEntryCount) row = static_cast<int>(shown - m_anEntry);
  }
  g_MenuCursor.Cur().nRow = row;

  // The menu surface has a 32-pixel margin on the left for the cursor. A picture 200 wide puts the
  // surface at 288 - 100 = 188 and the picture itself at 220 to 420, centred on x 320.
  if (g_SystemData.m_bTitleMenuPicture) m_nMenuX = 288 - g_SurfaceTable[SURFACE_GAME_MODE].nWidth / 2;
  BuildMenuSurface();
  m_nStep = 0;
}

// Makes a surface just large enough for the enabled entries and renders it once; the frames then
// copy it. Without a surface the program is asked to close.
void cTitleScene::BuildMenuSurface() {
  ReleaseSceneSurfaces();
  int width = 0;
  if (g_SystemData.m_bTitleMenuPicture) {
    width = g_SurfaceTable[SURFACE_GAME_MODE].nWidth + 32;
  } else {
    int longest = 0;
    for (int i = 0; i < m_nEntryCount; ++i)
      longest =
          std::max(longest, MbsCharCount(CheckedAt(g_SystemData.m_vecTitleMenu, m_anEntry[i]).m_strCaption.c_str()));
    // The cursor margin of 32 and a border of 2 are added to the longest caption: 5 characters
    // give 160 + 34 = 194.
    width = 32 * longest + 34;
  }
  const int height = kRowPitch * m_nEntryCount + 2;
  if (!DDPushSurface(g_SceneSurfaces, g_SceneSurfaceInfo, width, height, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr)) {
    PostClose();
    return;
  }
  RenderMenuSurface(&g_SceneSurfaces.back());
}

void cTitleScene::RenderMenuSurface(DDSURFACEDATA* lpSD) const {
  if (g_SystemData.m_bTitleMenuPicture) {
    DDFillSurface(lpSD, 0);
    DDSURFACEDATA* bands = &g_SurfaceTable[SURFACE_GAME_MODE];
    // The menu picture holds one 32-pixel band per entry number, so a hidden entry leaves no gap:
    // entry 2 in row 1 is copied from y 64 to y 32.
    for (int i = 0; i < m_nEntryCount; ++i)
      DDBlt(lpSD, 32, kRowPitch * i, bands->nWidth, kRowPitch, bands, 0, kRowPitch * m_anEntry[i], 0);
    return;
  }
  // The box comes first, as the captions are drawn on top of it.
  DDDrawFrameBox(lpSD, 1, 1, lpSD->nWidth - 2, lpSD->nHeight - 2, &g_SurfaceTable[SURFACE_WINDOW], 1, 240);
  for (int i = 0; i < m_nEntryCount; ++i)
    g_Font[2].Draw(lpSD, 32, kRowPitch * i, CheckedAt(g_SystemData.m_vecTitleMenu, m_anEntry[i]).m_strCaption.c_str(),
                   0);
}

// Keeps the step that changes state apart from the drawing, so Menu can call Advance alone in a
// frame it does not redraw.
void cTitleScene::ShowFrame() {
  Advance();
  Draw();
}

void cTitleScene::Advance() {
  // The colours turn in the frames that show the menu.
  if (!g_SceneSurfaces.empty()) CyclePalette();
}

void cTitleScene::Draw() const {
  DDBlt(&BackBuffer, 0, 0, 640, 480, &g_SurfaceTable[SURFACE_TITLE], 0, 0, 0);
  // Without a menu surface the title picture is still shown.
  if (g_SceneSurfaces.empty()) return;
  DDSURFACEDATA* menu = &g_SceneSurfaces.back();
  // The menu surface is a drawing resource: rendering it again after a display loss changes
  // nothing of the game.
  if (menu->bLost) {
    RenderMenuSurface(menu);
    menu->bLost = 0;
  }
  DDBlt(&BackBuffer, m_nMenuX, m_nMenuY, menu->nWidth, menu->nHeight, menu, 0, 0, 1);
}

void cTitleScene::FadeIn() {
  // On an 8-bit display the menu is rendered anew in each frame of the fade, before it is copied.
  if (nBpp == 8 && !g_SceneSurfaces.empty()) RenderMenuSurface(&g_SceneSurfaces.back());
  ShowFrame();
  if (DDFadeIn(ScreenPal, 0, 255, 0, 0, 0, cSceneManager::m_nFadeSpeed, BasePal, false)) m_nPhase = PHASE_MENU;
}

// Moves the cursor through one column of m_nEntryCount rows. Without a decision the frame is kept
// or drawn; with one, Decide takes over and this frame draws nothing.
void cTitleScene::Menu() {
  const cInput& input = m_Session.m_Input[0];
  g_MenuCursor.MoveGrid(input, m_nMenuX, m_nMenuY, 0, kRowPitch, 1, m_nEntryCount);
  DSPlayCursorSound(input, 2, SE_CURSOR);
  if (!(input.m_wButton & 1)) {
    // Stands before the KeepFrame test so that the colours go on turning while the picture is
    // kept.
    Advance();
    // A menu nobody moves shows the same picture frame after frame: it is drawn once.
    if (g_SceneManager.KeepFrame(MenuLook())) return;
    Draw();
    DrawCursor(0, kMenuCursorSize);
    return;
  }
  // The row is clamped before it is used as an index, so it stays within the filled part of
  // m_anEntry.
  const int entry = m_anEntry[std::clamp(g_MenuCursor.Cur().nRow, 0, m_nEntryCount - 1)];
  Decide(entry);
}

// Gathers what the menu picture depends on: the places of menu and cursor, the surface and its
// loss flag. The flag belongs here because a lost surface has to reach Draw, which renders it
// again.
SceneLook cTitleScene::MenuLook() const {
  const MENUCURSORSTATE& cur = g_MenuCursor.Cur();
  const DDSURFACEDATA* menu = g_SceneSurfaces.empty() ? nullptr : &g_SceneSurfaces.back();
  return SceneLook{m_nMenuX, m_nMenuY, cur.x, cur.y, reinterpret_cast<std::intptr_t>(menu), menu && menu->bLost};
}

// Sets the play mode where the entry needs one, and the next phase. The slot lists stay within
// this scene; the other choices name the next scene before the fade-out begins.
void cTitleScene::Decide(int entry) {
  PlaySystemSe(SE_DECIDE);
  // Remembered so that the next Enter can put the cursor back on this entry.
  m_Session.m_nTitleSel = entry;
  switch (entry) {
    case TITLE_NEW_GAME:
    case TITLE_CONTINUE:
      SetPlayMode(m_Session, PLAYMODE_STORY);
      // The menu's cursor is set aside for the slot list, which pops it on cancel. Step 0 makes
      // SlotList do its set-up in its first frame.
      g_MenuCursor.Push(false);
      m_nStep = 0;
      m_nPhase = entry == TITLE_NEW_GAME ? PHASE_NEW_GAME : PHASE_CONTINUE;
      return;
    case TITLE_CHALLENGE:
      SetPlayMode(m_Session, PLAYMODE_CHALLENGE);
      // When no challenge record can be loaded, the play starts from a fresh one.
      if (!m_Session.m_PlayData.LoadChallenge()) m_Session.m_PlayData.Reset(g_SystemData.m_nStageCount);
      cSceneManager::m_nNextScene = SCENE_STAGESELECT;
      m_nPhase = PHASE_FADE_OUT;
      return;
    case TITLE_FREE:
    case TITLE_REPLAY:
      SetPlayMode(m_Session, entry == TITLE_FREE ? PLAYMODE_FREE : PLAYMODE_REPLAY);
      // The conditional binds more loosely than &&, so for a replay both the request and its
      // result must succeed. On refusal the phase stays as it is and the menu goes on.
      if (entry == TITLE_FREE ? RequestOpenStageFile() : SendRequest(WMU_OPENREPLAY, 0, 0) && g_bReqResult.load()) {
        cSceneManager::m_nNextScene = SCENE_PLAY;
        m_nPhase = PHASE_FADE_OUT;
      }
      return;
    case TITLE_OPTION:
      cSceneManager::m_nNextScene = SCENE_OPTION;
      m_nPhase = PHASE_FADE_OUT;
      return;
    default: PostClose(); return;
  }
}

// The result is read only after the request went through; otherwise it could be one left from an
// earlier request.
bool cTitleScene::RequestOpenStageFile() { return SendRequest(WMU_OPENSTAGE, 0, 0) && g_bReqResult.load(); }

void cTitleScene::NewGame() { SlotList(true); }
void cTitleScene::Continue() { SlotList(false); }

// One method serves both choices, which differ in the slots they accept: a new game wants an
// unused one, continuing a used one. Step 0 prepares the list once, and the following frames run
// from step 1.
void cTitleScene::SlotList(bool bNewGame) {
  if (m_nStep == 0) {
    // When the game offers no slot choice, a new game goes straight to the world map with no list
    // shown.
    if (bNewGame && !g_SystemData.m_bNewGameSlot) {
      NewGameStart(m_Session.m_PlayData);
      cSceneManager::m_nNextScene = SCENE_WORLDMAP;
      m_nPhase = PHASE_FADE_OUT;
      return;
    }
    // Read once on opening and not in each frame. Cancelling sets the step back to 0, so reopening
    // the list reads the headers again.
    ReadStorySlotHeaders(g_SaveSlots);
    g_MenuCursor.Cur() = MENUCURSORSTATE{};
    m_nSlotTop = 0;
    m_nStep = 1;
  }
  const cInput& input = m_Session.m_Input[0];
  const int slots = static_cast<int>(g_SaveSlots.size());
  m_nSlotRows = std::min(slots, kSlotRowsMax);
  g_MenuCursor.MoveList(input, true, m_nSlotTop, kSlotListY, kSlotPitch, kSlotListX, m_nSlotRows, slots, true);
  DSPlayCursorSound(input, 3, SE_CURSOR);

  if (input.m_wButton & 1) {
    const int slot = g_MenuCursor.Cur().nRow;
    // The range is tested before the slot is read; a row outside the list counts as unused.
    const bool used = slot >= 0 && slot < slots && g_SaveSlots[slot].m_bUsed;
    // Refuses in both wrong cases: a used slot for a new game (true == true) and an unused one for
    // continuing (false == false).
    if (used == bNewGame) {
      PlaySystemSe(SE_BUZZER);
      return;
    }
    if (bNewGame) {
      PlaySystemSe(SE_DECIDE);
      NewGameStart(m_Session.m_PlayData);
      // Slot and auto-save are set after NewGameStart, so they stand whatever that call does to
      // the record.
      m_Session.m_PlayData.m_nSaveSlot = slot;
      m_Session.m_PlayData.m_bAutoSave = 1;
    } else {
      // A slot that cannot be read costs nothing: the play data stays as it was.
      if (!m_Session.m_PlayData.LoadStorySlot(slot)) {
        PlaySystemSe(SE_BUZZER);
        return;
      }
      PlaySystemSe(SE_DECIDE);
    }
    cSceneManager::m_nNextScene = SCENE_WORLDMAP;
    m_nPhase = PHASE_FADE_OUT;
    return;
  }
  // Goes back to the menu phase without a fade and without building the menu surface again.
  if (input.m_wButton & 2) {
    PlaySystemSe(SE_CANCEL);
    g_MenuCursor.Pop(MENUCURSOR_POP_KEEP);
    m_nPhase = PHASE_MENU;
    m_nStep = 0;
    return;
  }
  // Reached only when nothing was decided or cancelled. The title picture is laid down first, so
  // the list and cursor of the last frame are covered.
  CyclePalette();
  DDBlt(&BackBuffer, 0, 0, 640, 480, &g_SurfaceTable[SURFACE_TITLE], 0, 0, 0);
  DrawSaveSlotList(g_Font[1], &BackBuffer, kSlotListX, kSlotListY, g_SaveSlots, m_nSlotTop, m_nSlotRows);
  DrawCursor(kListCursorX, kListCursorSize);
}

void cTitleScene::FadeOut() { FadeOutToNextScene(SCENE_TITLE); }

void RegisterTitleScene() {
  RegisterScene(SCENE_TITLE,
                [](cPlaySession& session) { return std::unique_ptr<cScene>(std::make_unique<cTitleScene>(session)); });
}

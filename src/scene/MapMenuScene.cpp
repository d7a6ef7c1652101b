// The world-map menu.
#include "scene/MapMenuScene.h"

#include <algorithm>
#include <memory>
#include <string>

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
#include "scene/MenuWindow.h"
#include "scene/SceneManager.h"
#include "scene/ScenePictures.h"
#include "scene/SceneSurfaces.h"
#include "scene/StorySlotList.h"
#include "shell/Checked.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "shell/Report.h"
#include "shell/Strings.h"
#include "sound/PlaySe.h"

namespace {

// Runs the world-map menu as a small state machine: each frame Run calls the handler of the
// current phase, which moves the shared cursor, reacts to buttons and either draws or changes
// phase. A chosen entry starts with m_nStep at 0 and one more state on g_MenuCursor, so that
// BackToMenu can drop that state and find the menu row again. Saving goes one level deeper, from
// the slot list to a question. The ways out set the next scene first and then enter the fade-out
// phase.
constexpr int kMapMenuPictures[] = {SURFACE_WINDOW, SURFACE_ACCESSORY};
constexpr int kMapMenuX = 264, kMapMenuY = 192, kMapMenuRowPitch = 16, kMapMenuCentreX = 320, kMapMenuTotalY = 260;
constexpr int kMapMenuSlotListX = 152, kMapMenuSlotListY = 160, kMapMenuSlotRowsMax = 10;
// The last two are columns of the accessory picture, not screen positions: the moving cursor is
// cut from x 64, the mark on a waiting slot from x 80.
constexpr int kMapMenuCursorSize = 16, kMapMenuCursorX = 64, kMapMenuSlotMarkX = 80;
constexpr int kMapMenuBgmSlot = 1;
constexpr int MAPMENU_SE_SAVED = 5;
// Phases 2 to 5 belong to the menu entries (entry + 2), so 3 and 5 are taken although they have no
// constant here.
constexpr int MAPMENU_PHASE_MENU = 1, MAPMENU_PHASE_SAVE = 2, MAPMENU_PHASE_BACK = 4, MAPMENU_PHASE_FADE_OUT = 6;
// Terms of the system data: the total-score label and the first line of each question.
constexpr int MAPMENU_TERM_TOTAL_SCORE = 4, MAPMENU_TERM_SAVE_ASK = 12, MAPMENU_TERM_AUTOSAVE_ASK = 14,
              MAPMENU_TERM_NO_SLOT = 16, MAPMENU_TERM_QUIT_ASK = 17;
constexpr int kMapMenuSaveAskY = 400, kMapMenuAutoSaveAskY = 224, kMapMenuNoSlotY = 232, kMapMenuQuitAskY = 224;

void DrawMapMenuCursor(int sx, const MENUCURSORSTATE& at) {
  DDBlt(&BackBuffer, at.x, at.y, kMapMenuCursorSize, kMapMenuCursorSize, &g_SurfaceTable[SURFACE_ACCESSORY], sx, 0, 1);
}

// A two-row question of terms first and first + 1 centred at y: the cursor moves over it.
void MoveOverMapQuestion(const cInput& input, int first, int y) {
  // Measured with the same terms and cursor column as in DrawMapQuestion, so the cursor lands in
  // the window's blank column. The pixel position stored here is what DrawMapQuestion draws at.
  g_MenuCursor.MoveGrid(input, GetMenuWindowLeft(kMapMenuCentreX, first, 2, 1), y, 0, kMapMenuRowPitch, 1, 2);
  DSPlayCursorSound(input, 2, SE_CURSOR);
}

void DrawMapQuestion(int first, int y) {
  DrawMenuWindow(g_Font[1], GetMenuWindowLeft(kMapMenuCentreX, first, 2, 1), y, first, 2, 1);
  DrawMapMenuCursor(kMapMenuCursorX, g_MenuCursor.Cur());
}

enum MapAnswer : int { MAPANSWER_NONE, MAPANSWER_YES, MAPANSWER_NO, MAPANSWER_CANCEL };

// One frame of a two-row question over the cleared screen: the cursor moves, button 1 answers
// with the row (yes on the first), button 2 cancels, each with its sound; otherwise it is drawn.
MapAnswer AskMapQuestion(const cInput& input, int first, int y) {
  MoveOverMapQuestion(input, first, y);
  // The cursor has already moved in this frame, so a press answers for the row just reached.
  // Button 1 wins when both are down, and an answering frame draws nothing.
  if (input.m_wButton & 1) {
    PlaySystemSe(SE_DECIDE);
    return g_MenuCursor.Cur().nRow == 0 ? MAPANSWER_YES : MAPANSWER_NO;
  }
  if (input.m_wButton & 2) {
    PlaySystemSe(SE_CANCEL);
    return MAPANSWER_CANCEL;
  }
  CyclePalette();
  DDFillSurface(&BackBuffer, 16);
  DrawMapQuestion(first, y);
  return MAPANSWER_NONE;
}

// Writes the play to story slot `slot` as the current slot. A failed write leaves the current
// slot as it was and is told by the buzzer and a run-log line; a saved slot by system sound 5.
bool SaveMapMenuSlot(cSaveData& play, int slot) {
  const int before = play.m_nSaveSlot;
  // Set before the write, so that the play being written already names this slot as its own.
  play.m_nSaveSlot = slot;
  if (play.SaveStorySlot(slot)) {
    PlaySystemSe(MAPMENU_SE_SAVED);
    return true;
  }
  play.m_nSaveSlot = before;
  PlaySystemSe(SE_BUZZER);
  // Slots count from 0 but are logged from 1: slot 2 appears as 3, and no current slot (-1) as 0.
  ReportPrintf("Story slot %d could not be saved; the current slot stays %d", slot + 1, before + 1);
  return false;
}

}  // namespace

cMapMenuScene::~cMapMenuScene() {
  for (int slot : kMapMenuPictures) DDReleaseSurface(&g_SurfaceTable[slot]);
}

void cMapMenuScene::Run() {
  if (!BeginMenuFrame(3)) return;
  switch (m_nPhase) {
    case 0: FadeIn(); break;
    case MAPMENU_PHASE_MENU: Menu(); break;
    case MAPMENU_PHASE_SAVE: Save(); break;
    case MAPMENU_PHASE_SAVE + MAPMENU_AUTOSAVE: AutoSave(); break;
    case MAPMENU_PHASE_BACK: BackToMap(); break;
    case MAPMENU_PHASE_SAVE + MAPMENU_TITLE: QuitToTitle(); break;
    case MAPMENU_PHASE_FADE_OUT: FadeOut(); break;
    default: break;
  }
}

// Prepares what the first fade-in frame needs. m_anEntry maps a visible row to its entry number:
// with only entries 0 and 3 enabled it holds 0, 3, so row 1 means quitting to the title.
void cMapMenuScene::Enter() {
  // The world map's music goes on.
  g_SceneManager.RequestSceneBgm(kMapMenuBgmSlot);
  LoadScenePictures(kMapMenuPictures);
  m_nEntryCount = 0;
  const std::vector<cCmd>& menu = g_SystemData.m_vecMapMenu;
  // Only the four known entries: a longer list from a damaged file means nothing beyond them.
  const int known = std::min(static_cast<int>(menu.size()), MAPMENU_ENTRY_COUNT);
  for (int i = 0; i < known; ++i)
    if (menu[static_cast<std::size_t>(i)].m_bEnable) m_anEntry[m_nEntryCount++] = i;
  // At least one row must exist, because Menu clamps the cursor to m_nEntryCount - 1 and
  // std::clamp needs an upper bound not below 0.
  if (m_nEntryCount == 0) m_anEntry[m_nEntryCount++] = MAPMENU_SAVE;
  g_MenuCursor.Reset();
  m_nStep = 0;
}

void cMapMenuScene::Draw() const {
  DDFillSurface(&BackBuffer, 16);
  int longest = 0;
  for (int i = 0; i < m_nEntryCount; ++i)
    longest = std::max(longest, MbsCharCount(CheckedAt(g_SystemData.m_vecMapMenu, m_anEntry[i]).m_strCaption.c_str()));
  // The extra character is the cursor column: a longest caption of 6 characters gives (6 + 1) x 16
  // = 112 pixels.
  DDDrawFrameBox(&BackBuffer, kMapMenuX, kMapMenuY, (longest + 1) * kMapMenuRowPitch, m_nEntryCount * kMapMenuRowPitch,
                 &g_SurfaceTable[SURFACE_WINDOW], 1, 240);
  for (int i = 0; i < m_nEntryCount; ++i)
    g_Font[1].Draw(&BackBuffer, kMapMenuX + kMapMenuRowPitch, kMapMenuY + kMapMenuRowPitch * i,
                   CheckedAt(g_SystemData.m_vecMapMenu, m_anEntry[i]).m_strCaption.c_str(), 0);
  if (g_SystemData.m_bStoryShowTotal && m_Session.m_PlayData.m_nTotalScore > 0) {
    const std::string text = CheckedAt(g_SystemData.m_vecTerm, MAPMENU_TERM_TOTAL_SCORE) +
                             std::to_string(m_Session.m_PlayData.m_nTotalScore);
    const int width = MbsCharCount(text.c_str()) * kMapMenuRowPitch;
    g_Font[1].DrawTextBox(&BackBuffer, kMapMenuCentreX - width / 2, kMapMenuTotalY, width, kMapMenuRowPitch,
                          text.c_str(), 0);
  }
}

void cMapMenuScene::FadeIn() {
  CyclePalette();
  Draw();
  // MoveGrid has not run since the reset, so the stored pixel position is still 0, 0 and the first
  // row's is given directly.
  DrawMapMenuCursor(kMapMenuCursorX, MENUCURSORSTATE{0, 0, kMapMenuX, kMapMenuY});
  if (DDFadeIn(ScreenPal, 0, 255, 0, 0, 0, cSceneManager::m_nFadeSpeed, BasePal, false)) m_nPhase = MAPMENU_PHASE_MENU;
}

void cMapMenuScene::Menu() {
  const cInput& input = m_Session.m_Input[0];
  g_MenuCursor.MoveGrid(input, kMapMenuX, kMapMenuY, 0, kMapMenuRowPitch, 1, m_nEntryCount);
  DSPlayCursorSound(input, 2, SE_CURSOR);
  if (input.m_wButton & 1) {
    PlaySystemSe(SE_DECIDE);
    // Row to entry to phase: with entries 0 and 3 shown, row 1 gives 3 + 2 = 5, which Run sends to
    // QuitToTitle.
    m_nPhase = m_anEntry[std::clamp(g_MenuCursor.Cur().nRow, 0, m_nEntryCount - 1)] + MAPMENU_PHASE_SAVE;
    // The menu row stays underneath until BackToMenu pops the new state; step 0 then makes the
    // chosen handler set itself up.
    g_MenuCursor.Push(false);
    m_nStep = 0;
    return;
  }
  if (input.m_wButton & 2) {
    PlaySystemSe(SE_CANCEL);
    m_nPhase = MAPMENU_PHASE_BACK;
    return;
  }
  CyclePalette();
  Draw();
  DrawMapMenuCursor(kMapMenuCursorX, g_MenuCursor.Cur());
}

// Expects the menu's state directly below the current one, so deeper states must be popped first,
// as SaveQuestion does.
void cMapMenuScene::BackToMenu() {
  g_MenuCursor.Pop(MENUCURSOR_POP_KEEP);
  m_nStep = 0;
  m_nPhase = MAPMENU_PHASE_MENU;
}

// Step 0 sets up the list and goes on to step 1 in the same frame; step 2 is the question over it.
// The step moves between 1 and 2 until the list is cancelled.
void cMapMenuScene::Save() {
  if (m_nStep == 0) {
    // The list opens on the current slot, or on the first without one.
    g_MenuCursor.Cur() = MENUCURSORSTATE{};
    g_MenuCursor.Cur().nRow = std::max(m_Session.m_PlayData.m_nSaveSlot, 0);
    ReadStorySlotHeaders(g_SaveSlots);
    m_nSlotRows = std::min(static_cast<int>(g_SaveSlots.size()), kMapMenuSlotRowsMax);
    // Only a starting value, which MoveList clamps in the same frame. With 20 slots, 10 rows and
    // current slot 15, top becomes 10 and the cursor stands at y 160 + 16 x 5 = 240.
    m_nSlotTop = g_MenuCursor.Cur().nRow;
    m_nStep = 1;
  }
  if (m_nStep == 1)
    SlotList();
  else
    SaveQuestion();
}

void cMapMenuScene::SlotList() {
  const cInput& input = m_Session.m_Input[0];
  const int slots = static_cast<int>(g_SaveSlots.size());
  g_MenuCursor.MoveList(input, true, m_nSlotTop, kMapMenuSlotListY, kMapMenuRowPitch, kMapMenuSlotListX, m_nSlotRows,
                        slots, true);
  DSPlayCursorSound(input, 3, SE_CURSOR);
  if (input.m_wButton & 1) {
    PlaySystemSe(SE_DECIDE);
    g_MenuCursor.Push(false);
    // The question opens on no, so pressing button 1 twice does not write a slot.
    g_MenuCursor.Cur().nRow = 1;
    m_nStep = 2;
    return;
  }
  if (input.m_wButton & 2) {
    PlaySystemSe(SE_CANCEL);
    BackToMenu();
    return;
  }
  CyclePalette();
  DDFillSurface(&BackBuffer, 16);
  DrawSaveSlotList(g_Font[1], &BackBuffer, kMapMenuSlotListX, kMapMenuSlotListY, g_SaveSlots, m_nSlotTop, m_nSlotRows);
  DrawMapMenuCursor(kMapMenuCursorX, g_MenuCursor.Cur());
}

void cMapMenuScene::SaveQuestion() {
  const cInput& input = m_Session.m_Input[0];
  MoveOverMapQuestion(input, MAPMENU_TERM_SAVE_ASK, kMapMenuSaveAskY);
  // Either button ends the question. Row 0 is yes, and the state below the question's holds the
  // slot chosen in the list; SaveMapMenuSlot plays its own sounds.
  if (input.m_wButton & 3) {
    if (!(input.m_wButton & 1))
      PlaySystemSe(SE_CANCEL);
    else if (g_MenuCursor.Cur().nRow != 0)
      PlaySystemSe(SE_DECIDE);
    else if (const MENUCURSORSTATE* slot = g_MenuCursor.Below())
      SaveMapMenuSlot(m_Session.m_PlayData, slot->nRow);
    // The slot list stays open.
    g_MenuCursor.Pop(MENUCURSOR_POP_KEEP);
    // Step 1, not 0: the set-up would throw the list's cursor back to the current slot.
    m_nStep = 1;
    return;
  }
  CyclePalette();
  DDFillSurface(&BackBuffer, 16);
  DrawSaveSlotList(g_Font[1], &BackBuffer, kMapMenuSlotListX, kMapMenuSlotListY, g_SaveSlots, m_nSlotTop, m_nSlotRows);
  // The moving cursor is now in the question, so a different mark shows which slot it is about.
  if (const MENUCURSORSTATE* slot = g_MenuCursor.Below()) DrawMapMenuCursor(kMapMenuSlotMarkX, *slot);
  DrawMapQuestion(MAPMENU_TERM_SAVE_ASK, kMapMenuSaveAskY);
}

void cMapMenuScene::AutoSave() {
  if (m_nStep == 0) {
    g_MenuCursor.Cur() = MENUCURSORSTATE{};
    // Opens on the present setting: yes (row 0) when auto-save is on, no (row 1) when it is off.
    g_MenuCursor.Cur().nRow = m_Session.m_PlayData.m_bAutoSave ? 0 : 1;
    m_nStep = m_Session.m_PlayData.m_nSaveSlot == -1 ? 2 : 1;
  }
  const cInput& input = m_Session.m_Input[0];
  if (m_nStep == 2) {
    // No slot to save to yet: only the message, which any button closes.
    if (input.m_wButton & 3) {
      PlaySystemSe(input.m_wButton & 1 ? SE_DECIDE : SE_CANCEL);
      BackToMenu();
      return;
    }
    CyclePalette();
    DDFillSurface(&BackBuffer, 16);
    // There is nothing to choose, so placement and drawing both go without the cursor column,
    // which keeps the window centred.
    DrawMenuWindow(g_Font[1], GetMenuWindowLeft(kMapMenuCentreX, MAPMENU_TERM_NO_SLOT, 1, 0), kMapMenuNoSlotY,
                   MAPMENU_TERM_NO_SLOT, 1, 0);
    return;
  }
  const MapAnswer answer = AskMapQuestion(input, MAPMENU_TERM_AUTOSAVE_ASK, kMapMenuAutoSaveAskY);
  if (answer == MAPANSWER_NONE) return;
  if (answer == MAPANSWER_YES) {
    // Saved with the switch on, so that the slot continues the way it was left; a failed write
    // leaves auto-save as it was.
    const int before = m_Session.m_PlayData.m_bAutoSave;
    m_Session.m_PlayData.m_bAutoSave = 1;
    // The current slot is passed again, so m_nSaveSlot ends up the same whether or not the write
    // succeeds.
    if (!SaveMapMenuSlot(m_Session.m_PlayData, m_Session.m_PlayData.m_nSaveSlot))
      m_Session.m_PlayData.m_bAutoSave = before;
  } else if (answer == MAPANSWER_NO) {
    m_Session.m_PlayData.m_bAutoSave = 0;
  }
  BackToMenu();
}

void cMapMenuScene::BackToMap() {
  m_nStep = 0;
  cSceneManager::m_nNextScene = SCENE_WORLDMAP;
  m_nPhase = MAPMENU_PHASE_FADE_OUT;
}

void cMapMenuScene::QuitToTitle() {
  if (m_nStep == 0) {
    g_MenuCursor.Cur() = MENUCURSORSTATE{};
    // Starts on no, so that quitting takes a cursor move first.
    g_MenuCursor.Cur().nRow = 1;
    m_nStep = 1;
  }
  const cInput& input = m_Session.m_Input[0];
  const MapAnswer answer = AskMapQuestion(input, MAPMENU_TERM_QUIT_ASK, kMapMenuQuitAskY);
  if (answer == MAPANSWER_YES) {
    // The game is left as it was last saved.
    cSceneManager::m_nNextScene = SCENE_TITLE;
    m_nPhase = MAPMENU_PHASE_FADE_OUT;
  } else if (answer != MAPANSWER_NONE) {
    BackToMenu();
  }
}

// Where the fade leads was already set in cSceneManager::m_nNextScene by BackToMap or QuitToTitle.
void cMapMenuScene::FadeOut() { FadeOutToNextScene(SCENE_MAPMENU); }

void RegisterMapMenuScene() {
  RegisterScene(SCENE_MAPMENU, [](cPlaySession& session) {
    return std::unique_ptr<cScene>(std::make_unique<cMapMenuScene>(session));
  });
}

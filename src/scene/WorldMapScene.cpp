// The world map scene: walking, the stage under the hero, entering a stage and the way back.
#include "scene/WorldMapScene.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "data/PlaySession.h"
#include "data/records/WorldMapData.h"
#include "data/stage/StageData.h"
#include "data/stage/StageLoad.h"
#include "data/system/SystemData.h"
#include "data/user/RankSet.h"
#include "data/user/SaveData.h"
#include "data/user/StageRanking.h"
#include "flow/code/StatusOps.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/effects/Fade.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/pictures/Palette.h"
#include "gfx/text/GameFonts.h"
#include "platform/SjisLiteral.h"
#include "platform/window/Message.h"
#include "scene/MenuWindow.h"
#include "scene/RankDraw.h"
#include "scene/SceneManager.h"
#include "scene/ScenePictures.h"
#include "scene/SceneSurfaces.h"
#include "scene/WorldMapLayout.h"
#include "scene/play/StageStart.h"
#include "shell/Checked.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "shell/LoadingStop.h"
#include "shell/MainWindow.h"
#include "shell/Paths.h"
#include "shell/Report.h"
#include "shell/Saturated.h"
#include "shell/ui/MesBox.h"
#include "sound/PlaySe.h"

namespace {

// Values of m_nPhase after the initial 0, which Run treats as the fade-in. The fade-in leads to
// the map, or through StartPlay straight to the fade-out; the map leads to the question or the
// fade-out; the question leads back to the map or to the fade-out.
constexpr int MAPPHASE_MAP = 1, MAPPHASE_ENTER_STAGE = 2, MAPPHASE_FADE_OUT = 3;
constexpr int kMapQuestionX = 304, kMapQuestionY = 260, kMapQuestionPitch = 16;
// First of two terms in a row: row 0 of the question enters the stage, row 1 declines.
constexpr int TERM_MAP_ENTER_FIRST = 10;  // "ステージに挑む", "やっぱりやめる"
constexpr int SE_MAP_TO_MENU = 4, SE_MAP_RANKING = 6;

// The close goes through the message queue, so Enter still runs to its end without a panel
// surface. That is why the panel's users test g_SceneSurfaces for empty first.
void PostMapClose() { plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0); }

bool MapStoryRanks() { return CheckedAt(g_SystemData.m_vecRankSetting, PLAYMODE_STORY).m_bRanking != 0; }

// A flag of the play's 1000 progress flags; a number outside them is unset.
bool MapProgressFlag(const cSaveData& play, int id) {
  // Number 0 is an ordinary flag here; FindAvailableEntry treats a needed flag of 0 as no
  // condition before it asks.
  return id >= 0 && static_cast<std::size_t>(id) < play.m_MapProgress.size() &&
         play.m_MapProgress[static_cast<std::size_t>(id)] != 0;
}

// A common variable; a number outside them reads as unset (0).
int MapCommonVar(const cSaveData& play, int n) {
  return n > 0 && static_cast<std::size_t>(n) < play.m_CommonVar.size() ? play.m_CommonVar[static_cast<std::size_t>(n)]
                                                                        : 0;
}

// nCol and nRow hold the map cell, while the pixel place is fixed: the view scrolls under a hero
// who stays at its cell (9, 7).
MENUCURSORSTATE MapHeroState(int col, int row) { return MENUCURSORSTATE{col, row, kHeroX, kHeroY}; }

// Reads the top cursor state, so it must run while that state is the hero's: before the question
// pushes its own, or after that one is popped.
void StoreHeroMapPosition(cSaveData& play) {
  play.m_nMapX = g_MenuCursor.Cur().nCol;
  play.m_nMapY = g_MenuCursor.Cur().nRow;
}

}  // namespace

// A row takes 2^m_nPitchShift cells, which may be more than the map's width. With a shift of 5 on
// a large enough map, cell (3, 2) gives 3 + (2 << 5) = 67. A y past the bottom is taken as the
// last row.
int CellIndex(int x, int y) {
  x = std::clamp(x, 0, std::max(g_WorldMap.m_nWidth - 1, 0));
  if (y < 0) return x;
  y = std::clamp(y, 0, std::max(g_WorldMap.m_nHeight - 1, 0));
  return x + (y << g_WorldMap.m_nPitchShift);
}

// The unlimited setting wins over kept lives, and kept lives win over the initial count. With
// lives kept, a play data count of 2 starts the stage with 3; the stored count itself is not
// changed here.
int StoryStartLives(const cSaveData& play) {
  if (CheckedAt(g_SystemData.m_vecUnlimitedLives, PLAYMODE_STORY)) return SAVE_UNLIMITED_LIVES;
  if (g_SystemData.m_bStoryKeepLives) return SaturatedAdd(play.m_nLives, 1);
  return CheckedAt(g_SystemData.m_vecInitialLives, PLAYMODE_STORY);
}

// The pictures and the panel live in global tables, not in members, so they have to be released by
// hand.
cWorldMapScene::~cWorldMapScene() {
  for (int slot : kMapPictures) DDReleaseSurface(&g_SurfaceTable[slot]);
  ReleaseSceneSurfaces();
}

void cWorldMapScene::Run() {
  // A frame refused here also leaves the hero's walk counter where it is.
  if (!BeginMenuFrame(15)) return;
  // Runs 1 to 80 and back to 1; the drawing shows the second picture from 41 on.
  m_nHeroFrame = m_nHeroFrame % kHeroCycle + 1;
  switch (m_nPhase) {
    case 0: FadeIn(); break;
    case MAPPHASE_MAP: Map(); break;
    case MAPPHASE_ENTER_STAGE: EnterStage(); break;
    case MAPPHASE_FADE_OUT: FadeOut(); break;
    default: break;
  }
}

void cWorldMapScene::Enter() {
  g_SceneManager.RequestSceneBgm(1);
  // The map names its own background picture; an empty name keeps the kit's usual file.
  const std::string& back = g_WorldMap.m_strText2;
  if (!back.empty()) {
    char* file = g_SurfaceInfoTable[SURFACE_MAP_BACK].szFile;
    const std::size_t size = sizeof g_SurfaceInfoTable[SURFACE_MAP_BACK].szFile;
    std::memset(file, 0, size);
    // At most size - 1 bytes are copied into the zeroed buffer, so a name that is too long is cut
    // and still ends in a zero. The name has to be in place before LoadScenePictures runs.
    std::memcpy(file, back.data(), std::min(back.size(), size - 1));
  }
  LoadScenePictures(kMapPictures);
  g_MenuCursor.Reset();
  // Must come before FindHere, because an entry's availability depends on the total score.
  m_Session.m_PlayData.RecalcTotalScore();

  // A slot saved on an older, larger map may stand outside this one.
  const int col = std::clamp(m_Session.m_PlayData.m_nMapX, 0, std::max(g_WorldMap.m_nWidth - 1, 0));
  // The inner max keeps the upper bound at 0 for a map without rows; std::clamp is undefined when
  // the upper bound lies below the lower one.
  const int row = std::clamp(m_Session.m_PlayData.m_nMapY, 0, std::max(g_WorldMap.m_nHeight - 1, 0));
  g_MenuCursor.Cur() = MapHeroState(col, row);
  // May be negative: a hero in column 0 gives -9, and RenderCanvas skips the cells left of the
  // map, so the background shows there.
  m_nViewX = col - kHeroCol;
  m_nViewY = row - kHeroRow;
  m_nHeroDir = m_Session.m_PlayData.m_nMapValue1 >= MAPDIR_DOWN && m_Session.m_PlayData.m_nMapValue1 <= MAPDIR_RIGHT
                   ? m_Session.m_PlayData.m_nMapValue1
                   : MAPDIR_DOWN;
  FindHere();
  // LeaveQuestion compares this with the hero's cell to tell whether he has stepped since the map
  // opened.
  m_SavedCursor = g_MenuCursor.Cur();
  // Comes before RefreshStageInfo, which may draw the ranking into this surface.
  BuildRankPanel();
  if (m_lpEntry && m_lpEntry->m_nKind == STAGEENTRY_STAGE) {
    RefreshStageInfo();
    // Marks this cell's information as read, so the first frame of Map does not load the ranking
    // again.
    m_LastCursor = g_MenuCursor.Cur();
  }
  // The save is the last operand, so it is attempted only with auto-save on and on the way back
  // from a play.
  if (m_Session.m_PlayData.m_bAutoSave && cSceneManager::m_nPrevScene == SCENE_PLAY &&
      !m_Session.m_PlayData.SaveStorySlot(m_Session.m_PlayData.m_nSaveSlot)) {
    // The play goes on; the slot keeps its last save and the player hears that this one failed.
    ReportPrintf("Auto-save to story slot %d failed", SaturatedAdd(m_Session.m_PlayData.m_nSaveSlot, 1));
    PlaySystemSe(SE_BUZZER);
  }
  RenderCanvas(&g_SurfaceTable[SURFACE_MAP_CANVAS]);
  m_nStep = 0;
}

// The first node at the cell wins. Both pointers point into g_WorldMap's lists, so they hold only
// while those lists are not changed.
void cWorldMapScene::FindHere() {
  const MENUCURSORSTATE& cur = g_MenuCursor.Cur();
  m_lpNode = nullptr;
  for (const cWorldNode& node : g_WorldMap.m_vecNode)
    if (node.m_nX == cur.nCol && node.m_nY == cur.nRow) {
      m_lpNode = &node;
      break;
    }
  m_lpEntry = FindAvailableEntry(m_lpNode, m_Session.m_PlayData);
}

// The order of the entries matters, since the first one that passes is taken. A flag or variable
// number of 0 sets no condition. A needed score of 5000 rejects a total of 4999 and accepts 5000.
const cStageEntry* cWorldMapScene::FindAvailableEntry(const cWorldNode* node, const cSaveData& play) {
  if (!node) return nullptr;
  for (const cStageEntry& entry : node->m_vecEntry) {
    if (entry.m_nNeedFlag != 0 && !MapProgressFlag(play, entry.m_nNeedFlag)) continue;
    if (entry.m_nCondVar != 0 &&
        !CompareByKind(MapCommonVar(play, entry.m_nCondVar), entry.m_nCondValue, entry.m_nCondCompare))
      continue;
    if (play.m_nTotalScore < entry.m_nNeedTotalScore) continue;
    return &entry;
  }
  return nullptr;
}

bool cWorldMapScene::IsEntryCleared(const cStageEntry& entry) const {
  return MapProgressFlag(m_Session.m_PlayData, entry.m_nClearFlag);
}

// Decides whether the hero may stand on the stage without playing it. Map asks its question
// unprompted on an entry that is not passable, and LeaveQuestion moves him off it.
bool cWorldMapScene::IsEntryPassable(const cStageEntry& entry) const {
  return entry.m_nClearSwitch != 0 || IsEntryCleared(entry);
}

// CellIndex clamps its arguments, so a place outside the map answers for a cell on its edge.
bool cWorldMapScene::CellBlocks(int col, int row) {
  const int index = CellIndex(col, row);
  if (index < 0 || static_cast<std::size_t>(index) >= g_WorldMap.m_vecCell.size()) return false;
  const int kind = g_WorldMap.m_vecCell[static_cast<std::size_t>(index)];
  return kind >= 0 && static_cast<std::size_t>(kind) < g_WorldMap.m_vecChip.size() &&
         g_WorldMap.m_vecChip[static_cast<std::size_t>(kind)].m_bImpassable != 0;
}

// Called on each map frame, also without a direction; then it just puts the cursor back at the
// hero's fixed pixel place.
void cWorldMapScene::Move(int direction) {
  MENUCURSORSTATE& cur = g_MenuCursor.Cur();
  if (direction & (INPUT_LEFT | INPUT_RIGHT | INPUT_UP | INPUT_DOWN)) {
    // The cell before the step goes into the play data, so that StepBack can still find it after
    // the scene has been left and made again.
    m_Session.m_PlayData.m_nMapValue3 = cur.nCol;
    m_Session.m_PlayData.m_nMapValue4 = cur.nRow;
    m_SavedCursor = cur;
    int dx = 0, dy = 0;
    // One axis per step, tested left, right, up, down: left and up together move the hero left.
    if (direction & INPUT_LEFT) {
      m_nHeroDir = MAPDIR_LEFT;
      dx = -1;
    } else if (direction & INPUT_RIGHT) {
      m_nHeroDir = MAPDIR_RIGHT;
      dx = 1;
    } else if (direction & INPUT_UP) {
      m_nHeroDir = MAPDIR_UP;
      dy = -1;
    } else {
      m_nHeroDir = MAPDIR_DOWN;
      dy = 1;
    }
    cur.nCol = std::clamp(cur.nCol + dx, 0, std::max(g_WorldMap.m_nWidth - 1, 0));
    cur.nRow = std::clamp(cur.nRow + dy, 0, std::max(g_WorldMap.m_nHeight - 1, 0));
    FindHere();
    // An available entry overrides the chip below it: a stage on an impassable chip can be
    // entered, and a wall entry blocks a passable one.
    const bool blocked = m_lpEntry ? m_lpEntry->m_nKind == STAGEENTRY_WALL : CellBlocks(cur.nCol, cur.nRow);
    if (blocked) {
      // The step is undone and the node looked up again, so m_lpNode and m_lpEntry match the
      // restored cell. The new facing stays in m_nHeroDir but is not stored in the play data.
      cur = m_SavedCursor;
      FindHere();
    } else {
      m_nViewX = cur.nCol - kHeroCol;
      m_nViewY = cur.nRow - kHeroRow;
      m_Session.m_PlayData.m_nMapValue1 = m_nHeroDir;
      // A step against the map's edge is clamped to the same cell, so the view stays and the
      // canvas need not be drawn again.
      if (m_nViewX != m_nCanvasViewX || m_nViewY != m_nCanvasViewY) RenderCanvas(&g_SurfaceTable[SURFACE_MAP_CANVAS]);
    }
  }
  cur.x = kHeroX;
  cur.y = kHeroY;
}

void cWorldMapScene::Map() {
  cInput& input = m_Session.m_Input[0];
  Move(input.m_wDirection);
  DSPlayCursorSound(input, 3, SE_CURSOR);
  // Move looks the cell up only when it gets a direction, so this covers the other frames.
  FindHere();
  if (m_lpEntry && m_lpEntry->m_nKind == STAGEENTRY_STAGE) {
    const MENUCURSORSTATE& cur = g_MenuCursor.Cur();
    // m_LastCursor changes on stage cells alone. Walking off a stage and back onto it loads
    // nothing again; another stage does.
    if (cur.nCol != m_LastCursor.nCol || cur.nRow != m_LastCursor.nRow) {
      RefreshStageInfo();
      m_LastCursor = cur;
    }
    // A stage that is not passable asks at once. On a passable one button 1 asks, except when it
    // is cleared and its m_nValue5 is 0.
    const bool ask = !IsEntryPassable(*m_lpEntry) ||
                     ((input.m_wButton & 1) && !(IsEntryCleared(*m_lpEntry) && m_lpEntry->m_nValue5 == 0));
    if (ask) {
      StoreHeroMapPosition(m_Session.m_PlayData);
      // The question moves a cursor state of its own, and the hero's cell waits below it on the
      // stack. The position is stored first, while the hero's state is still on top.
      g_MenuCursor.Push(false);
      m_nStep = 0;
      m_nPhase = MAPPHASE_ENTER_STAGE;
      return;
    }
    RankButtons();
  }
  if (input.m_wButton & 2) {
    PlaySystemSe(SE_MAP_TO_MENU);
    StoreHeroMapPosition(m_Session.m_PlayData);
    m_nStep = 0;
    cSceneManager::m_nNextScene = SCENE_MAPMENU;
    m_nPhase = MAPPHASE_FADE_OUT;
    return;
  }
  // A map nobody walks on shows the same picture until the hero's walk turns its page.
  if (g_SceneManager.KeepFrame(MapLook())) return;
  Draw(true);
}

// Whatever Draw(true) shows that can change must be part of this, or KeepFrame could leave the old
// picture standing. The pointers serve as identities and are not followed from here.
SceneLook cWorldMapScene::MapLook() const {
  const DDSURFACEDATA* panel = g_SceneSurfaces.empty() ? nullptr : &g_SceneSurfaces.back();
  // One bit per condition, so no two combinations give the same number: lives shown (1) with the
  // ranking open (2) gives 3. The lost marks are included so that a lost surface leads to a new
  // drawing.
  const int flags = (g_SystemData.m_bMapShowLives ? 1 : 0) | (m_Session.m_PlayData.m_nMenuValue ? 2 : 0) |
                    (g_SurfaceTable[SURFACE_MAP_CANVAS].bLost ? 4 : 0) | (panel && panel->bLost ? 8 : 0) |
                    (g_SystemData.m_bStoryShowScore ? 16 : 0) | (MapStoryRanks() ? 32 : 0);
  // Facing and walk picture share one number: left (2) with the second picture gives 2 * 2 + 1 =
  // 5.
  return SceneLook{m_nCanvasDrawn,
                   m_nPanelDrawn,
                   m_nHeroDir * 2 + (m_nHeroFrame > kHeroCycle / 2 ? 1 : 0),
                   m_Session.m_PlayData.m_nLives,
                   reinterpret_cast<std::intptr_t>(m_lpEntry),
                   m_nBest,
                   flags,
                   reinterpret_cast<std::intptr_t>(panel)};
}

// Button 3 shows or hides the ranking, button 4 steps to the next kind. Redrawing the panel raises
// m_nPanelDrawn, by which MapLook notices the change.
void cWorldMapScene::RankButtons() {
  const cInput& input = m_Session.m_Input[0];
  DDSURFACEDATA* panel = g_SceneSurfaces.empty() ? nullptr : &g_SceneSurfaces.back();
  if (input.m_wButton & 4) {
    if (MapStoryRanks()) {
      PlaySystemSe(SE_MAP_RANKING);
      m_Session.m_PlayData.m_nMenuValue = m_Session.m_PlayData.m_nMenuValue ? 0 : 1;
    } else {
      // With story rankings switched off, a panel left open in the play data is closed.
      m_Session.m_PlayData.m_nMenuValue = 0;
    }
    if (panel) DrawRankPanel(panel);
  }
  if ((input.m_wButton & 8) && MapStoryRanks()) {
    if (g_SystemData.GetRankKindCount(PLAYMODE_STORY) >= 2) {
      PlaySystemSe(SE_MAP_RANKING);
      m_Session.m_PlayData.StepRankKind(PLAYMODE_STORY, 1);
    }
    if (panel) DrawRankPanel(panel);
  }
}

void cWorldMapScene::RefreshStageInfo() {
  if (!m_lpEntry) return;
  const cStageEntry& entry = *m_lpEntry;
  // Sets the stage key and path that the score lookup and the ranking load below read from the
  // play data.
  m_Session.m_PlayData.SetStageName(entry.m_strStagePath, entry.m_bNumbered, entry.m_nNumberA, entry.m_nNumberB);
  m_nBest = m_Session.m_PlayData.GetStageScore(m_Session.m_PlayData.m_strStageKey);
  // Without ranking in this session the caption and the best score are enough, so no ranking is
  // loaded.
  if (!m_Session.m_bRanking) return;
  LoadStageRanking(g_RankSet, m_Session.m_nPlayMode, m_Session.m_PlayData.m_strStagePath, entry.m_bNumbered,
                   entry.m_nNumberA, entry.m_nNumberB);
  m_Session.m_PlayData.StepRankKind(m_Session.m_nPlayMode, 0);
  if (!g_SceneSurfaces.empty()) DrawRankPanel(&g_SceneSurfaces.back());
}

void cWorldMapScene::BuildRankPanel() {
  // Emptying the list first leaves the panel as its one surface, which the rest of the scene finds
  // with back().
  ReleaseSceneSurfaces();
  if (!DDPushSurface(g_SceneSurfaces, g_SceneSurfaceInfo, kPanelW, kPanelH, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr)) {
    PostMapClose();
    return;
  }
  DrawRankPanel(&g_SceneSurfaces.back());
}

void cWorldMapScene::DrawRankPanel(DDSURFACEDATA* lpSD) {
  ++m_nPanelDrawn;
  DrawStageRanking(g_RankSet, lpSD, 0, 0, m_Session.m_PlayData.m_nRankKind, -1, m_Session.m_nPlayMode);
}

// Needs m_lpEntry set. The stage goes into the session, where PrepareStageStart reads its path.
bool cWorldMapScene::LoadEntryStage() const {
  const std::string& file = m_lpEntry->m_strStagePath;
  if (LoadStageForPlay(m_Session, file.c_str(), 1, &m_Session.m_StageDataLoaded, &m_Session.m_HeroCharaData))
    return true;
  // A read a close stopped is no unreadable file: no box holds the close up.
  if (!LoadingStopped()) ErrorBoxF(kStageFileUnreadable, file.c_str());
  return false;
}

// Needs m_lpNode and m_lpEntry from FindHere and a stage already loaded by LoadEntryStage.
void cWorldMapScene::PrepareStageStart() {
  const cStageEntry& entry = *m_lpEntry;
  const cWorldNode& node = *m_lpNode;
  // The entry is stored as two list positions, not as pointers: the third entry of the first node
  // becomes 0 and 2.
  m_Session.m_PlayData.m_StageEntry = StageEntryRef{static_cast<int>(m_lpNode - g_WorldMap.m_vecNode.data()),
                                                    static_cast<int>(m_lpEntry - node.m_vecEntry.data())};
  // A copy, so making the path relative leaves the loaded stage's own path as it is.
  std::string path = m_Session.m_StageData.m_strFilePath;
  MakeRelativePathStr(path);
  m_Session.m_PlayData.SetStageName(path, entry.m_bNumbered, entry.m_nNumberA, entry.m_nNumberB);
  m_Session.m_PlayData.m_nStageValue = entry.m_nClearFlag;
  m_Session.m_PlayData.m_nStageNo = 1;
  m_Session.m_PlayData.m_nLives2 = StoryStartLives(m_Session.m_PlayData);
}

void cWorldMapScene::StartPlay() {
  PrepareStageStart();
  m_nStep = 0;
  cSceneManager::m_nNextScene = SCENE_PLAY;
  m_nPhase = MAPPHASE_FADE_OUT;
}

// Returns the hero to the cell stored by Move. It is clamped because the stored numbers may come
// from the play data of a larger map. FindHere and the canvas follow, since both depend on the
// cell.
void cWorldMapScene::StepBack() {
  MENUCURSORSTATE& cur = g_MenuCursor.Cur();
  cur = MapHeroState(std::clamp(m_Session.m_PlayData.m_nMapValue3, 0, std::max(g_WorldMap.m_nWidth - 1, 0)),
                     std::clamp(m_Session.m_PlayData.m_nMapValue4, 0, std::max(g_WorldMap.m_nHeight - 1, 0)));
  m_SavedCursor = cur;
  StoreHeroMapPosition(m_Session.m_PlayData);
  FindHere();
  m_nViewX = cur.nCol - kHeroCol;
  m_nViewY = cur.nRow - kHeroRow;
  RenderCanvas(&g_SurfaceTable[SURFACE_MAP_CANVAS]);
}

void cWorldMapScene::FadeIn() {
  // At 8 bits a pixel the panel is drawn again on each frame of the fade.
  if (nBpp == 8 && !g_SceneSurfaces.empty()) DrawRankPanel(&g_SceneSurfaces.back());
  // Read before the mark is cleared below. During a retreat the stage's information stays hidden,
  // as the hero may be about to leave the cell.
  const bool retreat = m_Session.m_PlayData.m_nMapValue2 != 0;
  Draw(!retreat);
  // Runs once a frame until the fade is done; the steps below happen a single time, at its end.
  if (!DDFadeIn(ScreenPal, 0, 255, 0, 0, 0, cSceneManager::m_nFadeSpeed, BasePal, false)) return;
  m_nPhase = MAPPHASE_MAP;
  // The mark has done its work once the map is shown, wherever the hero stands.
  m_Session.m_PlayData.m_nMapValue2 = 0;
  if (!m_lpEntry || m_lpEntry->m_nKind != STAGEENTRY_STAGE) return;
  if (retreat) {
    // Coming back from a retreat, the hero leaves an uncleared stage even if it is passable.
    if (!IsEntryCleared(*m_lpEntry)) StepBack();
    return;
  }
  // What remains is a hero on a stage he may not just stand on, not coming from the map menu: that
  // play starts at once, without the question. After the map menu, Map asks instead.
  if (cSceneManager::m_nPrevScene == SCENE_MAPMENU || IsEntryCleared(*m_lpEntry) || IsEntryPassable(*m_lpEntry)) return;
  if (!LoadEntryStage()) {
    // The player stays on the map, off the stage that cannot be read, so it is not asked for at once.
    StepBack();
    return;
  }
  // The previous cell stays the one the hero came from: a retreat from this play must lead off
  // the stage, or its question would come back at every refusal.
  StartPlay();
}

void cWorldMapScene::EnterStage() {
  cInput& input = m_Session.m_Input[0];
  if (m_nStep == 0) {
    PlaySystemSe(SE_DECIDE);
    // Loaded before the player answers. If that fails the question still appears, but agreeing
    // then acts like declining.
    m_bStageLoaded = LoadEntryStage();
    // The cursor starts on the declining row, so a hasty press of the button does not start the
    // play.
    g_MenuCursor.Cur().nRow = 1;
    m_nStep = 1;
  }
  // Takes the same term, count and column arguments as DrawMenuWindow below, so the cursor lines
  // up with the window's text.
  const int x = GetMenuWindowLeft(kMapQuestionX, TERM_MAP_ENTER_FIRST, 2, 1);
  g_MenuCursor.MoveGrid(input, x, kMapQuestionY, 0, kMapQuestionPitch, 1, 2);
  DSPlayCursorSound(input, 2, SE_CURSOR);
  if (input.m_wButton & 1) {
    PlaySystemSe(SE_DECIDE);
    if (g_MenuCursor.Cur().nRow == 0 && m_bStageLoaded) {
      g_MenuCursor.Pop(MENUCURSOR_POP_KEEP);
      // A turn against a wall is not stored by Move, so the facing is stored here to be the same
      // when the map opens again.
      m_Session.m_PlayData.m_nMapValue1 = m_nHeroDir;
      StartPlay();
      return;
    }
    LeaveQuestion();
    return;
  }
  if (input.m_wButton & 2) {
    PlaySystemSe(SE_CANCEL);
    LeaveQuestion();
    return;
  }
  // Reached only while the question stays open; a frame that answers it has already returned
  // without drawing.
  RankButtons();
  Draw(true);
  DrawMenuWindow(g_Font[1], x, kMapQuestionY, TERM_MAP_ENTER_FIRST, 2, 1);
  const MENUCURSORSTATE& cur = g_MenuCursor.Cur();
  DDBlt(&BackBuffer, cur.x, cur.y, 16, 16, &g_SurfaceTable[SURFACE_ACCESSORY], 64, 0, 1);
}

void cWorldMapScene::LeaveQuestion() {
  // The question's own cursor state goes in every case: left on the stack, each refusal would
  // leave one more behind.
  g_MenuCursor.Pop(MENUCURSOR_POP_KEEP);
  // On a passable stage the hero stays where he is.
  if (!IsEntryPassable(*m_lpEntry)) {
    MENUCURSORSTATE& cur = g_MenuCursor.Cur();
    // After the pop this is the hero's cell again. A step from (5, 4) to (6, 4) left (5, 4) in
    // m_SavedCursor, and he goes back there.
    if (m_SavedCursor.nCol != cur.nCol || m_SavedCursor.nRow != cur.nRow) {
      cur = m_SavedCursor;
      StoreHeroMapPosition(m_Session.m_PlayData);
      FindHere();
      m_nViewX = cur.nCol - kHeroCol;
      m_nViewY = cur.nRow - kHeroRow;
      RenderCanvas(&g_SurfaceTable[SURFACE_MAP_CANVAS]);
    } else {
      // Standing on the stage since the map opened: the cell he came from is the stored one.
      StepBack();
    }
  }
  m_nStep = 0;
  m_nPhase = MAPPHASE_MAP;
}

// Runs once a frame with the map still drawn beneath the fade. m_nNextScene must be set before
// this phase begins, as Map and StartPlay do.
void cWorldMapScene::FadeOut() {
  Draw(true);
  FadeOutToNextScene(SCENE_WORLDMAP);
}

void RegisterWorldMapScene() {
  // The function keeps no state: each call makes a new scene on the session it is given and hands
  // over its ownership.
  RegisterScene(SCENE_WORLDMAP, [](cPlaySession& session) {
    return std::unique_ptr<cScene>(std::make_unique<cWorldMapScene>(session));
  });
}

// The stage set-up's object steps and the play step's order for a loaded stage; steps whose code does not exist yet are left out.
#include "support/StageObjects.h"

#include <climits>

#include "data/Database.h"
#include "data/PaletteData.h"
#include "data/ProjectPaths.h"
#include "data/StageData.h"
#include "data/StageLoad.h"
#include "data/WorldMapData.h"
#include "platform/Path.h"
#include "shell/Input.h"
#include "shell/KeyConfig.h"
#include "stage/Chara.h"
#include "stage/DatabaseTables.h"
#include "stage/Item.h"
#include "stage/MapBlocks.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "support/SampleGame.h"

namespace {

// Loads one stage of the sample game into the global project data, builds its objects in a scene
// of its own and steps them without the play scene. LoadSampleStage comes first, then SetupStage,
// then Frame as often as wanted, since Frame needs the hero that SetupStage makes. Each frame
// reads the input once and runs the stage's logic steps, which move the characters, land them on
// the map and add their return codes to m_vecCodes. The stage data, input and database are
// globals, so two of these objects cannot be used side by side.
constexpr int kActiveFlags = 60;

// Stage pixel of a stage cell's centre.
double CellCentre(int cell) { return (cell + cScrollAxis::kBorderCells) * 32 + 16; }

}  // namespace

// The objects go before the globals they were built from, and the globals return to their defaults
// so that the next test does not start with this stage's data.
StageObjects::~StageObjects() {
  m_Scene.m_lstItem.Clear();
  m_Scene.m_lstChara.Clear();
  m_Scene.m_vecPlayer.Clear();
  m_Scene.m_MapBlocks.clear();
  g_StageData = cStageData();
  g_StageDataLoaded = cStageData();
  g_HeroCharaData = cCharaData();
  g_WorldMap = cWorldMapData();
  g_CommonPalette = cPaletteData();
  g_Database = cDatabase();
}

// Writes the reason through `why` on each failure, so `why` must not be null.
bool StageObjects::LoadSampleStage(int index, std::string* why) {
  auto fail = [why](const char* text) {
    *why = text;
    return false;
  };
  if (!WriteSampleGame()) return fail("make-sample failed");
  // The files have only just been written, so path lookups remembered from before must not be
  // used.
  plat::InvalidatePathCache();
  if (g_Database.LoadFiles() != 1) return fail("the database does not load");
  PrepareDatabaseTables();
  if (g_CommonPalette.LoadFromFile(g_PathTable[PATH_COMMONPALETTE]) != 1) return fail("the common palette does not load");
  if (g_WorldMap.LoadFromFile(g_PathTable[PATH_WORLDMAP]) != 1) return fail("the world map does not load");
  int n = 0;
  for (const cWorldNode& node : g_WorldMap.m_vecNode)
    for (const cStageEntry& entry : node.m_vecEntry) {
      // Only entries of the stage kind are counted, across all nodes and from 0. With the entries
      // stage, other, stage, index 1 picks the third: the first raises n to 1 and the second
      // leaves it alone.
      if (entry.m_nKind != STAGEENTRY_STAGE || n++ != index) continue;
      if (LoadStageForPlay(entry.m_strStagePath.c_str(), 1, &g_StageDataLoaded, &g_HeroCharaData) != 1)
        return fail("the stage does not load");
      return true;
    }
  return fail("the world map has no such stage");
}

// Valid only after SetupStage: before that the player list is empty and has no element 0.
cPlayer& StageObjects::Hero() { return m_Scene.m_vecPlayer[0]; }

void StageObjects::SetupStage() {
  m_Scene.m_lstChara.Clear();
  m_Scene.m_lstItem.Clear();
  // Ids start again at 0 with each set-up, but m_nFrame and m_vecCodes carry on.
  m_nNextCharaId = m_nNextItemId = 0;
  g_StageData.SetHitLevel(g_StageData.m_nHitLevel);
  SetupScrollAxes(m_Scene.m_ScrollX, m_Scene.m_ScrollY, g_StageData);
  m_Scene.SetupMapBlocks(g_StageData);

  // The hero at its placed cell; a start position left by a stage clear is not kept yet.
  m_Scene.m_vecPlayer.Clear();
  cPlayer& hero = *m_Scene.NewPlayer();
  // The index is used unchecked, so the stage must have a hero placed.
  const cCharaData& placed = g_StageData.m_vecChara[static_cast<std::size_t>(g_StageData.FindHeroIndex())];
  cCharaData& def = g_StageData.m_vecChara[static_cast<std::size_t>(g_StageData.FindHeroIndex())];
  hero.Setup(0, def, CellCentre(placed.m_sCellX), CellCentre(placed.m_sCellY));
  // Setup was given the cell's centre; the position now becomes the cell's edge plus the
  // character's own offsets. Border cells aside, cell 3 has its edge at 96 and its centre at 112.
  // This follows Setup because it reads the hero's direction and cell rectangle.
  hero.m_dX = (placed.m_sCellX + cScrollAxis::kBorderCells) * 32 + hero.m_rcCellBase.left + def.GetPlaceOffsetX(0, hero.m_nDir);
  hero.m_dY = (placed.m_sCellY + cScrollAxis::kBorderCells) * 32 + hero.m_rcCellBase.top + def.GetPlaceOffsetY(0, hero.m_nDir);
  hero.FixPosX();
  hero.FixPosY();
  hero.m_Anime.Change(hero.m_bFly ? 2 : 0, 1);
  // The camera centres on the corrected position, and the screen rectangle is worked out after the
  // camera has moved.
  m_Scene.m_ScrollX.CentreOn(hero.m_dX, hero.m_nWidth);
  m_Scene.m_ScrollY.CentreOn(hero.m_dY, hero.m_nHeight);
  hero.UpdateScreenRect();

  // Computer-operated characters, each with the placed item it carries; the clone copies of a
  // multiple placement are not built yet (one character per placement).
  std::vector<bool> itemUsed(g_StageData.m_vecItem.size(), false);
  for (cCharaData& chara : g_StageData.m_vecChara) {
    if (chara.m_cOperatedBy == 0) continue;
    cItem carried;
    const cItem* item = nullptr;
    // The place value is an index into the stage's items; a negative one, or one past the end,
    // means that nothing is carried. A carried item is marked as used so that the item loop below
    // does not place it a second time.
    if (chara.m_nPlaceValue >= 0 && static_cast<std::size_t>(chara.m_nPlaceValue) < itemUsed.size()) {
      const std::size_t i = static_cast<std::size_t>(chara.m_nPlaceValue);
      carried.Setup(m_nNextItemId + 1, g_StageData.m_vecItem[i], 1);
      item = &carried;
      itemUsed[i] = true;
    }
    cChara& c = m_Scene.NewChara();
    c.Setup(m_nNextCharaId, chara, item, CellCentre(chara.m_sCellX), CellCentre(chara.m_sCellY), 0);
    c.PlaceAtBlock(chara.m_sCellX, chara.m_sCellY);
    // Both edges and the remembered placement move by the same amount, which keeps the size: with
    // dx 4, a character from 96 to 128 goes to 100 to 132.
    const double dx = chara.GetPlaceOffsetX(0, c.m_nDir), dy = chara.GetPlaceOffsetY(0, c.m_nDir);
    c.m_dX += dx;
    c.m_dRight += dx;
    c.m_dY += dy;
    c.m_dBottom += dy;
    c.m_dPlacedX += dx;
    c.m_dPlacedY += dy;
    // A character outside the stage is dropped before the id counter moves on, so the next one
    // takes its id and the ids have no gaps.
    if (!c.IsInsideStage(1)) {
      m_Scene.RemoveChara(c);
      continue;
    }
    c.FixPosX();
    c.FixPosY();
    c.UpdateScreenRect();
    ++m_nNextCharaId;
  }
  for (std::size_t i = 0; i < g_StageData.m_vecItem.size(); ++i) {
    if (itemUsed[i]) continue;
    cItem& item = m_Scene.NewItem();
    item.Setup(m_nNextItemId, g_StageData.m_vecItem[i], 0);
    item.PlaceAtBlock(g_StageData.m_vecItem[i].m_sCellX, g_StageData.m_vecItem[i].m_sCellY);
    if (!item.IsInsideStage(1)) {
      m_Scene.RemoveItem(item);
      continue;
    }
    item.ClampStageX(2);
    item.ClampStageY(2);
    item.UpdateScreenRect();
    ++m_nNextItemId;
  }
  m_Scene.CollectRemovedObjects();
  m_vecActiveFlag.assign(kActiveFlags, 0);
  m_Scene.m_nLogicStep = 0;
  // Keys pressed before the stage began must not count as input in its first frame.
  for (cInput& input : g_Input) {
    input.ClearHistory();
    input.ResetTransitions();
  }
  // References are set last, when all the objects exist and the dropped ones have been collected.
  hero.InitRefs(nullptr);
  for (cChara& c : m_Scene.m_lstChara) c.InitRefs(nullptr);
}

void StageObjects::Frame() {
  ++m_nFrame;
  cInput& input = g_Input[0];
  if (g_KeyConfig.nMode != 0)
    input.PollInputConfig(1, 60);
  else
    input.PollInputFixed(0, 3, 60);
  input.PushInputHistory();
  input.RecordTransitions();
  for (cCharaBase* c : {static_cast<cCharaBase*>(&Hero())}) c->m_bFixScreenX = c->m_bFixScreenY = 0;
  for (cChara& c : m_Scene.m_lstChara) c.m_bFixScreenX = c.m_bFixScreenY = 0;
  // Steps are numbered from 1, and all steps of a frame see the input polled above.
  for (int step = 1; step <= g_StageData.m_nStepsPerFrame; ++step) LogicStep(step);
  // The drawing's screen rectangles.
  Hero().UpdateScreenRect();
  for (cChara& c : m_Scene.m_lstChara) c.UpdateScreenRect();
  for (cItem& item : m_Scene.m_lstItem) item.UpdateScreenRect();
  m_Scene.CollectRemovedObjects();
}

// Works in two passes: every character first adds to the active flags, and only then is each asked
// whether it acts. In a single pass the answer would depend on the order of the list.
void StageObjects::UpdateAppearance() {
  Hero().m_bExist = Hero().m_bOnScreen = 1;
  m_vecActiveFlag.assign(kActiveFlags, 0);
  // Appear conditions are not built yet: every object appears.
  for (cChara& c : m_Scene.m_lstChara) {
    c.m_bExist = 1;
    c.m_bOnScreen = c.IsOnScreen();
    c.CheckActiveRange(m_vecActiveFlag);
  }
  for (cChara& c : m_Scene.m_lstChara) c.m_bActing = c.CheckActing(m_vecActiveFlag);
  for (cItem& item : m_Scene.m_lstItem) {
    item.m_bExist = 1;
    item.m_bOnScreen = item.IsOnScreen();
  }
}

void StageObjects::LogicStep(int step) {
  m_Scene.m_nLogicStep = step;
  UpdateAppearance();
  // INT_MAX means no time limit. A life of 2 goes 1, 0, -1, so the character is removed in the
  // third step. Removal inside this loop relies on Frame collecting the removed objects after the
  // steps.
  for (cChara& c : m_Scene.m_lstChara)
    if (!c.m_bDead && c.m_nLife != INT_MAX && --c.m_nLife < 0) m_Scene.RemoveChara(c);
  for (cItem& item : m_Scene.m_lstItem)
    if (item.m_nLife != INT_MAX && --item.m_nLife < 0) m_Scene.RemoveItem(item);
  cPlayer& hero = Hero();
  hero.SavePrevDir();
  hero.SavePrevBlock();
  m_Scene.m_ScrollX.StepAuto();
  m_Scene.m_ScrollY.StepAuto();

  // Block characters move before the hero and the others after, so the hero moves against blocks
  // already in this step's position.
  auto acts = [](const cChara& c, bool block) {
    return !c.m_bDead && c.m_bExist && c.m_bActing && (c.m_CharaData.m_bBlockChara != 0) == block;
  };
  for (cChara& c : m_Scene.m_lstChara)
    if (acts(c, true)) MoveChara(c);

  // The hero's death (a non-zero update, MoveY 7) is not finished yet: the codes are recorded.
  hero.Update(0);
  if (m_fnHeroCommands) m_fnHeroCommands(hero);
  const int heroX = hero.MoveX();
  // Gravity is added between the two moves, so it already counts in this step's vertical move.
  hero.AddGravity();
  const int heroY = hero.MoveY();
  LandOnMap(hero);
  m_vecCodes.push_back({m_nFrame, step, true, hero.m_nId, heroX, heroY});

  for (cChara& c : m_Scene.m_lstChara)
    if (acts(c, false)) MoveChara(c);
}

// Uses the hero's order of update, commands, move across, gravity, move down and landing, so a
// command can still change this step's movement.
void StageObjects::MoveChara(cChara& chara) {
  chara.Update(0);
  if (m_fnCharaCommands) m_fnCharaCommands(chara);
  const int x = chara.MoveX();
  chara.AddGravity();
  const int y = chara.MoveY();
  LandOnMap(chara);
  m_vecCodes.push_back({m_nFrame, m_Scene.m_nLogicStep, false, chara.m_nId, x, y});
  // Killing a character that fell out (7) is not built yet; the removal codes take it out.
  if (x == 4 || y == 8) m_Scene.RemoveChara(chara);
}

void StageObjects::LandOnMap(cCharaBase& chara) {
  if (chara.m_bFly) return;
  // Adding both edges and shifting by 6 halves the sum and divides by 32: edges 100 and 131 give
  // 231 >> 6 = 3, the column under the middle.
  const int column = (static_cast<int>(chara.m_dX) + static_cast<int>(chara.m_dRight)) >> 6;
  // The row under the feet: one standing on a block line finds the block again every step.
  const int row = (static_cast<int>(chara.m_dBottom) + 1) >> 5;
  cMapBlock& cell = m_Scene.GetMapCell(column, row);
  if (chara.m_dSpeedY < 0.0 || m_Scene.BlockAttr(cell, chara.m_nBlockKind) != BLOCKHIT_SOLID) {
    // Losing the floor does not make a character airborne at once. With a limit of 3 the first two
    // steps only count, and the third sets the flag. m_lpLandBlock keeps the last block landed on.
    chara.m_lpFloorBlock = nullptr;
    if (++chara.m_nAirSteps >= g_StageData.m_nAirStepLimit) chara.m_bAirborne = 1;
    return;
  }
  chara.m_lpFloorBlock = chara.m_lpLandBlock = &cell;
  chara.m_dSpeedY = 0.0;
  chara.m_bAirborne = chara.m_nAirSteps = 0;
  chara.m_bJumped = chara.m_bRiseEnded = 0;
  // Puts the feet on the block's top line: a bottom of 415 gives row 13, whose top is 416, so a
  // character 48 high gets its top at 368. FixPosY follows because m_dY was written directly.
  chara.m_dY = row * 32 - chara.m_nHeight;
  chara.FixPosY();
}

// Sample step: the three stages of the sample game, growing longer and busier: ground with gaps, brick platforms, enemies, stars and a goal under hills and clouds, and on the first a crate, a lift over a pit, a bomb past it and a firework in the sky; the first two again as a numbered series; all three again as the challenge's worlds; and a crowded stage off the world map for measuring play.
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "SampleCreature.h"
#include "SampleEffects.h"
#include "SampleFlows.h"
#include "SampleSounds.h"
#include "SampleStages.h"
#include "SampleStep.h"
#include "data/flows/CmdType.h"
#include "data/flows/FlowEnums.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "data/records/PaletteRef.h"
#include "data/stage/StageData.h"
#include "platform/SjisLiteral.h"

namespace {

// Entries of the sample's common palette (written by the palette step).
enum { BLOCK_GROUND = 1, BLOCK_BRICK = 2, BLOCK_QUESTION = 5 };
enum {
  CHARA_HERO = 1,
  CHARA_WALKER = 2,
  CHARA_FLYER = 3,
  CHARA_CHASER = 5,
  CHARA_HOPPER = 6,
  CHARA_SHOOTER = 7,
  CHARA_GUARD = 8
};
enum { ITEM_STAR = 1, ITEM_HEART = 2 };

constexpr int kStressEnemies = 300;
// A hit spares the hero for a second (his blink shows it), so that a touch or a volley costs one
// hit point and a chance to get away rather than all three at once.
constexpr int kHeroGraceFrames = 60;
constexpr int kFirstStageGap = 20;  // the first gap in the ground of the first stage
// Past the enemies of the first stage, a pit no jump clears, not even with the feather's faster
// walk, before the ground that holds the goal. The lift over it is four cells wide, so that a
// newcomer who steps on with a walk's slide, or taps a direction while riding, stays on it.
constexpr int kPlatformCells = 4;
constexpr int kFirstStagePit = 40, kFirstStagePitWidth = kShuttleCells + kPlatformCells;
constexpr int kFirstStageWidth = kFirstStagePit + kFirstStagePitWidth + 5;
constexpr int kFirstStageCrate = 38;
constexpr int kFirstStageFireworkX = 16, kFirstStageFireworkY = 2;

template <class T>
void Place(std::vector<T>& list, T record, int x, int y) {
  record.m_sCellX = static_cast<std::int16_t>(x);
  record.m_sCellY = static_cast<std::int16_t>(y);
  list.push_back(std::move(record));
}

// The stage set-up reads the placement value as the index of the placed item the character
// carries; the 0 of a new record would hand every enemy the first one.
void PlaceChara(std::vector<cCharaData>& list, cCharaData record, int x, int y, int carried = -1) {
  record.m_nPlaceValue = carried;
  Place(list, std::move(record), x, y);
}

// A brick over the gap of the first stage that appears once the score has reached 100 and then
// stays, whatever the score does.
cBlockData Bridge(const cPaletteData& common) {
  constexpr int kSystemScore = 3;
  cBlockData bridge = common.m_vecBlock[BLOCK_BRICK];
  cCond cond;
  cond.m_cKind = COND_STATUS;
  cond.m_cLeftSource = 0;
  cond.m_cLeftSubject = SUBJ_SYSTEM;
  cond.m_cLeftStatus = kSystemScore;
  cond.m_cOperandKind = OPERAND_CONST;
  cond.m_nConst = 100;
  cond.m_cCompare = CMP_GE;
  bridge.m_vecCond = {cond};
  bridge.m_cCondMode = CONDJOIN_ALL;
  bridge.m_cCondLatch = 1;
  return bridge;
}

// The first stage's extras: a bridge over the gap that defeating an enemy brings, a brick step
// two cells high that a hero walking right from the start runs into, a flying enemy, an enemy
// carrying a star, a doubled heart, an enemy that keeps acting anywhere once it has come into
// view, a hopping one past the gap and one that chases the hero, placed far enough beyond the gap
// to come into view once the hero is over it, and one that shoots at the hero from further on.
void PlaceFirstStageExtras(cStageData& s, const cPaletteData& common) {
  Place(s.m_vecBlock, Bridge(common), kFirstStageGap, 13);
  for (int y = 11; y < 13; ++y) Place(s.m_vecBlock, common.m_vecBlock[BLOCK_BRICK], 6, y);
  PlaceChara(s.m_vecChara, common.m_vecChara[CHARA_FLYER], 14, 6);
  cItemData heart = common.m_vecItem[ITEM_HEART];
  heart.m_cEnlarge = 2;
  Place(s.m_vecItem, heart, 24, 11);
  Place(s.m_vecItem, common.m_vecItem[ITEM_STAR], 26, 11);
  PlaceChara(s.m_vecChara, common.m_vecChara[CHARA_WALKER], 26, 12, static_cast<int>(s.m_vecItem.size()) - 1);
  cCharaData keepsActing = common.m_vecChara[CHARA_WALKER];
  keepsActing.m_cActivationMode = 1;
  PlaceChara(s.m_vecChara, keepsActing, 34, 12);
  PlaceChara(s.m_vecChara, common.m_vecChara[CHARA_HOPPER], 23, 12);
  PlaceChara(s.m_vecChara, common.m_vecChara[CHARA_CHASER], 33, 12);
  PlaceChara(s.m_vecChara, common.m_vecChara[CHARA_SHOOTER], 36, 12);
}

// Placed after the hero, so that the others keep their places in the lists: a giant drawn from its
// own picture of large cells, between the walkers under the third platform, and behind the goal a
// see-through ghost.
void PlaceFirstStageShowpieces(cStageData& s, const cPaletteData& common) {
  cCharaData giant = common.m_vecChara[CHARA_WALKER];
  giant.m_strName = "おおきいの"_sj;
  giant.m_cGraphicKind = GRAPH_OWNBMP;
  giant.m_sGraphic = BMPEXC_GIANT;
  giant.m_cEnlarge = kGiantCellScale;
  giant.m_nMaxHp = 5;
  giant.m_nScore = 1000;
  giant.m_sAppearEffect = CHARAFX_SPIN;
  giant.m_cAppearEffectMode = RUN_THERE_AND_BACK;
  giant.m_sDeathEffect = CHARAFX_BURST;
  PlaceChara(s.m_vecChara, giant, 29, 12);

  cCharaData ghost = common.m_vecChara[CHARA_WALKER];
  ghost.m_strName = "ゆうれい"_sj;
  ghost.m_sGraphic = LOOK_GHOST;
  ghost.m_sAppearEffect = CHARAFX_GHOST;
  ghost.m_bAppearEffectLoop = 1;
  ghost.m_sDeathEffect = CHARAFX_WAVE;
  PlaceChara(s.m_vecChara, ghost, s.m_nWidth - 1, 12);
}

// The layers over the sky: hills scrolling at half the map's pace, and clouds scrolling slower
// still while they drift left on their own. Neither moves up or down with the camera.
// The rainbow hidden behind the hills until the guard falls (the guard's flows show it).
void AddRainbowLayer(cStageData& s) {
  cBackgroundData rainbow;
  rainbow.m_strPicture = kRainbowPicture;
  rainbow.m_dScrollRateX = 0.125;
  rainbow.m_dScrollRateY = 0;
  rainbow.m_bShow = 0;
  s.m_vecBackground.insert(s.m_vecBackground.begin() + 1, rainbow);
}

void AddBackLayers(cStageData& s) {
  cBackgroundData hills;
  hills.m_strPicture = kHillsPicture;
  hills.m_dScrollRateX = 0.5;
  hills.m_dScrollRateY = 0;
  cBackgroundData clouds;
  clouds.m_strPicture = kCloudsPicture;
  clouds.m_dScrollRateX = 0.25;
  clouds.m_dScrollRateY = 0;
  clouds.m_bAutoScrollX = 1;
  clouds.m_dAutoSpeedX = 0.5;
  s.m_vecBackground.push_back(hills);
  s.m_vecBackground.push_back(clouds);
}

// Ground in the two bottom rows, but for the columns gap names.
template <class Gap>
void PlaceGround(cStageData& s, Gap gap) {
  for (int x = 0; x < s.m_nWidth; ++x)
    if (!gap(x))
      for (int y = 13; y < 15; ++y) Place(s.m_vecBlock, g_CommonPalette.m_vecBlock[BLOCK_GROUND], x, y);
}

// A stage of the sample's look: 15 cells high under a light sky blue of the sample palette.
cStageData NewStage(const char* name, int width) {
  cStageData s;
  s.m_strText = name;
  s.m_nWidth = width;
  s.m_nHeight = 15;
  s.m_vecBackground[0].m_nFillColor = 16 + 7 * 16 + 12;
  s.m_vecString.resize(1);
  return s;
}

// The goal: taking it clears the stage. In a numbered series play goes on with the stage
// numbered `next`, when that file exists; elsewhere the number changes nothing.
cItemData Goal(int next) {
  enum { kClearNextMode = 0, kClearNextNumber = 1, kClearParams = 9, kClearByNumber = 1 };
  cItemData goal;
  goal.m_strName = "ゴール"_sj;
  goal.m_sGraphic = 7;
  cFlowCmd clear;
  clear.m_cNumbering = CMDNUM_ITEM;
  clear.m_cType = ITEMCMD_STAGE_CLEAR;
  clear.m_vecParam.assign(kClearParams, 0);
  clear.m_vecParam[kClearNextMode] = kClearByNumber;
  clear.m_vecParam[kClearNextNumber] = next;
  goal.m_vecCmd = {clear};
  return goal;
}

// Entries of the stages' own palettes: every stage's sturdy walker, on the second stage its
// narrator and its counted walkers, on the first its lift and its crate.
enum { kStageSturdy = 1, kStageNarrator = 2, kStageCountedWalker = 3 };
enum { kStagePlatform = 2, kStageCrate = 3 };
// Cells of the block picture in colours no map block of the sample shows: the picture's second
// column of 15.
enum { kLiftLook = 16, kCrateLook = 17 };
constexpr int kSignpostGroup = 7;

// A placed character or item that takes everything from entry `index` of its stage's palette.
template <class T = cCharaData>
T FromStagePalette(int index) {
  T placed;
  placed.m_cPaletteKind = PALKIND_STAGE;
  placed.m_sPaletteIndex = static_cast<std::int16_t>(index);
  placed.m_vecInherit.assign(T::kInheritGroups, 1);
  return placed;
}

// The first stage's own items, past the gap on the way to the goal: a feather whose taker walks
// faster from then on, and a sign that has its say each time the hero comes up to it again.
void PlaceFirstStageItems(cStageData& s) {
  enum { kChangeFlowReplace = 1 };
  cItemData feather;
  feather.m_strName = "はね"_sj;
  feather.m_sGraphic = 4;
  feather.m_sPickUpSound = SAMPLESOUND_COIN;
  feather.m_cPickUp = ITEMPICKUP_ONCE;
  cFlowCmd faster;
  faster.m_cNumbering = CMDNUM_ITEM;
  faster.m_cType = ITEMCMD_CHANGE_FLOW;
  faster.m_vecParam = {kChangeFlowReplace, kHeroWalkFlowId};
  faster.m_vecFlow = FastWalkFlows();
  feather.m_vecCmd = {faster};

  cItemData sign;
  sign.m_strName = "かんばん"_sj;
  sign.m_sGraphic = 3;
  sign.m_cPickUp = ITEMPICKUP_ALWAYS;
  sign.m_bPopup = 0;  // it stays where it stands
  sign.m_vecCmd = {ItemKeyMessage("やあ！"_sj), ItemKeyMessage("ゴールはこの先だよ"_sj)};

  for (auto [item, x] : {std::pair{feather, 30}, std::pair{sign, 32}}) {
    s.m_Palette.m_vecItem.push_back(item);
    Place(s.m_vecItem, FromStagePalette<cItemData>(static_cast<int>(s.m_Palette.m_vecItem.size()) - 1), x, 12);
  }
}

// The first stage's bomb, just past the pit, placed after the goal so that the items before it keep
// their places: taking it shakes the screen, holds play for its explosion and clears the view of
// the enemies' group, the lift over the pit with them: once it has gone off there is no way back.
void PlaceFirstStageBomb(cStageData& s) {
  cItemData bomb;
  bomb.m_strName = "ばくだん"_sj;
  bomb.m_sGraphic = 5;
  bomb.m_cPickUp = ITEMPICKUP_ONCE;
  bomb.m_vecCmd = BombCommands();
  s.m_Palette.m_vecItem.push_back(bomb);
  Place(s.m_vecItem, FromStagePalette<cItemData>(static_cast<int>(s.m_Palette.m_vecItem.size()) - 1),
        kFirstStagePit + kFirstStagePitWidth + 1, 12);
}

// A walker made into a flyer that nothing hurts and that hurts nothing, giving no score.
cCharaData HarmlessFlyer(const char* name) {
  cCharaData chara = g_CommonPalette.m_vecChara[CHARA_WALKER];
  chara.m_strName = name;
  chara.m_cFlying = 1;
  chara.m_cInvincible = 1;
  chara.m_nBodyPower = 0;
  chara.m_cBodyImpact = 0;
  chara.m_nScore = 0;
  return chara;
}

// The second stage's narrator, unseen and untouchable, whose stage-start flow shows its
// messages, and its walkers that count their defeats.
void AddSecondStageCast(cStageData& s) {
  cCharaData narrator = HarmlessFlyer("ナレーター"_sj);
  narrator.m_bTransparent = 1;
  narrator.m_vecFlow = NarratorFlows();
  cCharaData counted = g_CommonPalette.m_vecChara[CHARA_WALKER];
  counted.m_vecFlow = CountedWalkerFlows();
  s.m_Palette.m_vecChara.push_back(narrator);
  s.m_Palette.m_vecChara.push_back(counted);
}

// Block characters of the first stage, placed last so that the others keep their places in the
// list. A lift that others stand on: flying, untouchable and harmless, one-cell copies side by
// side, shuttling over the pit from its left edge with its top level with the ground. A crate
// before the pit that falls as walkers do and slides while the hero pushes it.
void PlaceFirstStageBlockCharas(cStageData& s) {
  constexpr int kEverywhere = 3;  // activity range "全範囲"
  cCharaData platform = HarmlessFlyer("リフト"_sj);
  platform.m_bBlockChara = 1;
  platform.m_cFacing = 0;
  platform.m_bFixedFacing = 1;
  platform.m_cGraphicKind = GRAPH_BLOCK;
  platform.m_sGraphic = kLiftLook;
  platform.m_cOption2 = kPlatformCells - 1;
  platform.m_sCopyXStep = 32;
  // It shuttles over the whole stage from its start: its cells act from the same step, so they
  // stay side by side; a lift that set off as each cell came into view would come apart.
  platform.m_cActivityRange = kEverywhere;
  platform.m_sAppearEffect = 0;
  platform.m_sDeathEffect = 0;
  platform.m_vecFlow = ShuttleFlows();
  cCharaData crate = platform;
  crate.m_strName = "はこ"_sj;
  crate.m_cFlying = 0;
  crate.m_cOption2 = 0;
  crate.m_sCopyXStep = 0;
  crate.m_cActivityRange = 0;  // on screen
  crate.m_sGraphic = kCrateLook;
  crate.m_vecFlow = CrateFlows();
  s.m_Palette.m_vecChara.push_back(platform);
  s.m_Palette.m_vecChara.push_back(crate);
  PlaceChara(s.m_vecChara, FromStagePalette(kStagePlatform), kFirstStagePit, 13);
  PlaceChara(s.m_vecChara, FromStagePalette(kStageCrate), kFirstStageCrate, 12);
}

// The signpost past the pit, before the goal: unseen, its flows show the boards and change the
// music. Placed after everything else of the first stage.
void PlaceFirstStageSignpost(cStageData& s) {
  cCharaData post = HarmlessFlyer("たてふだ"_sj);
  post.m_bTransparent = 1;
  post.m_cFacing = 0;
  post.m_bFixedFacing = 1;
  post.m_cProbeKind = kSignpostGroup;  // of no side: the bomb that clears the enemies leaves it
  post.m_sAppearEffect = 0;
  post.m_sDeathEffect = 0;
  post.m_vecFlow = SignpostFlows();
  s.m_Palette.m_vecChara.push_back(post);
  PlaceChara(s.m_vecChara, FromStagePalette(static_cast<int>(s.m_Palette.m_vecChara.size()) - 1),
             kFirstStagePit + kFirstStagePitWidth + 1, 12);
}

// The firework high over the first screen, out of the hero's reach however he jumps: unhurt,
// harmless and still, in the flyer's look, it sends sparks up at angles the stage's random numbers
// choose, so that plays from other seeds look different. Placed after the signpost, the last of the
// characters, so that the others keep their places in the list.
void PlaceFirstStageFirework(cStageData& s) {
  cCharaData firework = HarmlessFlyer("はなび"_sj);
  firework.m_sGraphic = LOOK_FLYER;
  firework.m_cFacing = 0;
  firework.m_bFixedFacing = 1;
  firework.m_vecFlow = FireworkFlows();
  s.m_Palette.m_vecChara.push_back(firework);
  PlaceChara(s.m_vecChara, FromStagePalette(static_cast<int>(s.m_Palette.m_vecChara.size()) - 1), kFirstStageFireworkX,
             kFirstStageFireworkY);
}

// Stage k (0 to 2): 40, 60 or 80 cells wide and 15 high. The ground has gaps, every ten
// cells stands a brick platform with a question block and a star above it and an enemy
// below (on the second stage flyers in turn with walkers, every other walker a hopper); the goal
// waits at the end, the first stage has a few others and the second a guard. Each counts down
// with a warning for its last 30 seconds and shows hills and clouds over its sky. The stage palette
// holds its own enemy, a sturdier walker, which the placed enemies of the last stage take
// everything from. The first stage goes on past its 40 cells over a pit to its goal.
cStageData MakeStage(int k) {
  const cPaletteData& common = g_CommonPalette;
  const int width = 40 + 20 * k;
  cStageData s = NewStage(kSampleStages[k].name, k == 0 ? kFirstStageWidth : width);
  s.m_nHitInvincibleOp = kHeroGraceFrames;
  s.m_bTimeLimit = 1;
  s.m_nTimeLimit = 120 + 60 * k;
  s.m_nTimeWarning = 30;
  s.m_nBgm = 1 + k % 2;  // the stage and the field music in turn
  s.m_bBgmLoop = 1;
  s.m_bCaption1 = 1;  // the stage caption with its number, then the start caption
  s.m_bCaption2 = 1;
  s.m_bClearPicture = 1;
  s.m_bGameOverPicture = 1;

  cCharaData sturdy = common.m_vecChara[CHARA_WALKER];
  sturdy.m_strName = "てき"_sj;
  sturdy.m_nMaxHp = 2;
  sturdy.m_nScore = 300;
  s.m_Palette.m_vecChara.push_back(sturdy);
  const cCharaData fromStage = FromStagePalette(kStageSturdy);
  if (k == 1) AddSecondStageCast(s);

  PlaceGround(s, [k](int x) {
    return (x > 10 && x % (20 - 4 * k) == 0) ||
           (k == 0 && x >= kFirstStagePit && x < kFirstStagePit + kFirstStagePitWidth);
  });
  int n = 0;
  for (int x = 8; x + 4 < width; x += 10, ++n) {
    const int y = 9 - (n + k) % 3;
    Place(s.m_vecBlock, common.m_vecBlock[BLOCK_BRICK], x, y);
    Place(s.m_vecBlock, common.m_vecBlock[BLOCK_QUESTION], x + 1, y);
    Place(s.m_vecBlock, common.m_vecBlock[BLOCK_BRICK], x + 2, y);
    Place(s.m_vecItem, common.m_vecItem[ITEM_STAR], x + 1, y - 2);
    if (k == 2)
      PlaceChara(s.m_vecChara, fromStage, x + 3, 12);
    else if (k == 1 && n % 2)
      PlaceChara(s.m_vecChara, common.m_vecChara[CHARA_FLYER], x + 3, 6);
    else if (k == 1 && n % 4 == 2)
      PlaceChara(s.m_vecChara, common.m_vecChara[CHARA_HOPPER], x + 3, 12);
    else if (k == 1)
      PlaceChara(s.m_vecChara, FromStagePalette(kStageCountedWalker), x + 3, 12);
    else
      PlaceChara(s.m_vecChara, common.m_vecChara[CHARA_WALKER], x + 3, 12);
  }
  if (k == 0) PlaceFirstStageExtras(s, common);
  if (k == 0) PlaceFirstStageItems(s);
  PlaceChara(s.m_vecChara, common.m_vecChara[CHARA_HERO], 2, 12);
  // The second stage's guard stands watch before its first platform.
  if (k == 1) PlaceChara(s.m_vecChara, common.m_vecChara[CHARA_GUARD], 6, 12);
  if (k == 1) PlaceChara(s.m_vecChara, FromStagePalette(kStageNarrator), 1, 2);
  if (k == 0) PlaceFirstStageShowpieces(s, common);
  if (k == 0) PlaceFirstStageBlockCharas(s);
  if (k == 0) PlaceFirstStageSignpost(s);
  if (k == 0) PlaceFirstStageFirework(s);
  Place(s.m_vecItem, Goal(k + 2), s.m_nWidth - 3, 12);
  if (k == 0) PlaceFirstStageBomb(s);
  AddBackLayers(s);
  if (k == 1) AddRainbowLayer(s);
  return s;
}

// A stage 200 cells wide on unbroken ground, crowded with 300 enemies of the common palette,
// walkers on the ground and flyers above, spread over its whole width so that most of them are
// out of view: the load of one play frame with many characters. No caption holds play back.
cStageData MakeStressStage() {
  const cPaletteData& common = g_CommonPalette;
  cStageData s = NewStage("おおぜい"_sj, 200);
  s.SetHitLevel(10);
  s.m_bCaption1 = 0;
  s.m_bCaption2 = 0;
  PlaceGround(s, [](int) { return false; });
  constexpr int kEach = kStressEnemies / 2, kFirst = 6;
  for (int n = 0; n < kEach; ++n) {
    const int x = kFirst + n * (s.m_nWidth - kFirst - 1) / kEach;
    PlaceChara(s.m_vecChara, common.m_vecChara[CHARA_WALKER], x, 12);
    PlaceChara(s.m_vecChara, common.m_vecChara[CHARA_FLYER], x, 3 + n % 7);
  }
  PlaceChara(s.m_vecChara, common.m_vecChara[CHARA_HERO], 2, 12);
  return s;
}

// Writes a stage under its path without the number and reads it back as the player would; its
// first placed character must come back with firstHp.
bool SaveStage(cStageData stage, const char* pathWithoutNumber, int firstHp) {
  // Stage files carry the data version as their number.
  const std::string path = std::string(pathWithoutNumber) + "_" + std::to_string(kDataVersion);
  if (!stage.SaveToFile(path.c_str())) {
    std::fprintf(stderr, "make-sample: %s could not be written\n", path.c_str());
    return false;
  }
  cStageData check;
  if (!check.LoadFromFile(path.c_str()) || !check.HasHero() || check.m_vecBlock.size() != stage.m_vecBlock.size() ||
      check.m_vecChara.size() != stage.m_vecChara.size() || check.m_vecChara.front().m_nMaxHp != firstHp) {
    std::fprintf(stderr, "make-sample: %s does not read back\n", path.c_str());
    return false;
  }
  return true;
}

bool WriteStages(const std::filesystem::path&) {
  // Placed objects copy the common palette's definitions and are checked against the
  // sample's database and palettes, as the player checks them.
  if (!g_Database.LoadFiles() || !g_CommonPalette.LoadFromFile(g_PathTable[PATH_COMMONPALETTE])) {
    std::fprintf(stderr, "make-sample: the database or the common palette does not read back\n");
    return false;
  }
  for (int k = 0; k < 3; ++k)
    if (!SaveStage(MakeStage(k), kSampleStages[k].path, k == 2 ? 2 : 1)) return false;
  for (int k = 0; k < 2; ++k)
    if (!SaveStage(MakeStage(k), kSeriesStagePaths[k], 1)) return false;
  for (int k = 0; k < 3; ++k)
    if (!SaveStage(MakeStage(k), kChallengeStagePaths[k], k == 2 ? 2 : 1)) return false;
  return SaveStage(MakeStressStage(), kStressStagePath, 1);
}

const SampleStepRegistrar kStages{400, "stages", &WriteStages};

}  // namespace

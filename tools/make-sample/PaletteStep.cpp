// Sample step: data\CommonPalette.cplt4 with the sample game's blocks, hero, enemies and items.
#include <cstdio>
#include <filesystem>
#include <initializer_list>

#include "SampleCreature.h"
#include "SampleEffects.h"
#include "SampleFlows.h"
#include "SampleSounds.h"
#include "SampleStep.h"
#include "data/flows/CmdType.h"
#include "data/flows/FlowEnums.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "data/records/PaletteData.h"
#include "platform/SjisLiteral.h"

namespace {

cBlockData Block(const char* name, int graphic) {
  cBlockData b;
  b.m_strName = name;
  b.m_cGraphicKind = GRAPH_BLOCK;
  b.m_sGraphic = static_cast<std::int16_t>(graphic);
  return b;
}

cCharaData Enemy(const char* name, SampleEnemyLook look, int hp, int score) {
  cCharaData c;
  c.m_strName = name;
  c.m_sAnimeSet = 1;  // 敵
  c.m_sGraphic = static_cast<std::int16_t>(look);
  c.m_nMaxHp = hp;
  c.m_nBodyPower = 1;
  c.m_cBodyImpact = 4;
  c.m_nScore = score;
  c.m_cProbeKind = 2;    // passes the sample's "すりぬけ床"
  c.m_bFixedFacing = 0;  // its moves turn it: a new definition keeps its facing
  c.m_sAppearEffect = CHARAFX_ZOOM;
  c.m_bAppearEffectLoop = 0;  // a new definition loops it
  c.m_sDeathEffect = CHARAFX_BURST;
  c.m_sHitEffect = EFFECT_HIT;
  return c;
}

// Each kind of enemy comes and goes its own way.
void SetEffects(cCharaData& c, int appear, int appearRun, int death) {
  c.m_sAppearEffect = static_cast<std::int16_t>(appear);
  c.m_cAppearEffectMode = static_cast<std::int8_t>(appearRun);
  c.m_sDeathEffect = static_cast<std::int16_t>(death);
}

// Item command "ステータスの操作": operator + on a status of the taker (subject 0) or the game (5).
cFlowCmd AddStatus(int subject, int status, int amount) {
  cFlowCmd cmd;
  cmd.m_cNumbering = CMDNUM_ITEM;
  cmd.m_cType = ITEMCMD_STATUS_OPERATION;
  cmd.m_vecParam.assign(22, 0);
  cmd.m_vecParam[3] = subject;
  cmd.m_vecParam[4] = status;
  cmd.m_vecParam[5] = CALCOP_ADD;
  cmd.m_vecParam[6] = OPERAND_CONST;
  cmd.m_vecParam[7] = amount;
  return cmd;
}

cItemData Item(const char* name, int graphic, int sound, std::initializer_list<cFlowCmd> commands) {
  cItemData i;
  i.m_strName = name;
  i.m_sGraphic = static_cast<std::int16_t>(graphic);
  i.m_sPickUpSound = static_cast<std::int16_t>(sound);
  i.m_vecCmd = commands;
  return i;
}

void BuildPalette(cPaletteData& p) {
  p.m_vecBlock = {cBlockData(),
                  Block("じめん"_sj, 1),
                  Block("レンガ"_sj, 2),
                  Block("トゲ"_sj, 3),
                  Block("ジャンプ台"_sj, 4),
                  Block("ハテナ"_sj, 5),
                  Block("かくしレンガ"_sj, 0),
                  Block("すりぬけ床"_sj, 6)};
  p.m_vecBlock[3].m_cHit = BLOCKHIT_DEADLY;
  p.m_vecBlock[4].m_cEffect = BLOCKFX_JUMP;
  p.m_vecBlock[4].m_nEffectValue = 8;
  // The question block yields a star and stays when a summon would rewrite its cell.
  p.m_vecBlock[5].m_cItemKind = PALKIND_COMMON;
  p.m_vecBlock[5].m_sItemIndex = 1;
  p.m_vecBlock[5].m_bProtected = 1;
  // The hidden brick is a brick in all but its visibility: graphic and collision come from it.
  p.m_vecBlock[6].m_cPaletteKind = PALKIND_COMMON;
  p.m_vecBlock[6].m_sPaletteIndex = 2;
  p.m_vecBlock[6].m_vecInherit[2] = 1;
  p.m_vecBlock[6].m_vecInherit[6] = 1;
  p.m_vecBlock[6].m_bHidden = 1;
  p.m_vecBlock[7].m_cExcludedProbe = 2;

  cCharaData hero;
  hero.m_strName = "しゅじんこう"_sj;
  hero.m_cOperatedBy = 0;
  hero.m_cFacing = 1;
  hero.m_bFixedFacing = 0;  // faces the way it walks
  hero.m_sAnimeSet = 0;     // 主人公
  hero.m_sGraphic = 1;
  hero.m_nMaxHp = 3;
  hero.m_nMaxSp = 10;  // nothing spends it: the status bar's SP gauge shows full
  hero.m_nDefence = 0;
  hero.m_sAppearEffect = CHARAFX_ZOOM;
  hero.m_bAppearEffectLoop = 0;
  hero.m_sDeathEffect = CHARAFX_BURST;
  hero.m_sHitEffect = EFFECT_HIT;
  hero.m_cSightRange = 10;
  hero.m_vecFlow = HeroFlows();

  cCharaData walker = Enemy("あるきん"_sj, LOOK_WALKER, 1, 100);
  walker.m_vecFlow = WalkerFlows();
  SetEffects(walker, CHARAFX_ZOOM, RUN_FORWARD, CHARAFX_SLICE);
  cCharaData flyer = Enemy("とびん"_sj, LOOK_FLYER, 1, 200);
  flyer.m_cFlying = 1;
  flyer.m_vecFlow = FlyerFlows();
  SetEffects(flyer, CHARAFX_SPIN, RUN_FORWARD, CHARAFX_WAVE);
  // A tougher walker: everything but its name, HP, score and look comes from the walker.
  cCharaData tough = Enemy("かたいん"_sj, LOOK_TOUGH, 3, 500);
  tough.m_cPaletteKind = PALKIND_COMMON;
  tough.m_sPaletteIndex = 2;
  for (int group : {1, 2, 5, 10, 13, 14, 26, 27, 28, 36}) tough.m_vecInherit[static_cast<std::size_t>(group)] = 1;
  cCharaData chaser = Enemy("おいかけ"_sj, LOOK_CHASER, 2, 300);
  chaser.m_vecFlow = ChaserFlows();
  SetEffects(chaser, CHARAFX_CIRCLE, RUN_REVERSED, CHARAFX_MOSAIC);
  cCharaData hopper = Enemy("はねるん"_sj, LOOK_HOPPER, 1, 200);
  hopper.m_vecFlow = HopperFlows();
  SetEffects(hopper, CHARAFX_MOSAIC, RUN_REVERSED, CHARAFX_CIRCLE);
  cCharaData shooter = Enemy("うつぼう"_sj, LOOK_SHOOTER, 2, 300);
  shooter.m_vecFlow = ShooterFlows();
  SetEffects(shooter, CHARAFX_WAVE, RUN_REVERSED, CHARAFX_SPIN);
  cCharaData guard = Enemy("まもりん"_sj, LOOK_TOUGH, 1, 200);
  guard.m_vecFlow = GuardFlows();
  SetEffects(guard, CHARAFX_ZOOM, RUN_FORWARD, CHARAFX_SLICE);
  p.m_vecChara = {cCharaData(), hero, walker, flyer, tough, chaser, hopper, shooter, guard};

  p.m_vecItem = {cItemData(), Item("ほし"_sj, 1, SAMPLESOUND_COIN, {AddStatus(SUBJ_SYSTEM, SYSVAL_SCORE, 100)}),
                 Item("ハート"_sj, 2, SAMPLESOUND_JUMP, {AddStatus(0, 1, 1)})};  // HP + 1
  // Taking a star pops it up over the hero, as a new item definition does.
  p.m_vecItem[1].m_bPopup = 1;
}

// Every character's flows came back as built, with their keys and commands; a character that
// inherits its flows has its parent's.
bool FlowsCameBack(const cPaletteData& built, const cPaletteData& loaded) {
  constexpr std::size_t kFlowGroup = 36;
  if (loaded.m_vecChara.size() != built.m_vecChara.size()) return false;
  for (std::size_t i = 0; i < built.m_vecChara.size(); ++i) {
    const cCharaData& entry = built.m_vecChara[i];
    const cCharaData& source =
        entry.m_vecInherit[kFlowGroup] ? built.m_vecChara[static_cast<std::size_t>(entry.m_sPaletteIndex)] : entry;
    const std::vector<cFlow>& want = source.m_vecFlow;
    const std::vector<cFlow>& got = loaded.m_vecChara[i].m_vecFlow;
    if (got.size() != want.size()) return false;
    for (std::size_t f = 0; f < want.size(); ++f)
      if (got[f].m_cTrigger != want[f].m_cTrigger || got[f].m_vecKeyCond.size() != want[f].m_vecKeyCond.size() ||
          got[f].m_vecCmd.size() != want[f].m_vecCmd.size())
        return false;
  }
  return true;
}

bool WritePalette(const std::filesystem::path&) {
  // The definitions are checked against the sample's database, as the player checks them.
  if (!g_Database.LoadFiles()) {
    std::fprintf(stderr, "make-sample: the sample database does not read back\n");
    return false;
  }
  const char* path = g_PathTable[PATH_COMMONPALETTE];
  // Built in place: the checks of a save look up common-palette references in the common palette.
  cPaletteData& palette = g_CommonPalette;
  BuildPalette(palette);
  if (!palette.SaveToFile(path)) {
    std::fprintf(stderr, "make-sample: %s could not be written\n", path);
    return false;
  }
  // Read back as start-up reads it: the inherited groups arrive and every entry passes its checks.
  const cPaletteData built = palette;
  palette = cPaletteData();
  if (!palette.LoadFromFile(path) || palette.m_vecBlock.size() != 8 || palette.m_vecItem.size() != 3 ||
      palette.m_vecBlock[6].m_sGraphic != 2 || !FlowsCameBack(built, palette) ||
      palette.m_vecItem[1].m_vecCmd.size() != 1) {
    std::fprintf(stderr, "make-sample: %s does not read back\n", path);
    return false;
  }
  return true;
}

const SampleStepRegistrar kPalette{120, "common palette", &WritePalette};

}  // namespace

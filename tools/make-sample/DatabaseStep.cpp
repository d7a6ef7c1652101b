// Sample step: the ten database files with the sample game's animations, effects, pictures, sounds and music.
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <utility>

#include "SampleEffects.h"
#include "SampleStep.h"
#include "data/records/Database.h"
#include "platform/SjisLiteral.h"

namespace {

// Builds the sample game's database in memory and saves it to its files. Small builders start from
// a default record and set a few fields, so what they leave out keeps its default, and
// WriteDatabase arranges the results into lists. Position in a list matters: record 0 mostly
// stands for none, and other code picks records by index, so inserting one in the middle shifts
// those behind it. The media records hold file names, not contents; the database pictures step
// loads these files to learn which pictures to draw and how large.
cAnimeFrame Frame(int pattern, int wait, int lock = 0) {
  cAnimeFrame f;
  f.m_nPattern = pattern;
  f.m_nWait = wait;
  f.m_bLock = lock;
  return f;
}

cAnimeData Anime(const char* name, std::initializer_list<cAnimeFrame> frames) {
  cAnimeData a;
  a.m_strName = name;
  a.m_vecFrame = frames;
  return a;
}

// Pattern numbers are cells of the character sheets: 0-1 standing, 2-4 walking, 5-6 flying.
cAnimeSetData AnimeSet(const char* name, int rowOffset) {
  cAnimeSetData set;
  set.m_strName = name;
  set.m_nFlyRow = rowOffset;
  set.m_vecAnime[0].m_vecFrame = {Frame(0, 5), Frame(1, 5)};
  // The middle cell comes twice so the legs swing back, 2 3 4 3, instead of jumping from 4 to 2.
  set.m_vecAnime[1].m_vecFrame = {Frame(2, 1), Frame(3, 1), Frame(4, 1), Frame(3, 1)};
  set.m_vecAnime[2].m_vecFrame = {Frame(5, 2)};
  set.m_vecAnime[3].m_vecFrame = {Frame(5, 1), Frame(6, 1)};
  return set;
}

cSwordTypeEntry SwordStep(int anchor, int offsetY, int srcX) {
  cSwordTypeEntry e;
  e.m_nAnchor = anchor;
  e.m_nOffsetY = offsetY;
  e.m_nSrcX = srcX;
  e.m_nWidth = 32;
  e.m_nHeight = 32;
  e.m_nTime = 1;
  return e;
}

// Square cells, with frame i showing pattern i. The picture step makes the picture as wide as the
// highest pattern needs: 4 frames of 32 give 128 by 32 dots. It also draws a spark if scalable is
// set and an explosion if not.
cEffectData Effect(const char* name, const char* file, int cell, int frames, int scalable) {
  cEffectData e;
  e.m_strName = name;
  e.m_strFile = file;
  e.m_nCellWidth = cell;
  e.m_nCellHeight = cell;
  e.m_bScalable = scalable;
  e.m_vecFrame.assign(static_cast<std::size_t>(frames), cEffectFrame());
  for (int i = 0; i < frames; ++i) e.m_vecFrame[static_cast<std::size_t>(i)].m_nPattern = i;
  return e;
}

// Parameters fill m_nParam from index 0 and their meaning depends on the kind. The list must not
// be longer than that array, as the loop does not check.
template <class T>
T KindEffect(const char* name, int kind, std::initializer_list<int> params) {
  T e;
  e.m_strName = name;
  e.m_nKind = kind;
  int i = 0;
  for (int p : params) e.m_nParam[i++] = p;
  return e;
}

template <class T>
T Media(const char* name, const char* file) {
  T m;
  m.m_strName = name;
  m.m_strFile = file;
  return m;
}

constexpr const char* kNone = "なし"_sj;

bool WriteDatabase(const std::filesystem::path&) {
  cDatabase db;
  db.m_vecAnimeSet = {AnimeSet("主人公"_sj, 0), AnimeSet("敵"_sj, 8)};
  db.m_vecAnime = {
      Anime(kNone, {Frame(0, 1)}),
      Anime("アクションA"_sj, {Frame(7, 1), Frame(8, 2, 1), Frame(9, 1, 1)}),
      Anime("ダメージ"_sj, {Frame(10, 3, 1)}),
  };
  // The giant's own picture: cells twice the sheets' size, so that at twice the size it draws
  // them as they are.
  cBmpCharaExcData giant = Media<cBmpCharaExcData>("おおきいの"_sj, "bmp\\chara_sp\\Giant.bmp");
  giant.m_bWideCells = 1;
  // With m_bWideCells set, the picture step takes this width as a multiple of the 32-dot sheet
  // cell. A scale of 2 gives cells of 64 dots, 8 to a line, so 16 patterns fill 512 by 128.
  giant.m_nCellWidth = kGiantCellScale;
  db.m_vecBmpCharaExc = {Media<cBmpCharaExcData>(kNone, ""), giant};

  cSwordTypeData sword;
  sword.m_strName = "ショートソード"_sj;
  sword.m_strLeftFile = "bmp\\sword\\SwordL.bmp";
  sword.m_strRightFile = "bmp\\sword\\SwordR.bmp";
  // Source offsets 0, 32 and 64 make a picture of 96 by 32 dots. The blade is drawn straight up,
  // at 45 degrees and straight ahead, in this order of steps.
  sword.m_vecEntry = {SwordStep(SWORD_ABOVE, 0, 0), SwordStep(SWORD_FRONT, 0, 32), SwordStep(SWORD_FRONT, 8, 64)};
  // Unlike the other media lists this one has no empty record 0; the picture step draws it from
  // index 0.
  db.m_vecSwordType = {sword};

  // Both lists in the order of SampleEffects.h.
  db.m_vecEffect = {
      Effect(kNone, "", 32, 1, 0),
      Effect("ヒット"_sj, "bmp\\effect\\Hit.bmp", 32, 4, 1),
      Effect("爆発"_sj, "bmp\\effect\\Explosion.bmp", 64, 6, 0),
  };
  db.m_vecCharaEffect = {
      KindEffect<cCharaEffectData>(kNone, 0, {}),
      KindEffect<cCharaEffectData>("登場"_sj, 11, {5, 32, 0}),  // from twice the size down to its own
      KindEffect<cCharaEffectData>("消滅"_sj, 1, {5, 0, 32}),   // burst
      KindEffect<cCharaEffectData>("点滅"_sj, 6, {10, 2}),
      KindEffect<cCharaEffectData>("回転"_sj, 8, {5, 0, 1440}),
      KindEffect<cCharaEffectData>("円"_sj, 10, {5, 32, 0, 2}),
      KindEffect<cCharaEffectData>("分割"_sj, 2, {5, 0, 32, 4}),
      KindEffect<cCharaEffectData>("波"_sj, 4, {5, 0, 24, 3, 2}),
      KindEffect<cCharaEffectData>("モザイク"_sj, 15, {5, 1, 8}),
      KindEffect<cCharaEffectData>("半透明"_sj, 14, {10, 9999}),  // never blinks: looped, a ghost
  };
  // Every screen-effect kind once, in the order of SampleScrEffect (SampleEffects.h).
  db.m_vecScrEffect = {
      KindEffect<cScrEffectData>(kNone, 0, {}),
      KindEffect<cScrEffectData>("揺れ"_sj, 2, {5, 4, 4}),        // shake
      KindEffect<cScrEffectData>("暗転"_sj, 8, {10, 10}),         // blink
      KindEffect<cScrEffectData>("波"_sj, 6, {10, 0, 64, 4, 8}),  // wave
      KindEffect<cScrEffectData>("移動"_sj, 1, {10, 0, 0, 64, 32}),
      KindEffect<cScrEffectData>("縦揺れ"_sj, 3, {5, 4, 4}),
      KindEffect<cScrEffectData>("横分割"_sj, 4, {10, 0, 64, 15}),
      KindEffect<cScrEffectData>("縦分割"_sj, 5, {10, 0, 48, 20}),
      KindEffect<cScrEffectData>("縦波"_sj, 7, {10, 0, 48, 4, 10}),
      KindEffect<cScrEffectData>("回転"_sj, 9, {10, 0, 360}),
      KindEffect<cScrEffectData>("円"_sj, 10, {10, 640, 64, 8}),
      KindEffect<cScrEffectData>("拡大"_sj, 11, {10, 640, 1280}),
      KindEffect<cScrEffectData>("レンズ"_sj, 12, {10, 1500, 300, 0, 0}),
      KindEffect<cScrEffectData>("モザイク"_sj, 13, {10, 1, 16}),
  };
  // The picture step goes by index, not name: record 1 gets the lines of writing, the others an
  // arrow.
  db.m_vecPicture = {Media<cPictureData>(kNone, ""), Media<cPictureData>("看板"_sj, "bmp\\picture\\Sign.bmp"),
                     Media<cPictureData>("矢印の看板"_sj, "bmp\\picture\\Arrow.bmp")};
  db.m_vecSound = {Media<cSoundData>(kNone, ""), Media<cSoundData>("ジャンプ"_sj, "wave\\Jump.wav"),
                   Media<cSoundData>("コイン"_sj, "wave\\Coin.wav")};
  // Music record 0 stands for "no music" wherever a record is chosen.
  db.m_vecBgm = {Media<cBgmData>(kNone, ""), Media<cBgmData>("ステージ"_sj, "bgm\\Stage.mid"),
                 Media<cBgmData>("フィールド"_sj, "bgm\\Field.ogg"), Media<cBgmData>("タイトル"_sj, "bgm\\Title.mid")};
  // Index 2 is the Ogg track, Field.ogg; this line must follow the list if its order changes.
  db.m_vecBgm[2].m_nVolume = 80;

  if (!db.SaveFiles()) {
    std::fprintf(stderr, "make-sample: the database files could not be written\n");
    return false;
  }
  return true;
}

// Nothing here calls WriteDatabase directly; this object hands it over with its number and name.
// It has to run before the database pictures step, number 130, which fails if the files do not
// load.
const SampleStepRegistrar kDatabase{110, "database", &WriteDatabase};

}  // namespace

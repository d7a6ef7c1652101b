// Tests of the database record classes: layouts by data version, upgrades, defaults and round trips.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/RecordList.h"
#include "data/records/AnimeData.h"
#include "data/records/BmpCharaExcData.h"
#include "data/records/EffectData.h"
#include "data/records/MusicData.h"
#include "data/records/PictureData.h"
#include "data/records/SoundData.h"
#include "data/records/SwordTypeData.h"
#include "support/RecordWriter.h"

namespace {

// Builds small record files in memory at chosen data versions, loads them through the record
// classes and checks which members come from the file, which keep defaults and which an upgrade
// rewrites. The builder functions write a version header, then counted numeric blocks, counted
// strings and any nested lists. LoadOne reads such an image, SaveOne writes one, and
// ExpectRoundTrip joins the two. The fixture sets two globals before each test; saved files carry
// the version set there, so the saving helpers belong inside its tests.
struct DatabaseRecords : ::testing::Test {
  void SetUp() override {
    g_nCurDataVer = 912;
    g_bStripCR = 1;
  }
  void TearDown() override { g_bStripCR = 0; }
};

// Loads one record from a file image whose header the writer holds; the whole image must be used.
template <class T>
::testing::AssertionResult LoadOne(T& record, const RecordWriter& w) {
  DataFilePtr file = OpenDataBufferRead(w.Bytes(), "test.dat");
  if (!file) return ::testing::AssertionFailure() << "header refused";
  if (!record.Load(*file)) return ::testing::AssertionFailure() << "load failed";
  // Leftover bytes mean Load read fewer blocks, strings or list elements than the version stores,
  // which the member checks alone could miss.
  if (file->Remaining() != 0) return ::testing::AssertionFailure() << file->Remaining() << " bytes left";
  return ::testing::AssertionSuccess();
}

template <class T>
std::vector<std::uint8_t> SaveOne(T& record) {
  DataFilePtr file = OpenDataBufferWrite();
  EXPECT_TRUE(record.Save(*file));
  return file->Bytes();
}

// Saving at 912 and loading back gives the same bytes again.
template <class T>
void ExpectRoundTrip(T& record) {
  // Bytes are compared instead of members, which covers nested lists without any equality
  // operator. A value that Load drops shows up only if it differs from the default, so callers
  // change some members first.
  const std::vector<std::uint8_t> saved = SaveOne(record);
  RecordWriter w;
  w.Raw(saved);
  T back;
  ASSERT_TRUE(LoadOne(back, w));
  EXPECT_EQ(SaveOne(back), saved);
}

TEST_F(DatabaseRecords, AnimeSettingsByVersion) {
  // Version 54 stores the name only; settings keep the element defaults 0, 1, 0.
  RecordWriter w54;
  w54.Int(54).Int(0).Int(1).Str("run").Int(2);
  // A frame is 3 blocks (pattern, wait, lock) and a string count of 0: first 5, 7, 0, then 8, 1,
  // 1.
  w54.Int(3).Int(5).Int(7).Int(0).Int(0).Int(3).Int(8).Int(1).Int(1).Int(0);  // two frames
  cAnimeData a54;
  ASSERT_TRUE(LoadOne(a54, w54));
  EXPECT_EQ(a54.m_strName, "run");
  EXPECT_EQ(a54.m_sSetting1, 0);
  EXPECT_EQ(a54.m_cSetting2, 1);
  EXPECT_EQ(a54.m_sSetting3, 0);
  ASSERT_EQ(a54.m_vecFrame.size(), 2u);
  EXPECT_EQ(a54.m_vecFrame[1].m_nPattern, 8);
  EXPECT_EQ(a54.m_vecFrame[1].m_bLock, 1);

  RecordWriter w55;
  // Version 55 puts 3 blocks of 2, 1 and 2 bytes before the name. The stored 0 for m_cSetting2
  // differs from the default 1, which proves the block was read.
  w55.Int(55).Int(3).Short(-4).Char(0).Short(300).Int(1).Str("").Int(0);
  cAnimeData a55;
  ASSERT_TRUE(LoadOne(a55, w55));
  EXPECT_EQ(a55.m_sSetting1, -4);
  EXPECT_EQ(a55.m_cSetting2, 0);
  EXPECT_EQ(a55.m_sSetting3, 300);
  EXPECT_TRUE(a55.m_vecFrame.empty());  // a count of 0 gives an animation without frames
}

// One stored animation set: offsets, name, then the given number of one-frame animations.
RecordWriter AnimeSetFile(int version, int animations) {
  RecordWriter w;
  w.Int(version).Int(version >= 119 ? 3 : 2).Int(6).Int(9);
  if (version >= 119) w.Int(2);
  w.Int(1).Str("set").Int(animations);
  // An animation is 3 setting blocks, its name and one frame with pattern i and wait 2. The
  // settings are written unconditionally, so the version must be at least 55.
  for (int i = 0; i < animations; ++i)
    w.Int(3).Short(0).Char(1).Short(0).Int(1).Str("a" + std::to_string(i)).Int(1).Int(3).Int(i).Int(2).Int(0).Int(0);
  return w;
}

TEST_F(DatabaseRecords, AnimeSetUpgradesByVersion) {
  const std::string fly = "\x94\xF2\x8Ds", flyMove = "\x94\xF2\x8Ds\x88\xDA\x93\xAE";
  struct Case {
    int version, stored;
    std::vector<std::string> names;
    int flyRow;
  };
  // Below version 128 the first two stored animations stay, the rest are dropped and two new ones
  // appended: 6 stored at version 127 end as 4. From 128 the list stays as stored, even with one
  // animation. Version 118 has no fly row, hence 0.
  const Case cases[] = {
      {118, 2, {"a0", "a1", fly, flyMove}, 0},
      {119, 2, {"a0", "a1", fly, flyMove}, 2},
      {127, 6, {"a0", "a1", fly, flyMove}, 2},
      {128, 6, {"a0", "a1", "a2", "a3", "a4", "a5"}, 2},
      {128, 1, {"a0"}, 2},
  };
  for (const Case& c : cases) {
    cAnimeSetData set;
    ASSERT_TRUE(LoadOne(set, AnimeSetFile(c.version, c.stored))) << c.version;
    EXPECT_EQ(set.m_nInvincibleRow, 6);
    EXPECT_EQ(set.m_nBlockCharaRow, 9);
    EXPECT_EQ(set.m_nFlyRow, c.flyRow) << c.version;
    ASSERT_EQ(set.m_vecAnime.size(), c.names.size()) << c.version;
    for (std::size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(set.m_vecAnime[i].m_strName, c.names[i]) << c.version;
  }
  // The appended animations of the version-118 set are defaults: one frame {0, 1, 0}.
  cAnimeSetData set;
  ASSERT_TRUE(LoadOne(set, AnimeSetFile(118, 2)));
  ASSERT_EQ(set.m_vecAnime[3].m_vecFrame.size(), 1u);
  EXPECT_EQ(set.m_vecAnime[3].m_vecFrame[0].m_nWait, 1);
  EXPECT_EQ(set.m_vecAnime[1].m_vecFrame[0].m_nWait, 2);  // stored ones keep their frames
}

TEST_F(DatabaseRecords, AnimeSetDefaults) {
  cAnimeSetData set;
  // Seven animations and a fly row of 5 show that SetDefaults replaces earlier content and does
  // not just fill what is empty.
  set.m_vecAnime.resize(7);
  set.m_nFlyRow = 5;
  set.SetDefaults();
  EXPECT_EQ(set.m_nInvincibleRow, 4);
  EXPECT_EQ(set.m_nBlockCharaRow, 8);
  EXPECT_EQ(set.m_nFlyRow, 0);
  ASSERT_EQ(set.m_vecAnime.size(), 4u);
  EXPECT_EQ(set.m_vecAnime[0].m_strName, "\x97\xA7\x82\xBF");
  EXPECT_EQ(set.m_vecAnime[3].m_strName, "\x94\xF2\x8Ds\x88\xDA\x93\xAE");
  EXPECT_EQ(set.m_vecAnime[2].m_cSetting2, 1);
}

// An effect animation with reserved value 77 where the version stores it, cells 16 by 24.
RecordWriter EffectFile(int version) {
  RecordWriter w;
  w.Int(version).Int(version >= 151 ? 4 : 3);
  if (version >= 151) w.Int(77);
  w.Int(16).Int(24).Int(1).Int(2).Str("spark").Str("bmp\\spark.bmp").Int(2);
  w.Int(2).Int(0).Int(1).Int(0).Int(2).Int(1).Int(3).Int(0);  // two frames
  return w;
}

TEST_F(DatabaseRecords, EffectReservedValueByVersion) {
  // Versions 151 and 152 store the 77 but it is loaded as 0; the block still has to be read past.
  // From 153 it is kept.
  const std::pair<int, int> cases[] = {{150, 0}, {151, 0}, {152, 0}, {153, 77}, {912, 77}};
  for (auto [version, reserved] : cases) {
    cEffectData e;
    ASSERT_TRUE(LoadOne(e, EffectFile(version))) << version;
    EXPECT_EQ(e.m_nReserved, reserved) << version;
    EXPECT_EQ(e.m_nCellWidth, 16);
    EXPECT_EQ(e.m_nCellHeight, 24);
    EXPECT_EQ(e.m_bScalable, 1);
    EXPECT_EQ(e.m_strFile, "bmp\\spark.bmp");
    ASSERT_EQ(e.m_vecFrame.size(), 2u);
    EXPECT_EQ(e.m_vecFrame[1].m_nPattern, 1);
    EXPECT_EQ(e.m_vecFrame[1].m_nWait, 3);
  }
}

RecordWriter KindFile(int version, int kind, const std::int32_t (&param)[5]) {
  RecordWriter w;
  // The count is 2 although six integers follow: the kind is one block and the five parameters
  // together are another.
  w.Int(version).Int(2).Int(kind);
  for (std::int32_t p : param) w.Int(p);
  w.Int(1).Str("fx");
  return w;
}

TEST_F(DatabaseRecords, EffectUpgradeOfOldFiles) {
  const std::int32_t stored[5] = {7, 1, 2, 0, 0};
  struct Case {
    bool screen;
    int version, kind;
    std::int32_t expected[5];
  };
  // Below version 511 some kinds get a value in the fourth or fifth parameter. Character and
  // screen effects have separate rules: kind 10 gets 2 in the fourth for a character but 8 for the
  // screen, and kind 6 changes only for the screen. Kinds without a rule, such as 99, stay as
  // stored.
  const Case cases[] = {
      {false, 510, 4, {7, 1, 2, 0, 2}},  {false, 511, 4, {7, 1, 2, 0, 0}}, {false, 510, 5, {7, 1, 2, 0, 2}},
      {false, 510, 10, {7, 1, 2, 2, 0}}, {false, 510, 6, {7, 1, 2, 0, 0}}, {false, 100, 99, {7, 1, 2, 0, 0}},
      {true, 510, 6, {7, 1, 2, 0, 8}},   {true, 510, 7, {7, 1, 2, 0, 10}}, {true, 400, 10, {7, 1, 2, 8, 0}},
      {true, 511, 10, {7, 1, 2, 0, 0}},  {true, 510, 4, {7, 1, 2, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<std::int32_t> got;
    if (c.screen) {
      cScrEffectData r;
      ASSERT_TRUE(LoadOne(r, KindFile(c.version, c.kind, stored)));
      EXPECT_EQ(r.m_nKind, c.kind);  // any kind is loaded unchanged
      got.assign(r.m_nParam, r.m_nParam + 5);
    } else {
      cCharaEffectData r;
      ASSERT_TRUE(LoadOne(r, KindFile(c.version, c.kind, stored)));
      EXPECT_EQ(r.m_nKind, c.kind);
      got.assign(r.m_nParam, r.m_nParam + 5);
    }
    EXPECT_EQ(got, std::vector<std::int32_t>(c.expected, c.expected + 5))
        << (c.screen ? "screen" : "character") << " kind " << c.kind << " version " << c.version;
  }
}

// A media record file: reserved value 5 and, for music, volume `volume` where the version stores them.
RecordWriter MediaFile(int version, int blocks, std::vector<std::int32_t> values) {
  RecordWriter w;
  // Only the first `blocks` values are written, so `values` needs at least that many and may hold
  // more.
  w.Int(version).Int(blocks);
  for (int i = 0; i < blocks; ++i) w.Int(values[static_cast<std::size_t>(i)]);
  w.Int(2).Str("name").Str("file");
  return w;
}

TEST_F(DatabaseRecords, MediaRecordsByVersion) {
  struct Case {
    int version, blocks;
    std::vector<std::int32_t> values;
    int reserved, volume;
  };
  // The volume is stored from version 814; older files give 100. The stored 0 in the 814 case must
  // stay 0 and not be taken for a missing value.
  const Case bgm[] = {
      {150, 0, {}, 0, 100},  {151, 1, {5}, 0, 100},  {152, 1, {5}, 0, 100},
      {813, 1, {5}, 5, 100}, {814, 2, {5, 0}, 5, 0}, {912, 2, {5, 60}, 5, 60},
  };
  for (const Case& c : bgm) {
    cBgmData r;
    ASSERT_TRUE(LoadOne(r, MediaFile(c.version, c.blocks, c.values))) << c.version;
    EXPECT_EQ(r.m_nReserved, c.reserved) << c.version;
    EXPECT_EQ(r.m_nVolume, c.volume) << c.version;
    EXPECT_EQ(r.m_strFile, "file");
  }
  const std::pair<int, int> pictures[] = {{150, 0}, {151, 0}, {152, 0}, {153, 5}, {160, 5}};
  for (auto [version, reserved] : pictures) {
    cPictureData p;
    cSoundData s;
    ASSERT_TRUE(LoadOne(p, MediaFile(version, version >= 151, {5}))) << version;
    ASSERT_TRUE(LoadOne(s, MediaFile(version, version >= 151, {5}))) << version;
    EXPECT_EQ(p.m_nReserved, reserved) << version;
    EXPECT_EQ(s.m_nReserved, reserved) << version;
  }
  struct BmpCase {
    int version, blocks;
    int reserved, wide, cell;
  };
  // Version 172 adds the wide-cell flag and the cell width; older files give 0 and 2. The reserved
  // value stored at 152 is loaded as 0.
  const BmpCase bmps[] = {{151, 0, 0, 0, 2}, {152, 1, 0, 0, 2}, {171, 1, 5, 0, 2}, {172, 3, 5, 1, 3}};
  for (const BmpCase& c : bmps) {
    cBmpCharaExcData r;
    ASSERT_TRUE(LoadOne(r, MediaFile(c.version, c.blocks, {5, 1, 3}))) << c.version;
    EXPECT_EQ(r.m_nReserved, c.reserved) << c.version;
    EXPECT_EQ(r.m_bWideCells, c.wide) << c.version;
    EXPECT_EQ(r.m_nCellWidth, c.cell) << c.version;
  }
}

TEST_F(DatabaseRecords, GoldenMusicFile) {
  std::vector<cBgmData> list(1);
  list[0].m_strName = "a";
  list[0].m_strFile = "b";
  DataFilePtr file = OpenDataBufferWrite();
  ASSERT_TRUE(SaveRecordList(list, *file));
  // Fixed bytes catch a layout error that Save and Load share, which a round trip cannot. In
  // little-endian order: version 912 (0x390), 1 record, 2 blocks (reserved 0, volume 100), 2
  // strings. A string's length counts its closing zero, so "a" has length 2.
  const std::vector<std::uint8_t> expected = {0x90, 0x03, 0, 0, 1, 0, 0, 0, 2, 0, 0,   0, 0, 0, 0, 0, 0x64, 0,
                                              0,    0,    2, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 2, 0, 0, 0, 'b',  0};
  EXPECT_EQ(file->Bytes(), expected);
}

// A sword type of `steps` steps with every member distinct, at a version's layout.
RecordWriter SwordFile(int version, int steps, int width = 16, int height = 8) {
  RecordWriter w;
  w.Int(version).Int(version >= 151 ? 1 : 0);
  if (version >= 151) w.Int(5);
  w.Int(3).Str("sword").Str("L.bmp").Str("R.bmp").Int(steps);
  for (int i = 0; i < steps; ++i) {
    // Version 138 adds two mirror flags after the offsets, raising the count from 8 to 10. Their
    // values 0 and 1 are the reverse of what older files load as.
    w.Int(version >= 138 ? 10 : 8).Int(-3).Int(4);
    if (version >= 138) w.Int(0).Int(1);
    w.Int(2).Int(32).Int(64).Int(width).Int(height).Int(6).Int(0);
  }
  return w;
}

TEST_F(DatabaseRecords, SwordTypesByVersion) {
  struct Case {
    int version, steps;
    int reserved, mirrorX, mirrorY;
  };
  // The last case has no steps. A new record already holds one, so Load has to clear it; the
  // mirror values given there are never compared, because the loop over the steps does not run.
  const Case cases[] = {{137, 2, 0, 1, 0}, {138, 1, 0, 0, 1}, {151, 1, 0, 0, 1},
                        {152, 1, 0, 0, 1}, {153, 1, 5, 0, 1}, {912, 0, 5, 0, 0}};
  for (const Case& c : cases) {
    cSwordTypeData s;
    ASSERT_TRUE(LoadOne(s, SwordFile(c.version, c.steps))) << c.version;
    EXPECT_EQ(s.m_nReserved, c.reserved) << c.version;
    EXPECT_EQ(s.m_strRightFile, "R.bmp");
    ASSERT_EQ(s.m_vecEntry.size(), static_cast<std::size_t>(c.steps)) << c.version;
    for (const cSwordTypeEntry& e : s.m_vecEntry) {
      EXPECT_EQ(e.m_bMirrorX, c.mirrorX) << c.version;
      EXPECT_EQ(e.m_bMirrorY, c.mirrorY) << c.version;
      EXPECT_EQ(e.m_nOffsetX, -3);
      EXPECT_EQ(e.m_nAnchor, 2);
      EXPECT_EQ(e.m_nHeight, 8);
      EXPECT_EQ(e.m_nTime, 6);
    }
  }
  cSwordTypeData fresh;
  ASSERT_EQ(fresh.m_vecEntry.size(), 1u);
  EXPECT_EQ(fresh.m_vecEntry[0].m_bMirrorX, 1);
  EXPECT_EQ(fresh.m_vecEntry[0].m_nTime, 1);
}

TEST_F(DatabaseRecords, ADamagedSwordStepSizeIsHeldToAPictures) {
  struct Case {
    int width, height, expectWidth, expectHeight;
  };
  // Load succeeds and clamps each side by itself: -5 becomes 0 and 2000000000 becomes the maximum,
  // while values equal to a limit pass unchanged.
  const Case cases[] = {{-5, 2000000000, 0, SWORDTYPE_MAX_SIDE}, {SWORDTYPE_MAX_SIDE, 0, SWORDTYPE_MAX_SIDE, 0}};
  for (const Case& c : cases) {
    cSwordTypeData s;
    ASSERT_TRUE(LoadOne(s, SwordFile(912, 1, c.width, c.height)));
    ASSERT_EQ(s.m_vecEntry.size(), 1u);
    EXPECT_EQ(s.m_vecEntry[0].m_nWidth, c.expectWidth) << c.width;
    EXPECT_EQ(s.m_vecEntry[0].m_nHeight, c.expectHeight) << c.height;
  }
}

TEST_F(DatabaseRecords, RoundTripsAtCurrentVersion) {
  cAnimeSetData set;
  set.m_vecAnime[1].m_vecFrame.push_back(cAnimeFrame());
  set.m_vecAnime[1].m_sSetting3 = -2;
  ExpectRoundTrip(set);
  cEffectData effect;
  effect.m_nReserved = 3;
  ExpectRoundTrip(effect);
  cScrEffectData scr;
  scr.m_nParam[4] = -9;
  ExpectRoundTrip(scr);
  cBmpCharaExcData bmp;
  bmp.m_bWideCells = 1;
  ExpectRoundTrip(bmp);
  cSwordTypeData sword;
  sword.m_vecEntry.resize(3);
  sword.m_vecEntry[2].m_nSrcY = 40;
  ExpectRoundTrip(sword);
}

TEST_F(DatabaseRecords, CopiesAreIndependent) {
  cAnimeSetData a;
  cAnimeSetData b = a;
  // The change is made two vectors deep, so a copy that shared animations or frames with its
  // source would fail here.
  b.m_vecAnime[0].m_vecFrame[0].m_nPattern = 9;
  EXPECT_EQ(a.m_vecAnime[0].m_vecFrame[0].m_nPattern, 0);
  // A copy registers its own members: saving it writes its values, not the source's.
  EXPECT_NE(SaveOne(b), SaveOne(a));
}

}  // namespace

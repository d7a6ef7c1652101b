// Reading and writing data\WorldMap.dat: the 912 layout, older versions, resizing, normalisation, damaged files and the stage search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records/WorldMapData.h"
#include "platform/Sjis.h"
#include "support/RecordWriter.h"
#include "support/ScratchDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Sjis(const char* utf8) { return plat::Utf8ToSjis(utf8); }

// What a test world holds, written by WriteWorldMap in the layout of any version.
struct TestEntry {
  std::int32_t value[14];  // entries 1 to 14 of a stage entry
  std::string name, path;
};
struct TestNode {
  std::int32_t x, y;
  std::string text;
  std::vector<TestEntry> entries;
};
struct TestChip {
  std::int32_t value, impassable, graphic;
  std::string name, text2;
};
struct TestMap {
  std::int32_t body[8];  // width, height, pitch, shift, start x, start y, colour, picture
  std::string name, text2;
  std::vector<TestChip> chips;
  std::vector<std::int32_t> cells;
  std::vector<TestNode> nodes, nodes2;
};

void WriteNodes(RecordWriter& w, const std::vector<TestNode>& nodes, int version) {
  w.Int(static_cast<std::int32_t>(nodes.size()));
  for (const TestNode& n : nodes) {
    w.Int(2).Int(n.x).Int(n.y).Int(1).Str(n.text);
    w.Int(static_cast<std::int32_t>(n.entries.size()));
    for (const TestEntry& e : n.entries) {
      // Entry 11 from 209, entries 12 to 14 from 758.
      const int count = version >= 758 ? 14 : version >= 209 ? 11 : 10;
      w.Int(count);
      for (int i = 0; i < count; ++i) w.Int(e.value[i]);
      w.Int(2).Str(e.name).Str(e.path);
    }
  }
}

RecordWriter WriteWorldMap(const TestMap& m, int version) {
  RecordWriter w;
  w.Int(version).Int(8);
  for (std::int32_t v : m.body) w.Int(v);
  w.Int(2).Str(m.name).Str(m.text2);
  w.Int(static_cast<std::int32_t>(m.chips.size()));
  for (const TestChip& c : m.chips)
    w.Int(3).Int(c.value).Int(c.impassable).Int(c.graphic).Int(2).Str(c.name).Str(c.text2);
  w.Int(static_cast<std::int32_t>(m.cells.size()));
  for (std::int32_t c : m.cells) w.Int(c);
  WriteNodes(w, m.nodes, version);
  WriteNodes(w, m.nodes2, version);
  return w;
}

// A 3 by 2 map (pitch 4) with two chip kinds, one node with two entries and a second list.
TestMap SmallMap() {
  TestMap m;
  const std::int32_t body[8] = {3, 2, 4, 2, 1, 1, 21, 1};
  std::copy(std::begin(body), std::end(body), m.body);
  m.name = Sjis("せかい");
  m.text2 = "t2";
  m.chips = {{7, 1, 3, "wall", "w2"}, {8, 0, 4, "grass", ""}};
  m.cells = {0, 1, 1, 0, 1, 0, 1, 0};
  TestEntry stage{{0, 2, 5, 1, 55, 66, 3, 4, 10, 2, 900, 1, 2, 3}, Sjis("ステージ"), "data\\stg4\\a-1.stg4"};
  TestEntry wall{{2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, "", ""};
  m.nodes = {{2, 1, "n", {stage, wall}}};
  m.nodes2 = {{0, 0, "second", {wall}}};
  return m;
}

Bytes SaveBytes(cWorldMapData& d) {
  DataFilePtr file = OpenDataBufferWrite();
  EXPECT_TRUE(d.Save(*file));
  return file->Bytes();
}

int LoadBytes(cWorldMapData& d, const Bytes& bytes) {
  return d.LoadFromData(OpenDataBufferRead(bytes, "data\\WorldMap.dat"));
}

TEST(WorldMapTest, Version912RoundTripIsByteExact) {
  const Bytes file = WriteWorldMap(SmallMap(), 912).Bytes();
  cWorldMapData d;
  ASSERT_EQ(LoadBytes(d, file), 1);
  EXPECT_EQ(SaveBytes(d), file);

  EXPECT_EQ(d.m_nWidth, 3);
  EXPECT_EQ(d.m_nPitch, 4);
  EXPECT_EQ(d.m_nBgColor, 21);
  EXPECT_EQ(d.m_strName, Sjis("せかい"));
  ASSERT_EQ(d.m_vecChip.size(), 2u);
  EXPECT_EQ(d.m_vecChip[1].m_strName, "grass");
  EXPECT_EQ(d.m_vecCell, SmallMap().cells);
  ASSERT_EQ(d.m_vecNode.size(), 1u);
  ASSERT_EQ(d.m_vecNode[0].m_vecEntry.size(), 2u);
  const cStageEntry& e = d.m_vecNode[0].m_vecEntry[0];
  EXPECT_EQ(e.m_nNeedTotalScore, 900);
  EXPECT_EQ(e.m_bNumbered, 1);
  EXPECT_EQ(e.m_nNumberB, 3);
  EXPECT_EQ(e.m_strStagePath, "data\\stg4\\a-1.stg4");
  EXPECT_EQ(d.m_vecNode2[0].m_strText, "second");

  // Through the disk as well, and the record reads back what it wrote.
  ScratchDir dir;
  ASSERT_EQ(d.SaveToFile("WorldMap.dat"), 1);
  cWorldMapData again;
  ASSERT_EQ(again.LoadFromFile("WorldMap.dat"), 1);
  EXPECT_EQ(SaveBytes(again), file);
}

TEST(WorldMapTest, NewWorldDefaults) {
  cWorldMapData d;
  EXPECT_EQ(d.m_nWidth, 20);
  EXPECT_EQ(d.m_nHeight, 15);
  EXPECT_EQ(d.m_nPitch, 32);
  EXPECT_EQ(d.m_nPitchShift, 5);
  EXPECT_EQ(d.m_nStartX, 9);
  EXPECT_EQ(d.m_nStartY, 7);
  EXPECT_EQ(d.m_nBgColor, 16);
  EXPECT_EQ(d.m_strName, Sjis("ワールド"));
  EXPECT_EQ(d.m_vecCell.size(), 15u * 32u);
  EXPECT_TRUE(d.m_vecNode.empty());
  ASSERT_EQ(d.m_vecNode2.size(), 1u);
  EXPECT_EQ(d.m_vecNode2[0].m_strText, Sjis("デフォルト"));
  ASSERT_EQ(d.m_vecNode2[0].m_vecEntry.size(), 1u);
  EXPECT_EQ(d.m_vecNode2[0].m_vecEntry[0].m_nNumberA, 1);
}

TEST(WorldMapTest, OlderVersionsOfTheStageEntry) {
  struct Case {
    int version;
    std::int32_t needTotal, numbered, numberA, numberB;
  };
  // Entry 11 is stored from 209 (older: 0); 12 to 14 from 758 (older: the defaults 0, 1, 0).
  const Case cases[] = {{208, 0, 0, 1, 0}, {209, 900, 0, 1, 0}, {757, 900, 0, 1, 0}, {758, 900, 1, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cWorldMapData d;
    ASSERT_EQ(LoadBytes(d, WriteWorldMap(SmallMap(), c.version).Bytes()), 1);
    const cStageEntry& e = d.m_vecNode.at(0).m_vecEntry.at(0);
    EXPECT_EQ(e.m_nCondCompare, 2);
    EXPECT_EQ(e.m_nNeedTotalScore, c.needTotal);
    EXPECT_EQ(e.m_bNumbered, c.numbered);
    EXPECT_EQ(e.m_nNumberA, c.numberA);
    EXPECT_EQ(e.m_nNumberB, c.numberB);
    EXPECT_EQ(e.m_strStagePath, "data\\stg4\\a-1.stg4");
  }
}

TEST(WorldMapTest, ChipKindsBefore812BecomeTheTenFixedKinds) {
  for (std::size_t stored : {3u, 12u}) {
    TestMap m = SmallMap();
    m.chips.assign(stored, TestChip{9, 0, 40, "x", "y"});
    cWorldMapData d;
    ASSERT_EQ(LoadBytes(d, WriteWorldMap(m, 800).Bytes()), 1);
    ASSERT_EQ(d.m_vecChip.size(), 10u) << stored;
    for (int i = 0; i < 10; ++i) {
      const cWorldMapChip& chip = d.m_vecChip[static_cast<std::size_t>(i)];
      EXPECT_EQ(chip.m_nGraphic, i);
      EXPECT_EQ(chip.m_bImpassable, i < 5 ? 1 : 0);
      EXPECT_EQ(chip.m_strName, Sjis(i < 5 ? "移動不可" : "移動可"));
      EXPECT_EQ(chip.m_strText2, "");
      // The value the system does not read survives for the stored kinds only.
      EXPECT_EQ(chip.m_nValue, static_cast<std::size_t>(i) < stored ? 9 : 0);
    }
  }
  // From 812 the kinds stay as stored.
  cWorldMapData d;
  ASSERT_EQ(LoadBytes(d, WriteWorldMap(SmallMap(), 812).Bytes()), 1);
  EXPECT_EQ(d.m_vecChip.size(), 2u);
  EXPECT_EQ(d.m_vecChip[0].m_nGraphic, 3);
}

TEST(WorldMapTest, SetSizeKeepsTheSharedCells) {
  cWorldMapData d;
  for (int r = 0; r < 15; ++r)
    for (int c = 0; c < 20; ++c) d.m_vecCell[static_cast<std::size_t>(r * 32 + c)] = r * 100 + c;

  ASSERT_EQ(d.SetSize(21, 10), 1);
  EXPECT_EQ(d.m_nPitch, 32);
  EXPECT_EQ(d.m_nPitchShift, 5);
  ASSERT_EQ(d.m_vecCell.size(), 320u);
  EXPECT_EQ(d.m_vecCell[9 * 32 + 19], 919);
  EXPECT_EQ(d.m_vecCell[3 * 32 + 20], 0);

  ASSERT_EQ(d.SetSize(33, 10), 1);
  EXPECT_EQ(d.m_nPitch, 64);
  EXPECT_EQ(d.m_nPitchShift, 6);
  EXPECT_EQ(d.m_vecCell[9 * 64 + 19], 919);

  ASSERT_EQ(d.SetSize(1, 2), 1);
  EXPECT_EQ(d.m_nPitch, 1);
  EXPECT_EQ(d.m_nPitchShift, 0);
  EXPECT_EQ(d.m_vecCell, (std::vector<std::int32_t>{0, 100}));

  // Refused sizes change nothing.
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 5}, {5, -1}, {1 << 30, 1 << 20}, {0x7fffffff, 1}}) {
    EXPECT_EQ(d.SetSize(w, h), 0) << w << "x" << h;
    EXPECT_EQ(d.m_nWidth, 1);
    EXPECT_EQ(d.m_vecCell.size(), 2u);
  }
}

TEST(WorldMapTest, LoadingBringsEverythingInsideTheMap) {
  TestMap m = SmallMap();
  m.body[4] = 3;    // start column = width
  m.body[5] = -4;   // start row negative
  m.cells[1] = 12;  // chip kind past the two kinds
  m.cells[3] = 12;  // outside the map's width: kept as it is
  m.cells[5] = -1;
  TestNode far{25, 0, "far", {}}, below{0, 2, "below", {}}, negative{-1, 0, "neg", {}}, kept{0, 0, "kept", {}};
  m.nodes = {far, kept, below, negative, far};
  m.nodes2 = {far};
  cWorldMapData d;
  ASSERT_EQ(LoadBytes(d, WriteWorldMap(m, 912).Bytes()), 1);
  EXPECT_EQ(d.m_nStartX, 2);
  EXPECT_EQ(d.m_nStartY, 0);
  EXPECT_EQ(d.m_vecCell, (std::vector<std::int32_t>{0, 0, 1, 12, 1, 0, 1, 0}));
  ASSERT_EQ(d.m_vecNode.size(), 1u);
  EXPECT_EQ(d.m_vecNode[0].m_strText, "kept");
  // The second list is kept as stored.
  ASSERT_EQ(d.m_vecNode2.size(), 1u);
  EXPECT_EQ(d.m_vecNode2[0].m_nX, 25);

  EXPECT_EQ(d.FindNode(POINT{0, 0}), &d.m_vecNode[0]);
  EXPECT_EQ(d.FindNode(POINT{2, 1}), nullptr);
}

TEST(WorldMapTest, ChipPictureNumbersAreHeldJustOutsideEverySheet) {
  struct Case {
    std::int32_t stored, loaded;
  };
  // From about 3.4 x 10^8 a number scaled to the sheet's pixels overflows an int.
  const Case cases[] = {{0, 0},
                        {WORLDMAP_CHIP_GRAPHIC_COUNT - 1, WORLDMAP_CHIP_GRAPHIC_COUNT - 1},
                        {WORLDMAP_CHIP_GRAPHIC_COUNT, WORLDMAP_CHIP_GRAPHIC_COUNT},
                        {335544320, WORLDMAP_CHIP_GRAPHIC_COUNT},
                        {0x7fffffff, WORLDMAP_CHIP_GRAPHIC_COUNT},
                        {-1, -1},
                        {-7, -1},
                        {INT32_MIN, -1}};
  for (const Case& c : cases) {
    TestMap m = SmallMap();
    m.chips[1].graphic = c.stored;
    cWorldMapData d;
    ASSERT_EQ(LoadBytes(d, WriteWorldMap(m, 912).Bytes()), 1) << c.stored;
    EXPECT_EQ(d.m_vecChip[1].m_nGraphic, c.loaded) << c.stored;
    EXPECT_EQ(d.m_vecChip[0].m_nGraphic, 3);
  }
}

TEST(WorldMapTest, DamagedFilesLeaveTheRecordAsItWas) {
  struct Case {
    const char* what;
    void (*damage)(TestMap&);
  };
  // Body entries: 0 width, 1 height, 2 pitch, 3 shift.
  const Case cases[] = {
      {"width 0", [](TestMap& m) { m.body[0] = 0; }},
      {"negative height", [](TestMap& m) { m.body[1] = -2; }},
      {"pitch not a power of two", [](TestMap& m) { m.body[2] = 3; }},
      {"pitch below the width", [](TestMap& m) { m.body[2] = 2, m.body[3] = 1, m.cells.resize(4); }},
      {"pitch above the smallest", [](TestMap& m) { m.body[2] = 8, m.body[3] = 3, m.cells.resize(16); }},
      {"shift off", [](TestMap& m) { m.body[3] = 3; }},
      {"height beyond the cells", [](TestMap& m) { m.body[1] = 3; }},
      {"cells beyond the height", [](TestMap& m) { m.cells.resize(12); }},
  };
  cWorldMapData d;
  ASSERT_EQ(LoadBytes(d, WriteWorldMap(SmallMap(), 912).Bytes()), 1);
  const Bytes before = SaveBytes(d);
  for (const Case& c : cases) {
    TestMap m = SmallMap();
    c.damage(m);
    EXPECT_EQ(LoadBytes(d, WriteWorldMap(m, 912).Bytes()), 0) << c.what;
    EXPECT_EQ(SaveBytes(d), before) << c.what;
  }

  // Cut anywhere, the file is refused and changes nothing.
  const RecordWriter w = WriteWorldMap(SmallMap(), 912);
  for (std::size_t cut : w.Boundaries()) {
    if (cut == w.Bytes().size()) continue;
    EXPECT_EQ(LoadBytes(d, w.Truncated(cut)), 0) << cut;
    EXPECT_EQ(SaveBytes(d), before) << cut;
  }

  // More cells than the player holds, though width, pitch and count agree: their places on the
  // screen would overflow. The cells in one piece: a value at a time would take long.
  constexpr auto kRows = static_cast<std::int32_t>(cWorldMapData::kMaxCells + 1);
  RecordWriter tall;
  tall.Int(912).Int(8).Int(1).Int(kRows).Int(1).Int(0).Int(0).Int(0).Int(16).Int(0).Int(2).Str("").Str("");
  tall.Int(1).Int(3).Int(0).Int(0).Int(0).Int(2).Str("").Str("");  // one chip kind
  const std::vector<std::int32_t> cells(static_cast<std::size_t>(kRows), 0);
  tall.Int(kRows).Raw(cells.data(), cells.size() * sizeof cells[0]);
  tall.Int(0).Int(0);  // no nodes in either list
  EXPECT_EQ(LoadBytes(d, tall.Bytes()), 0);
  EXPECT_EQ(SaveBytes(d), before);

  // A newer file is refused.
  RecordWriter newer = WriteWorldMap(SmallMap(), 913);
  EXPECT_EQ(LoadBytes(d, newer.Bytes()), 0);
  EXPECT_EQ(g_bNewerDataFile, 1);
  EXPECT_EQ(SaveBytes(d), before);
}

TEST(WorldMapTest, FindStageEntryMatchesTheProgressName) {
  cWorldMapData d;
  cWorldNode node;
  node.m_nX = 1;
  auto entry = [](std::int32_t kind, const char* path, std::int32_t numbered, std::int32_t a, std::int32_t b) {
    cStageEntry e;
    e.m_nKind = kind;
    e.m_strStagePath = path;
    e.m_bNumbered = numbered;
    e.m_nNumberA = a;
    e.m_nNumberB = b;
    return e;
  };
  node.m_vecEntry = {entry(STAGEENTRY_WALL, "w.stg4", 0, 1, 0),
                     entry(STAGEENTRY_STAGE, "data\\stg4\\a-1.stg4", 0, 1, 0),
                     entry(STAGEENTRY_STAGE, "b.stg4", 1, 2, 5), entry(STAGEENTRY_STAGE, "c-1x-12.stg4", 0, 1, 0)};
  d.m_vecNode = {node};

  struct Case {
    const char* name;
    int numbered, first, second, found;
  };
  const Case cases[] = {
      {"data\\stg4\\a.", 0, 0, 0, 1},  // "-1" and what follows become the dot
      {"data\\stg4\\a-1.", 0, 0, 0, 0},
      {"DATA\\stg4\\a.", 0, 0, 0, 0},  // byte for byte
      {"data\\stg4\\a.", 1, 1, 0, 0},  // the entry is not numbered
      {"b.", 0, 0, 0, 0},              // the entry is numbered
      {"b.", 1, 2, 5, 1},
      {"b.", 1, 2, 6, 0},
      {"c-1x.", 0, 0, 0, 1},  // the last "-1" counts
      {"w.", 0, 0, 0, 0},     // walls are never stages
  };
  for (const Case& c : cases)
    EXPECT_EQ(d.FindStageEntry(c.name, c.numbered, c.first, c.second), c.found) << c.name << " " << c.numbered;
}

}  // namespace

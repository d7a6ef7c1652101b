// Stored layouts of the flow records: every field in place at 912, exact reads at every gate.
#include <gtest/gtest.h>

#include "FakeFlowRefs.h"
#include "FlowFileWriter.h"

namespace {
// Distinct small values, valid for every field (types, triggers and indexes stay in range).
template <class T>
FieldValues DistinctValues(const Layout<T>& layout) {
  FieldValues values;
  int n = 0;
  for (const auto& f : layout)
    for (int i = 0; i < f.count; ++i) values[f.name].push_back(++n % 20 + 1);
  return values;
}

// Writes one record of version `version` holding `values` (the list extras empty).
template <class T>
void WriteRecord(RecordWriter& w, int version, const FieldValues& values);
template <>
void WriteRecord<cFlow>(RecordWriter& w, int version, const FieldValues& v) {
  WriteFlow(w, version, {v});
}
template <>
void WriteRecord<cFlowCmd>(RecordWriter& w, int version, const FieldValues& v) {
  WriteCmd(w, version, {v});
}
template <>
void WriteRecord<cCond>(RecordWriter& w, int version, const FieldValues& v) {
  WriteCond(w, version, v);
}
template <>
void WriteRecord<cEdMove>(RecordWriter& w, int version, const FieldValues& v) {
  WriteBody(w, kEdMoveFields, version, v, {});
}
template <>
void WriteRecord<cEdShot>(RecordWriter& w, int version, const FieldValues& v) {
  WriteBody(w, kEdShotFields, version, v, {});
}
template <>
void WriteRecord<cKeyCond>(RecordWriter& w, int version, const FieldValues& v) {
  WriteKeyCond(w, version, {v});
}
template <>
void WriteRecord<cCondList>(RecordWriter& w, int version, const FieldValues& v) {
  WriteCondList(w, version, {v});
}

// Every version at which one of the records gains or loses a field, and its neighbours.
constexpr int kGateVersions[] = {0,   42,  43,  109, 110, 157, 158, 159, 161, 162, 196, 197, 210,
                                 211, 212, 213, 635, 636, 670, 671, 675, 676, 761, 762, 763, 764,
                                 765, 766, 767, 882, 883, 890, 891, 892, 893, 911, 912};

template <class T>
void CheckLayout(const Layout<T>& layout, int fieldsAt912) {
  FakeFlowRefs refs;
  EXPECT_EQ(FieldCount(layout, 912), fieldsAt912);
  FieldValues values = DistinctValues(layout);
  values["m_cNumbering"] = {0};  // a flow command
  values["m_cType"] = {CMD_WAIT};

  T loaded;
  ASSERT_TRUE(LoadExactly(loaded, DataFile(912, [&](RecordWriter& w) { WriteRecord<T>(w, 912, values); })));
  for (const auto& f : layout) {
    if (f.until <= 912) continue;  // dropped values of old layouts
    for (int i = 0; i < f.count; ++i) EXPECT_EQ(f.get(loaded, i), values[f.name][i].v) << f.name << "[" << i << "]";
  }

  for (int version : kGateVersions) {
    T old;
    EXPECT_TRUE(LoadExactly(old, DataFile(version, [&](RecordWriter& w) { WriteRecord<T>(w, version, values); })))
        << "version " << version;
  }
}

TEST(RecordLayout, FlowBody) { CheckLayout(kFlowFields, 10); }
TEST(RecordLayout, CommandBody) { CheckLayout(kCmdFields, 8); }
TEST(RecordLayout, ConditionBody) { CheckLayout(kCondFields, 21); }
TEST(RecordLayout, MovementPart) { CheckLayout(kEdMoveFields, 35); }
TEST(RecordLayout, ShotPart) { CheckLayout(kEdShotFields, 64); }
TEST(RecordLayout, KeyCondition) { CheckLayout(kKeyCondFields, 5); }
TEST(RecordLayout, ConditionListPart) { CheckLayout(kCondListFields, 2); }

TEST(RecordLayout, OldConditionBodiesAreShort) {
  // Version 109: kind, constant, two dropped 16-bit values, comparison, option 5, option 10.
  EXPECT_EQ(FieldCount(kCondFields, 109), 7);
  EXPECT_EQ(FieldCount(kCondFields, 42), 6);
  FakeFlowRefs refs;
  cCond c109;
  ASSERT_TRUE(LoadExactly(c109, DataFile(109, [](RecordWriter& w) {
                            WriteCond(w, 109,
                                      {{"m_cKind", {1}},
                                       {"m_nConst", {77}},
                                       {"dropped1", {-5}},
                                       {"m_cCompare", {3}},
                                       {"m_cCondOption", {1}},
                                       {"m_cCondOption2", {9}}});
                          })));
  EXPECT_EQ(c109.m_cKind, 1);
  EXPECT_EQ(c109.m_nConst, 77);
  EXPECT_EQ(c109.m_cCompare, 3);
  EXPECT_EQ(c109.m_cCondOption, 1);
  EXPECT_EQ(c109.m_cCondOption2, 9);
  EXPECT_EQ(c109.m_nRandMin, 0);
  // 4 bytes of block count, 12 of blocks, 4 of string count.
  EXPECT_EQ(DataFile(109, [](RecordWriter& w) { WriteCond(w, 109, {}); }).Bytes().size(), 4u + 4 + 12 + 4);

  cCond c42;
  c42.m_cCondOption = 6;
  ASSERT_TRUE(LoadExactly(c42, DataFile(42, [](RecordWriter& w) { WriteCond(w, 42, {{"m_cCondOption2", {4}}}); })));
  EXPECT_EQ(c42.m_cCondOption, 6);
  EXPECT_EQ(c42.m_cCondOption2, 4);
}

TEST(RecordLayout, ShotPartOfVersion200HoldsFiftyFourBlocks) {
  EXPECT_EQ(FieldCount(kEdShotFields, 200), 54);
  EXPECT_EQ(FieldCount(kEdMoveFields, 157), 28);
}

TEST(RecordLayout, CurrentBodiesHaveTheirByteSizes) {
  // Bytes of the numeric blocks at 912: flow 10, command 12, condition 32.
  const auto blockBytes = [](const auto& layout) {
    int n = 0;
    for (const auto& f : layout) n += f.width * f.count;
    return n;
  };
  EXPECT_EQ(blockBytes(kFlowFields), 10);
  EXPECT_EQ(blockBytes(kCmdFields), 12);
  EXPECT_EQ(blockBytes(kCondFields) - 4, 32);  // less the two dropped 16-bit values
}
}  // namespace

// Layouts of the flow records as the files store them, and the writers built on them.
#include "FlowFileWriter.h"

#include <cstddef>

namespace {
// Describes the flow record bodies as tables of stored blocks and writes test records from them at
// a chosen data version. WriteBody walks a table in order, skips entries outside the version's
// range and takes values by field name, so table order is file order. The Write functions add what
// a table cannot express: counted lists, optional parts behind a presence word and nested flows.
// WriteFlow and WriteCmd call each other, since a command can hold flows. The tables also carry
// getters that read a member as a double.
template <class M>
double Elem(const M& m, int) {
  return static_cast<double>(m);
}
// Array members match both overloads, and this one wins as the more specialized. Index 2 of
// m_sFormParam gives its third value.
template <class M, std::size_t N>
double Elem(const M (&m)[N], int i) {
  return static_cast<double>(m[i]);
}
}  // namespace

// The member's name becomes the key looked up in FieldValues, so renaming a member changes the key
// tests must use. The lambda captures nothing, which lets it convert to the plain function pointer
// in FieldDesc.
#define FIELD(T, m, width, count, from)                                            \
  {                                                                                \
#m, width, count, from, kNever, [](const T& r, int i) { return Elem(r.m, i); } \
  }

// Newer blocks sit between older ones, not at the end: a flow has 8 blocks below version 762, 9 up
// to 766 and 10 from 767.
const Layout<cFlow> kFlowFields = {
    FIELD(cFlow, m_cFlowId, 1, 1, kAlways),       FIELD(cFlow, m_cGroup, 1, 1, kAlways),
    FIELD(cFlow, m_bExcluded, 1, 1, kAlways),     FIELD(cFlow, m_cCondJoin, 1, 1, kAlways),
    FIELD(cFlow, m_bLatch, 1, 1, kAlways),        FIELD(cFlow, m_cTrigger, 1, 1, kAlways),
    FIELD(cFlow, m_bOtherIsTarget, 1, 1, 762),    FIELD(cFlow, m_cTargetSlot, 1, 1, 767),
    FIELD(cFlow, m_cKeyTolerance, 1, 1, kAlways), FIELD(cFlow, m_bKeyContinuous, 1, 1, kAlways),
};

const Layout<cFlowCmd> kCmdFields = {
    FIELD(cFlowCmd, m_cNumbering, 1, 1, kAlways), FIELD(cFlowCmd, m_cType, 1, 1, kAlways),
    FIELD(cFlowCmd, m_sUseTime, 2, 1, kAlways),   FIELD(cFlowCmd, m_sUseTimeStep, 2, 1, kAlways),
    FIELD(cFlowCmd, m_bInstant, 1, 1, kAlways),   FIELD(cFlowCmd, m_sSound, 2, 1, kAlways),
    FIELD(cFlowCmd, m_cCmdOption, 1, 1, kAlways), FIELD(cFlowCmd, m_sAnime, 2, 1, kAlways),
};

// Two 2-byte blocks are stored only below version 110 and have no member, so their getter is null
// and must be checked before a call. The same version brings in 12 blocks: the count is 6 below
// 43, 7 up to 109, 17 from 110, 19 from 883 and 21 from 893.
const Layout<cCond> kCondFields = {
    FIELD(cCond, m_cKind, 1, 1, kAlways),        FIELD(cCond, m_nConst, 4, 1, kAlways),
    {"dropped1", 2, 1, kAlways, 110, nullptr},   {"dropped2", 2, 1, kAlways, 110, nullptr},
    FIELD(cCond, m_nRandMin, 4, 1, 110),         FIELD(cCond, m_nRandMax, 4, 1, 110),
    FIELD(cCond, m_cLeftSubject, 1, 1, 110),     FIELD(cCond, m_cLeftStatus, 1, 1, 110),
    FIELD(cCond, m_cLeftSource, 1, 1, 110),      FIELD(cCond, m_cLeftScope, 1, 1, 110),
    FIELD(cCond, m_sVarIndex, 2, 1, 110),        FIELD(cCond, m_cOperandKind, 1, 1, 110),
    FIELD(cCond, m_cRightSubject, 1, 1, 110),    FIELD(cCond, m_cRightStatus, 1, 1, 110),
    FIELD(cCond, m_cRightScope, 1, 1, 110),      FIELD(cCond, m_sRightVarIndex, 2, 1, 110),
    FIELD(cCond, m_cCompare, 1, 1, kAlways),     FIELD(cCond, m_cCondOption, 1, 1, 43),
    FIELD(cCond, m_cLeftCoord, 1, 1, 883),       FIELD(cCond, m_cRightCoord, 1, 1, 883),
    FIELD(cCond, m_cLeftOption, 1, 1, 893),      FIELD(cCond, m_cRightOption, 1, 1, 893),
    FIELD(cCond, m_cCondOption2, 1, 1, kAlways),
};

// Each flag is a block of its own. One entry with count 7 would write the same flag bytes but a
// block count 6 too low. The key includes the index, as in m_cFlag[3].
#define FLAG(k)                                                                                           \
  {                                                                                                       \
    "m_cFlag[" #k "]", 1, 1, kAlways, kNever, [](const cEdMove& r, int) { return Elem(r.m_cFlag[k], 0); } \
  }

// Grows from 28 blocks below version 158 to 35 from 892. m_dMoveScale is the one 8-byte block and
// is written as a double.
const Layout<cEdMove> kEdMoveFields = {
    FIELD(cEdMove, m_cMoveMode, 1, 1, kAlways),
    FIELD(cEdMove, m_cMoveOption1, 1, 1, kAlways),
    FIELD(cEdMove, m_sAngle, 2, 1, kAlways),
    FIELD(cEdMove, m_sAngleStep, 2, 1, kAlways),
    FIELD(cEdMove, m_cMoveOption2, 1, 1, 158),
    FIELD(cEdMove, m_cMoveOption3, 1, 1, kAlways),
    FIELD(cEdMove, m_cMoveOption4, 1, 1, kAlways),
    FIELD(cEdMove, m_sTargetX, 2, 1, kAlways),
    FIELD(cEdMove, m_sTargetY, 2, 1, kAlways),
    FIELD(cEdMove, m_sTargetDotX, 2, 1, kAlways),
    FIELD(cEdMove, m_sTargetDotY, 2, 1, kAlways),
    FIELD(cEdMove, m_cMoveOption5, 1, 1, kAlways),
    FIELD(cEdMove, m_cMoveOption6, 1, 1, 891),
    FIELD(cEdMove, m_cMoveOption7, 1, 1, 892),
    FLAG(0),
    FLAG(1),
    FLAG(2),
    FLAG(3),
    FLAG(4),
    FLAG(5),
    FLAG(6),
    FIELD(cEdMove, m_cFlag8, 1, 1, 162),
    FIELD(cEdMove, m_cPrepareMode, 1, 1, kAlways),
    FIELD(cEdMove, m_sMoveValue1, 2, 1, kAlways),
    FIELD(cEdMove, m_sMoveValue2, 2, 1, kAlways),
    FIELD(cEdMove, m_sDistance, 2, 1, kAlways),
    FIELD(cEdMove, m_sDistanceStep, 2, 1, kAlways),
    FIELD(cEdMove, m_cMoveOption8, 1, 1, 159),
    FIELD(cEdMove, m_sHomingSlack, 2, 1, kAlways),
    FIELD(cEdMove, m_sHomingSlackStep, 2, 1, kAlways),
    FIELD(cEdMove, m_cMoveOption9, 1, 1, kAlways),
    FIELD(cEdMove, m_sMoveValue3, 2, 1, kAlways),
    FIELD(cEdMove, m_dMoveScale, 8, 1, kAlways),
    FIELD(cEdMove, m_cMoveOption10, 1, 1, 162),
    FIELD(cEdMove, m_cMoveOption11, 1, 1, 767),
};

// An entry with count 3, such as m_sFormParam, takes 6 bytes but adds only 1 to the block count.
// The three acceleration entries start together at version 213.
const Layout<cEdShot> kEdShotFields = {
    FIELD(cEdShot, m_cShotNum, 1, 1, kAlways),
    FIELD(cEdShot, m_cFormation, 1, 1, kAlways),
    FIELD(cEdShot, m_sFormParam, 2, 3, kAlways),
    FIELD(cEdShot, m_cFormTarget, 1, 1, 671),
    FIELD(cEdShot, m_cDirKind, 1, 1, kAlways),
    FIELD(cEdShot, m_bAim, 1, 1, kAlways),
    FIELD(cEdShot, m_cFormTargetSlot, 1, 1, 767),
    FIELD(cEdShot, m_sAngle, 2, 1, kAlways),
    FIELD(cEdShot, m_sAngleStep, 2, 1, kAlways),
    FIELD(cEdShot, m_bMirrorAngle, 1, 1, 158),
    FIELD(cEdShot, m_sSpread, 2, 1, kAlways),
    FIELD(cEdShot, m_bFormRotate, 1, 1, kAlways),
    FIELD(cEdShot, m_cCloneNum, 1, 1, kAlways),
    FIELD(cEdShot, m_sOffsetX, 2, 1, kAlways),
    FIELD(cEdShot, m_sOffsetXStep, 2, 1, kAlways),
    FIELD(cEdShot, m_sOffsetY, 2, 1, kAlways),
    FIELD(cEdShot, m_sOffsetYStep, 2, 1, kAlways),
    FIELD(cEdShot, m_bMirrorOffsetX, 1, 1, kAlways),
    FIELD(cEdShot, m_bMirrorOffsetY, 1, 1, kAlways),
    FIELD(cEdShot, m_sGraphic, 2, 1, kAlways),
    FIELD(cEdShot, m_cLayer, 1, 1, kAlways),
    FIELD(cEdShot, m_bHidden, 1, 1, kAlways),
    FIELD(cEdShot, m_bGroupOfShooter, 1, 1, kAlways),
    FIELD(cEdShot, m_cGroup, 1, 1, kAlways),
    FIELD(cEdShot, m_cShotOption1, 1, 1, kAlways),
    FIELD(cEdShot, m_cScale, 1, 1, kAlways),
    FIELD(cEdShot, m_cShotOption2, 1, 1, kAlways),
    FIELD(cEdShot, m_cMoveKind, 1, 1, kAlways),
    FIELD(cEdShot, m_sMoveParam, 2, 3, kAlways),
    FIELD(cEdShot, m_cMoveTargetSlot, 1, 1, 767),
    FIELD(cEdShot, m_bScrollSync, 1, 1, 211),
    FIELD(cEdShot, m_sSpeed, 2, 1, kAlways),
    FIELD(cEdShot, m_sSpeedStep, 2, 1, kAlways),
    FIELD(cEdShot, m_bAccel, 1, 1, 213),
    FIELD(cEdShot, m_sAccel, 2, 1, 213),
    FIELD(cEdShot, m_sAccelStep, 2, 1, 213),
    FIELD(cEdShot, m_sRange, 2, 1, kAlways),
    FIELD(cEdShot, m_bRange, 1, 1, kAlways),
    FIELD(cEdShot, m_sRangeStep, 2, 1, kAlways),
    FIELD(cEdShot, m_bStopAtRange, 1, 1, kAlways),
    FIELD(cEdShot, m_bLifetime, 1, 1, kAlways),
    FIELD(cEdShot, m_sLifetime, 2, 1, kAlways),
    FIELD(cEdShot, m_sLifetimeStep, 2, 1, kAlways),
    FIELD(cEdShot, m_bThroughBlocks, 1, 1, kAlways),
    FIELD(cEdShot, m_bPierceChara, 1, 1, kAlways),
    FIELD(cEdShot, m_bPierceBlockChara, 1, 1, 636),
    FIELD(cEdShot, m_bShotCollide, 1, 1, kAlways),
    FIELD(cEdShot, m_cVanishValue, 1, 1, kAlways),
    FIELD(cEdShot, m_nPower, 4, 1, kAlways),
    FIELD(cEdShot, m_sShotOption3, 2, 1, kAlways),
    FIELD(cEdShot, m_cImpact, 1, 1, kAlways),
    FIELD(cEdShot, m_sEffect, 2, 1, kAlways),
    FIELD(cEdShot, m_cItemPalette, 1, 1, kAlways),
    FIELD(cEdShot, m_sItem, 2, 1, kAlways),
    FIELD(cEdShot, m_cBlockMode, 1, 1, kAlways),
    FIELD(cEdShot, m_cSummonOption1, 1, 1, kAlways),
    FIELD(cEdShot, m_cSummonOption2, 1, 1, 197),
    FIELD(cEdShot, m_cSummonPalette, 1, 1, kAlways),
    FIELD(cEdShot, m_sSummonIndex, 2, 1, kAlways),
    FIELD(cEdShot, m_cSummonGroup, 1, 1, kAlways),
    FIELD(cEdShot, m_cSummonOption3, 1, 1, kAlways),
    FIELD(cEdShot, m_bSummonFlip, 1, 1, kAlways),
    FIELD(cEdShot, m_bAttackForOwner, 1, 1, 762),
    FIELD(cEdShot, m_cOwnerFlowId, 1, 1, 762),
};

const Layout<cKeyCond> kKeyCondFields = {
    FIELD(cKeyCond, m_bMirrorByFacing, 1, 1, kAlways), FIELD(cKeyCond, m_sHoldMin, 2, 1, kAlways),
    FIELD(cKeyCond, m_sHoldMax, 2, 1, kAlways),        FIELD(cKeyCond, m_bAnyHold, 1, 1, kAlways),
    FIELD(cKeyCond, m_cMatchMode, 1, 1, kAlways),
};

const Layout<cCondList> kCondListFields = {
    FIELD(cCondList, m_bEnabled, 1, 1, kAlways),
    FIELD(cCondList, m_cMatchMode, 1, 1, kAlways),
};

#undef FLAG
#undef FIELD

// Values travel as doubles, which hold every 4-byte integer exactly. The value must fit the signed
// type of its width, since converting an out-of-range double is undefined: a byte of 200 has to be
// given as -56. Any width other than 1, 2 or 4 is written as 8 bytes.
void WriteBlock(RecordWriter& w, int width, double value) {
  switch (width) {
    case 1: w.Char(static_cast<std::int8_t>(value)); break;
    case 2: w.Short(static_cast<std::int16_t>(value)); break;
    case 4: w.Int(static_cast<std::int32_t>(value)); break;
    default: w.Double(value); break;
  }
}

void WriteCond(RecordWriter& w, int version, const FieldValues& cond) { WriteBody(w, kCondFields, version, cond, {}); }

void WriteKeyCond(RecordWriter& w, int version, const KeyCondDesc& key) {
  WriteBody(w, kKeyCondFields, version, key.body, {});
  // The states are single bytes behind their own count, outside the block count of the body; a new
  // KeyCondDesc has 19.
  w.Int(static_cast<std::int32_t>(key.states.size()));
  for (std::int8_t s : key.states) w.Char(s);
}

void WriteCondList(RecordWriter& w, int version, const CondListDesc& list) {
  WriteBody(w, kCondListFields, version, list.body, {});
  // Versions 764 and 765 store the list's two settings without a count or conditions; conditions
  // given for them are left out silently.
  if (version < 766) return;
  w.Int(static_cast<std::int32_t>(list.conds.size()));
  for (const auto& c : list.conds) WriteCond(w, version, c);
}

void WriteCmd(RecordWriter& w, int version, const CmdDesc& cmd) {
  WriteBody(w, kCmdFields, version, cmd.body, {cmd.text});
  // An absent part is just the word 0; a present one is the word 1 and its body.
  w.Int(cmd.move ? 1 : 0);
  if (cmd.move) WriteBody(w, kEdMoveFields, version, *cmd.move, {});
  w.Int(cmd.shot ? 1 : 0);
  if (cmd.shot) WriteBody(w, kEdShotFields, version, *cmd.shot, {});
  // Older files have no presence word at all, not a 0; writing one would shift everything behind
  // it by 4 bytes.
  if (version >= 764) {
    w.Int(cmd.condList ? 1 : 0);
    if (cmd.condList) WriteCondList(w, version, *cmd.condList);
  }
  w.Int(static_cast<std::int32_t>(cmd.flows.size()));
  // The recursion ends at a command without flows; descriptions own their flows by value, so they
  // cannot form a cycle.
  for (const auto& f : cmd.flows) WriteFlow(w, version, f);
  w.Int(static_cast<std::int32_t>(cmd.params.size()));
  for (std::int32_t p : cmd.params) w.Int(p);
}

void WriteFlow(RecordWriter& w, int version, const FlowDesc& flow) {
  std::vector<std::string> strings;
  // Below version 676 the string count is 0, not 1 with an empty name.
  if (version >= 676) strings.push_back(flow.name);
  WriteBody(w, kFlowFields, version, flow.body, strings);
  w.Int(static_cast<std::int32_t>(flow.conds.size()));
  for (const auto& c : flow.conds) WriteCond(w, version, c);
  w.Int(static_cast<std::int32_t>(flow.keys.size()));
  for (const auto& k : flow.keys) WriteKeyCond(w, version, k);
  w.Int(static_cast<std::int32_t>(flow.cmds.size()));
  for (const auto& c : flow.cmds) WriteCmd(w, version, c);
}

// The bytes must start with the version header, as DataFile writes it.
DataFilePtr OpenBytes(const std::vector<std::uint8_t>& bytes) { return OpenDataBufferRead(bytes, "test.dat"); }

// Damaged flow files: bad counts, unknown types and triggers, and every truncation fail cleanly.
#include <gtest/gtest.h>

#include <functional>

#include "FakeFlowRefs.h"
#include "FlowFileWriter.h"

namespace {
// Builds flow files value by value, puts one bad value in them or cuts off their end, and checks
// that the failure shows both in the result of Load and in the state of the stream. FlowBody and
// CmdBody write a sound body and leave the counts that follow it to the caller, so a case can
// place its bad number exactly. Other tests load sound files built by the same helpers, so that a
// refusal can be put down to the damage.
constexpr std::int32_t kHuge = 0x7FFFFFFF;

// Writes the flow's own fields and one empty string. The caller must go on with three counts in
// this order: conditions, key conditions, commands. Three zeros therefore complete an empty flow.
void FlowBody(RecordWriter& w, int version, int trigger = 0) {
  WriteBody(w, kFlowFields, version, {{"m_cTrigger", {trigger}}}, {""});
}

// Fixed to the 912 layout, so it belongs in 912 files. The numbering decides how the type is
// judged: with 0 it is a command type (39 loads, 40 fails), with 1 an item kind (24 loads, 25
// fails).
void CmdBody(RecordWriter& w, int numbering, int type) {
  WriteBody(w, kCmdFields, 912, {{"m_cNumbering", {numbering}}, {"m_cType", {type}}}, {""});
}

// A flow of one command whose bytes after its body `tail` writes.
std::function<void(RecordWriter&)> FlowWithCmd(int numbering, int type, std::function<void(RecordWriter&)> tail) {
  // Captures by value because the returned function runs after the arguments are gone. `tail`
  // starts where the command's optional parts are expected.
  return [=](RecordWriter& w) {
    FlowBody(w, 912);
    w.Int(0).Int(0).Int(1);
    CmdBody(w, numbering, type);
    tail(w);
  };
}

// Three zeros for the optional parts and one for the sub-flow count. The parameter count comes
// next and is still the caller's to write.
void NoPartsNoFlows(RecordWriter& w) { w.Int(0).Int(0).Int(0).Int(0); }

// Unlike FlowWithCmd, this writes a complete command in the layout of `version`, which leaves the
// numbering and type as the values under test.
std::function<void(RecordWriter&)> Cmd(int numbering, int type, int version = 912) {
  return [=](RecordWriter& w) {
    FlowBody(w, version);
    w.Int(0).Int(0).Int(1);
    WriteCmd(w, version, {{{"m_cNumbering", {numbering}}, {"m_cType", {type}}}});
  };
}

struct DamageCase {
  const char* what;
  int version;
  std::function<void(RecordWriter&)> write;
};

TEST(DamagedFlow, BadCountsTypesAndTriggersFailTheLoad) {
  FakeFlowRefs refs;
  const DamageCase cases[] = {
      {"negative condition count", 912,
       [](RecordWriter& w) {
         FlowBody(w, 912);
         w.Int(-1);
       }},
      {"huge condition count", 912,
       [](RecordWriter& w) {
         FlowBody(w, 912);
         w.Int(kHuge);
       }},
      {"huge key condition count", 912,
       [](RecordWriter& w) {
         FlowBody(w, 912);
         w.Int(0).Int(kHuge);
       }},
      {"huge command count", 912,
       [](RecordWriter& w) {
         FlowBody(w, 912);
         w.Int(0).Int(0).Int(0x10000000);
       }},
      {"huge key state count", 912,
       [](RecordWriter& w) {
         FlowBody(w, 912);
         w.Int(0).Int(1);
         WriteBody(w, kKeyCondFields, 912, {}, {});
         w.Int(kHuge).Int(0);
       }},
      {"huge parameter count", 912,
       FlowWithCmd(0, CMD_WAIT, [](RecordWriter& w) { w.Int(0).Int(0).Int(0).Int(0).Int(0x40000000).Int(1); })},
      {"huge sub-flow count", 912, FlowWithCmd(1, 1, [](RecordWriter& w) { w.Int(0).Int(0).Int(0).Int(kHuge); })},
      {"huge condition part count", 912,
       FlowWithCmd(0, CMD_FLOW_CONTROL,
                   [](RecordWriter& w) {
                     // The third optional part is marked present, so a condition list body follows
                     // it, and the count behind that body is the damaged one.
                     w.Int(0).Int(0).Int(1);
                     WriteBody(w, kCondListFields, 912, {}, {});
                     w.Int(kHuge);
                   })},
      {"part cut short", 912, FlowWithCmd(0, CMD_SHOT, [](RecordWriter& w) { w.Int(0).Int(1).Int(64).Char(1); })},
      {"command body with too many blocks", 912,
       [](RecordWriter& w) {
         FlowBody(w, 912);
         // Nine one-byte blocks really are there and the rest of the command is complete, so the
         // file does not run short: the block count itself has to be refused.
         w.Int(0).Int(0).Int(1).Int(9);
         for (int i = 0; i < 9; ++i) w.Char(0);
         w.Int(0);
         NoPartsNoFlows(w);
         w.Int(0);
       }},
      {"command type 40", 912, Cmd(0, 40)},
      {"negative command type", 912, Cmd(0, -1)},
      {"item kind 25", 912, Cmd(1, 25)},
      {"numbering 2", 912, Cmd(2, 1)},
      {"type 39 of 733 moves past the last type", 733, Cmd(0, 39, 733)},
      {"trigger 27", 912,
       [](RecordWriter& w) {
         FlowBody(w, 912, 27);
         w.Int(0).Int(0).Int(0);
       }},
      {"negative trigger", 912,
       [](RecordWriter& w) {
         FlowBody(w, 912, -1);
         w.Int(0).Int(0).Int(0);
       }},
      {"trigger 23 of 899 moves past the last trigger", 899,
       [](RecordWriter& w) {
         // Triggers of an 899 file are moved up on load. 22 still lands in range, as the next test
         // shows, while 23 lands beyond it.
         FlowBody(w, 899, 23);
         w.Int(0).Int(0).Int(0);
       }},
      {"trigger 127 of 100", 100,
       [](RecordWriter& w) {
         FlowBody(w, 100, 127);
         w.Int(0).Int(0).Int(0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RecordWriter file = DataFile(c.version, c.write);
    DataFilePtr in = OpenBytes(file.Bytes());
    // The file has to open first, otherwise the failure would not be Load's.
    ASSERT_TRUE(in);
    cFlow flow;
    EXPECT_FALSE(flow.Load(*in));
    EXPECT_FALSE(in->Ok());
  }
}

TEST(DamagedFlow, TheSameFilesWithSoundValuesLoad) {
  // These differ from damaged cases above only in the value that was out of range.
  FakeFlowRefs refs;
  const DamageCase cases[] = {
      {"command type 39", 912, Cmd(0, 39)},
      {"item kind 24", 912, Cmd(1, 24)},
      {"type 38 of 733", 733, Cmd(0, 38, 733)},
      {"trigger 22 of 899", 899,
       [](RecordWriter& w) {
         FlowBody(w, 899, 22);
         w.Int(0).Int(0).Int(0);
       }},
  };
  for (const auto& c : cases) {
    cFlow flow;
    EXPECT_TRUE(LoadExactly(flow, DataFile(c.version, c.write))) << c.what;
  }
}

// Flows nested `depth` deep through the sub-flows of "change flows" commands, the innermost
// flow empty.
RecordWriter NestedFlows(int depth) {
  RecordWriter w;
  w.Int(912);
  // A loop rather than recursion, so the depth costs the writer no stack. Each pass leaves its
  // command open after the sub-flow count of 1; depth 2 gives two open flows, the empty flow, then
  // two closing zeros.
  for (int i = 0; i < depth; ++i) {
    FlowBody(w, 912);
    w.Int(0).Int(0).Int(1);
    CmdBody(w, 1, ITEMCMD_CHANGE_FLOW);
    w.Int(0).Int(0).Int(0).Int(1);
  }
  FlowBody(w, 912);
  w.Int(0).Int(0).Int(0);
  for (int i = 0; i < depth; ++i) w.Int(0);  // the parameter counts after each sub-flow list
  return w;
}

TEST(DamagedFlow, SubFlowsNestedBeyondAnyEditorFileFailInsteadOfExhaustingTheStack) {
  FakeFlowRefs refs;
  refs.KeepMarkedFlows(true);
  cFlow nested;
  ASSERT_TRUE(LoadExactly(nested, NestedFlows(4)));
  // Steps down to the third of the four levels and finds its sub-flow, so moderate nesting is
  // really read and not merely tolerated.
  EXPECT_EQ(nested.m_vecCmd[0].m_vecFlow[0].m_vecCmd[0].m_vecFlow[0].m_vecCmd[0].m_vecFlow.size(), 1u);

  // Reading 100000 levels by plain recursion could use up the stack, so the load has to give up
  // with an error before that.
  const RecordWriter deep = NestedFlows(100000);
  DataFilePtr in = OpenBytes(deep.Bytes());
  cFlow flow;
  EXPECT_FALSE(flow.Load(*in));
  EXPECT_FALSE(in->Ok());
}

TEST(DamagedFlow, EveryTruncationFails) {
  FakeFlowRefs refs;
  // Conditions, key states, two kinds of command part, a sub-flow and parameters are all present,
  // so the cuts fall inside many different structures.
  FlowDesc desc;
  desc.conds = {{{"m_cKind", {1}}}};
  KeyCondDesc key;
  key.states.assign(3, 1);
  desc.keys = {key};
  CmdDesc shot;
  shot.body = {{"m_cType", {CMD_SHOT}}};
  shot.shot = FieldValues{};
  CmdDesc control;
  control.body = {{"m_cType", {CMD_FLOW_CONTROL}}};
  control.condList = CondListDesc{{}, {{}}};
  control.params = {1, 2, 3, 4};
  CmdDesc change;
  change.body = {{"m_cNumbering", {1}}, {"m_cType", {ITEMCMD_CHANGE_FLOW}}};
  change.flows = {FlowDesc{}};
  change.params = {1, 2};
  desc.cmds = {shot, control, change};
  const RecordWriter file = DataFile(912, [&](RecordWriter& w) { WriteFlow(w, 912, desc); });

  cFlow whole;
  // Without this check the loop below would also pass for a file that was bad from the start.
  ASSERT_TRUE(LoadExactly(whole, file));
  // Starts at 4 because the first four bytes are the version, which is read when the file is
  // opened.
  for (std::size_t size = 4; size < file.Bytes().size(); ++size) {
    DataFilePtr in = OpenBytes(file.Truncated(size));
    cFlow flow;
    EXPECT_FALSE(flow.Load(*in)) << "cut at " << size;
  }
}
}  // namespace

// Loop unrolling of command lists: repeated blocks, blocks cut at the list's end, nested and damaged loops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/records/ItemData.h"
#include "flow/FlowInterpreter.h"
#include "flow/runs/LoopCmds.h"
#include "stage/objects/Item.h"
#include "support/TestStage.h"

namespace {

// Commands written as letters; "L" followed by two digits is a loop (repetitions, length).
std::vector<cFlowCmd> Cmds(const std::string& text) {
  std::vector<cFlowCmd> cmds;
  for (std::size_t i = 0; i < text.size(); ++i) {
    cFlowCmd cmd;
    cmd.m_cNumbering = CMDNUM_FLOW;
    if (text[i] == 'L') {
      cmd.m_cType = CMD_LOOP;
      cmd.m_vecParam = {text[i + 1] - '0', text[i + 2] - '0'};
      i += 2;
    } else {
      cmd.m_cType = static_cast<std::int8_t>(text[i] - 'A' + 1);
    }
    cmds.push_back(cmd);
  }
  return cmds;
}

std::string Text(const std::vector<cFlowCmd>& cmds) {
  std::string text;
  for (const cFlowCmd& cmd : cmds) text += cmd.m_cType == CMD_LOOP ? 'L' : static_cast<char>('A' + cmd.m_cType - 1);
  return text;
}

TEST(LoopCmds, UnrollsAsTabled) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"L32XYZ", "XYXYXYZ"},  // the worked example
      {"AL12B", "AB"},        // one repetition leaves the block once
      {"AL02B", "AB"},        // no repetition either
      {"AL39B", "ABBB"},      // a block past the end is cut there
      {"ABL22", "AB"},        // a loop at the end has nothing to repeat
      {"L22L21XY", "XXXXY"},  // a loop inside the block is unrolled in every copy
      {"ABC", "ABC"},
  };
  for (const auto& c : cases) {
    std::vector<cFlowCmd> cmds = Cmds(c.in);
    ExpandLoopCmds(cmds);
    EXPECT_EQ(Text(cmds), c.out) << c.in;
  }
}

TEST(LoopCmds, DamagedRepetitionCountsStayBounded) {
  std::vector<cFlowCmd> cmds = Cmds("L11XY");
  cmds[0].m_vecParam = {2000000000, 2};
  ExpandLoopCmds(cmds);
  EXPECT_LE(cmds.size(), 16384u + 2);
  EXPECT_GT(cmds.size(), 16000u);
  cmds = Cmds("L11XY");
  cmds[0].m_vecParam = {-5, -7};
  ExpandLoopCmds(cmds);
  EXPECT_EQ(Text(cmds), "XY");
}

TEST(ItemLoops, CommandLoopsAreUnrolledAtSetUp) {
  StageOptions options = SmallStage();
  options.flows = &PlayerFlows();
  TestStage stage{options};
  cItemData def;
  def.m_cEnlarge = 1;
  cFlowCmd loop;
  loop.m_cNumbering = CMDNUM_ITEM;
  loop.m_cType = ITEMCMD_LOOP;
  loop.m_vecParam = {2, 1};
  cFlowCmd give;
  give.m_cNumbering = CMDNUM_ITEM;
  give.m_cType = 5;
  def.m_vecCmd = {loop, give};
  cItem item;
  item.m_lpStage = &stage.scene;
  item.Setup(1, def, 0);
  ASSERT_EQ(item.m_ItemData.m_vecCmd.size(), 2u);
  EXPECT_EQ(item.m_ItemData.m_vecCmd[0].m_cType, 5);
  EXPECT_EQ(item.m_ItemData.m_vecCmd[1].m_cType, 5);
  EXPECT_EQ(def.m_vecCmd.size(), 2u);  // the definition keeps its loop
}

}  // namespace

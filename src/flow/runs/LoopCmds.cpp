// Loop unrolling: each "ループ" command is replaced by its repeated block.
#include "flow/runs/LoopCmds.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "data/flows/CmdType.h"
#include "shell/Checked.h"
#include "shell/Report.h"

namespace {

// The most commands an unrolled list may hold: repetition counts from a damaged file would
// otherwise ask for more memory than there is.
constexpr long long kMaxUnrolledCmds = 16384;

bool IsLoopCmd(const cFlowCmd& cmd) {
  return (cmd.m_cNumbering == CMDNUM_FLOW && cmd.m_cType == CMD_LOOP) ||
         (cmd.m_cNumbering == CMDNUM_ITEM && cmd.m_cType == ITEMCMD_LOOP);
}

}  // namespace

void ExpandLoopCmds(std::vector<cFlowCmd>& cmds) {
  long long from = 0;  // no loop command lies before this index
  for (;;) {
    const auto loop = std::find_if(cmds.begin() + from, cmds.end(), IsLoopCmd);
    if (loop == cmds.end()) return;
    const long long j = loop - cmds.begin();
    const long long size = static_cast<long long>(cmds.size());
    long long repeat = CheckedAt(loop->m_vecParam, 0);
    long long length = CheckedAt(loop->m_vecParam, 1);
    if (j + length >= size) length = size - j - 1;
    if (length > 0 && repeat > 1 && size + (repeat - 1) * length > kMaxUnrolledCmds) {
      ReportPrintf("err Loop ( %lld , %lld )", repeat, length);
      repeat = std::max(1LL, (kMaxUnrolledCmds - size) / length + 1);
    }
    if (length > 0 && repeat > 1) {
      // The list is rebuilt once: inserting the copies one by one would move the tail each time.
      const auto block = cmds.begin() + j + 1, tail = block + length;
      std::vector<cFlowCmd> unrolled;
      unrolled.reserve(static_cast<std::size_t>(size - 1 + (repeat - 1) * length));
      std::move(cmds.begin(), loop, std::back_inserter(unrolled));
      for (long long r = 1; r < repeat; ++r) unrolled.insert(unrolled.end(), block, tail);
      std::move(block, cmds.end(), std::back_inserter(unrolled));
      cmds = std::move(unrolled);
    } else {
      cmds.erase(loop);
    }
    from = j;  // the block's first copy starts where the loop command stood
  }
}

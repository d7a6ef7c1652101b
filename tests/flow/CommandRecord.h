// A flow command record built in a test: its type, its parameter count from the type table, the given parameters set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/flows/FlowCmd.h"

namespace cmdrecord {

inline cFlowCmd FlowCommand(int type, const std::vector<std::pair<int, int>>& params) {
  cFlowCmd cmd;
  cmd.m_cNumbering = CMDNUM_FLOW;
  cmd.m_cType = static_cast<std::int8_t>(type);
  cmd.m_vecParam.assign(static_cast<std::size_t>(g_CmdTypeTable.at(static_cast<std::size_t>(type)).m_nParamCount), 0);
  for (const auto& [index, value] : params) cmd.m_vecParam.at(static_cast<std::size_t>(index)) = value;
  return cmd;
}

}  // namespace cmdrecord

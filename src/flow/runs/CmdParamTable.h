// The parameters of each command type that an arrangement may change: label, range, and where
// the command keeps the value.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/flows/CmdType.h"

class cFlowCmd;

// Reads or writes one parameter of a command; false when the command lacks the part holding it
// (a shot command without its shot settings). A write truncates to the member's width.
struct CmdParamField {
  bool (*get)(const cFlowCmd& cmd, std::int32_t& out) = nullptr;
  bool (*set)(cFlowCmd& cmd, std::int32_t value) = nullptr;
};

// One arrangeable parameter.
struct CmdParamDesc {
  const char* m_strLabel = "";  // Shift-JIS
  std::int32_t m_nMin = 0;
  std::int32_t m_nMax = 0;
  CmdParamField m_Field;
};

// The arrangeable parameters by CmdType; the position in a list is the index an arrangement names.
extern const std::array<std::vector<CmdParamDesc>, CMD_TYPE_COUNT> g_CmdParamTable;

// Reader and writer of parameter `index` of a command of each type: null for the types without
// arrangeable parameters; false for an index the type does not have or a missing part.
using CmdParamGetter = bool (*)(std::int32_t& out, int index, const cFlowCmd& cmd);
using CmdParamSetter = bool (*)(std::int32_t value, int index, cFlowCmd& cmd);
extern const std::array<CmdParamGetter, CMD_TYPE_COUNT> g_CmdParamGetters;
extern const std::array<CmdParamSetter, CMD_TYPE_COUNT> g_CmdParamSetters;

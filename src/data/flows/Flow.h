// A flow: trigger, start conditions, key conditions and commands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataRecord.h"
#include "data/flows/Cond.h"
#include "data/flows/FlowCmd.h"
#include "data/flows/KeyCond.h"

class cFlow : public cDataRecord {
 public:
  // A cleared flow that searches 3 steps back through the key input.
  cFlow();

  void RegisterFields(int version) override;
  // The body and its three lists, the trigger renumbering of older data versions, an empty
  // name and Normalize. False for a damaged file or a trigger outside FlowTrigger.
  bool Load(cDataFile& file) override;
  // Normalize, the body and the three lists.
  bool Save(cDataFile& file) override;

  void Normalize();
  void Validate();

  std::string m_strName;  // emptied after every load
  std::int8_t m_cFlowId = 0;
  std::int8_t m_cGroup = 0;
  std::int8_t m_bExcluded = 0;
  std::vector<cCond> m_vecCond;
  std::int8_t m_cCondJoin = 0;  // CondJoin
  std::int8_t m_bLatch = 0;
  std::int8_t m_cTrigger = 0;  // FlowTrigger
  std::int8_t m_bOtherIsTarget = 0;
  std::int8_t m_cTargetSlot = 0;
  // Key-input tolerance in frames (the record layout calls it the key search depth); 3 in a
  // default flow.
  std::int8_t m_cKeyTolerance = 0;
  std::int8_t m_bKeyContinuous = 0;
  std::vector<cKeyCond> m_vecKeyCond;
  std::vector<cFlowCmd> m_vecCmd;
};

// Erases every flow whose exclusion flag is set; the others keep their order.
void RemoveMarkedFlows(std::vector<cFlow>& flows);

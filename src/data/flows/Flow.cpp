// The flow record: its layout by data version, its lists, the trigger renumbering of old files.
#include "data/flows/Flow.h"

#include <algorithm>

#include "data/RecordList.h"
#include "data/flows/FlowEnums.h"

cFlow::cFlow() {
  Clear();
  m_cKeyTolerance = 3;
}

void cFlow::RegisterFields(int version) {
  ClearFieldList();
  if (version >= 676) AddString(&m_strName, 1);
  AddChar(&m_cFlowId, 1);
  AddChar(&m_cGroup, 1);
  AddChar(&m_bExcluded, 1);
  AddChar(&m_cCondJoin, 1);
  AddChar(&m_bLatch, 1);
  AddChar(&m_cTrigger, 1);
  if (version >= 762) AddChar(&m_bOtherIsTarget, 1);
  if (version >= 767) AddChar(&m_cTargetSlot, 1);
  AddChar(&m_cKeyTolerance, 1);
  AddChar(&m_bKeyContinuous, 1);
}

namespace {
// Triggers were inserted into the list over the versions; each step moves the older
// numbers up past one insertion, on the result of the steps before it.
void RenumberTrigger(cFlow& flow, std::int32_t ver) {
  int t = flow.m_cTrigger;
  if (ver <= 131 && t >= 11) ++t;
  if (ver < 163 && t != 0) flow.m_cGroup = 0;
  if (ver < 164 && t >= 5) t += 2;
  if (ver < 762 && t >= 18) t += 3;
  if (ver < 900) {
    for (int inserted : {2, 4, 21, 23})
      if (t >= inserted) ++t;
  }
  // Kept in the byte's range, so a damaged trigger cannot wrap around into a valid one.
  flow.m_cTrigger = static_cast<std::int8_t>(std::clamp(t, -128, 127));
}
}  // namespace

bool cFlow::Load(cDataFile& file) {
  if (!cDataRecord::Load(file) || !LoadRecordList(m_vecCond, file) || !LoadRecordList(m_vecKeyCond, file) ||
      !LoadCmdList(m_vecCmd, file))
    return false;
  if (g_nFileDataVer < 912) RenumberTrigger(*this, g_nFileDataVer);
  // A trigger beyond the list would never start the flow, or index the trigger tables out
  // of bounds: only a damaged file holds one.
  if (m_cTrigger < 0 || m_cTrigger >= FLOW_TRIGGER_COUNT) return file.Fail("flow trigger out of range");
  m_strName.clear();
  Normalize();
  return true;
}

bool cFlow::Save(cDataFile& file) {
  Normalize();
  return cDataRecord::Save(file) && SaveRecordList(m_vecCond, file) && SaveRecordList(m_vecKeyCond, file) &&
         SaveRecordList(m_vecCmd, file);
}

void cFlow::Normalize() {
  for (cFlowCmd& cmd : m_vecCmd) cmd.Normalize();
}

void cFlow::Validate() {
  for (cFlowCmd& cmd : m_vecCmd) cmd.Validate();
}

void RemoveMarkedFlows(std::vector<cFlow>& flows) {
  std::erase_if(flows, [](const cFlow& flow) { return flow.m_bExcluded != 0; });
}

// A project-data stand-in for flow tests: chosen list counts, sword times, palettes and the keep switch.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "data/SystemData.h"
#include "flow/FlowRefs.h"

class FakeFlowRefs : public cFlowRefSource {
 public:
  // Every database list and palette list holds `count` records.
  explicit FakeFlowRefs(int count = 1000) : m_nDefault(count) { g_lpFlowRefSource = this; }
  ~FakeFlowRefs() override {
    g_lpFlowRefSource = nullptr;
    g_SystemData.m_bKeepMarkedFlows = m_bKeepBefore;
  }
  FakeFlowRefs(const FakeFlowRefs&) = delete;
  FakeFlowRefs& operator=(const FakeFlowRefs&) = delete;

  int DbCount(FlowDbList list) const override {
    const auto it = m_db.find(list);
    return it == m_db.end() ? m_nDefault : it->second;
  }
  std::vector<std::int16_t> SwordStepTimes(int index) const override {
    const auto it = m_swords.find(index);
    return it == m_swords.end() ? std::vector<std::int16_t>{} : it->second;
  }
  int PaletteCount(int palette, FlowPalList list) const override {
    const auto it = m_palette.find({palette, list});
    return it == m_palette.end() ? m_nDefault : it->second;
  }
  // The system data's switch that keeps flows marked excluded; restored afterwards.
  void KeepMarkedFlows(bool keep) { g_SystemData.m_bKeepMarkedFlows = keep; }

  std::map<FlowDbList, int> m_db;
  std::map<int, std::vector<std::int16_t>> m_swords;
  std::map<std::pair<int, FlowPalList>, int> m_palette;

 private:
  int m_nDefault;
  int m_bKeepBefore = g_SystemData.m_bKeepMarkedFlows;
};

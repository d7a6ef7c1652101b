// A project-data stand-in for flow tests: chosen list counts, sword times and palettes.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "flow/FlowRefs.h"

class FakeFlowRefs : public cFlowRefSource {
 public:
  // Every database list and palette list holds `count` records.
  explicit FakeFlowRefs(int count = 1000) : m_nDefault(count) { g_lpFlowRefSource = this; }
  ~FakeFlowRefs() override { g_lpFlowRefSource = nullptr; }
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
  bool KeepMarkedFlows() const override { return m_bKeep; }

  std::map<FlowDbList, int> m_db;
  std::map<int, std::vector<std::int16_t>> m_swords;
  std::map<std::pair<int, FlowPalList>, int> m_palette;
  bool m_bKeep = false;

 private:
  int m_nDefault;
};

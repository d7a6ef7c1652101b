// Project data for flow tests: database lists of chosen lengths, sword times, palettes, the keep switch.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "data/Database.h"
#include "data/SystemData.h"
#include "flow/FlowRefs.h"

// Every database list and palette list starts with `count` records; all is restored afterwards.
class FakeFlowRefs : public cFlowPaletteSource {
 public:
  explicit FakeFlowRefs(std::size_t count = 50) : m_nDefault(static_cast<int>(count)) {
    g_Database.m_vecAnime.resize(count);
    g_Database.m_vecAnimeSet.resize(count);
    g_Database.m_vecBmpCharaExc.resize(count);
    g_Database.m_vecSwordType.resize(count);
    g_Database.m_vecEffect.resize(count);
    g_Database.m_vecCharaEffect.resize(count);
    g_Database.m_vecScrEffect.resize(count);
    g_Database.m_vecPicture.resize(count);
    g_Database.m_vecSound.resize(count);
    g_Database.m_vecBgm.resize(count);
    g_lpFlowPaletteSource = this;
  }
  ~FakeFlowRefs() override {
    g_lpFlowPaletteSource = nullptr;
    g_Database = m_saved;
    g_SystemData.m_bKeepMarkedFlows = m_bKeepBefore;
  }
  FakeFlowRefs(const FakeFlowRefs&) = delete;
  FakeFlowRefs& operator=(const FakeFlowRefs&) = delete;

  // Sword type `index` gets one step per time given.
  void SwordTimes(std::size_t index, const std::vector<std::int32_t>& times) {
    auto& steps = g_Database.m_vecSwordType.at(index).m_vecEntry;
    steps.resize(times.size());
    for (std::size_t i = 0; i < times.size(); ++i) steps[i].m_nTime = times[i];
  }

  int PaletteCount(int palette, FlowPalList list) const override {
    const auto it = m_palette.find({palette, list});
    return it == m_palette.end() ? m_nDefault : it->second;
  }
  // The system data's switch that keeps flows marked excluded.
  void KeepMarkedFlows(bool keep) { g_SystemData.m_bKeepMarkedFlows = keep; }

  std::map<std::pair<int, FlowPalList>, int> m_palette;

 private:
  int m_nDefault;
  cDatabase m_saved = g_Database;
  int m_bKeepBefore = g_SystemData.m_bKeepMarkedFlows;
};

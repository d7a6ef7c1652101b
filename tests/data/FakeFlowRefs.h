// Project data for flow tests: database lists of chosen lengths, sword times, palettes, the keep switch.
#pragma once

#include <cstdint>
#include <vector>

#include "data/flows/FlowRefs.h"
#include "data/records/Database.h"
#include "data/records/PaletteData.h"
#include "data/system/SystemData.h"
#include "support/PlaySessionReset.h"

// Every database list and palette list starts with `count` records; all is restored afterwards.
class FakeFlowRefs {
 public:
  explicit FakeFlowRefs(std::size_t count = 50) {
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
    for (int palette : {FLOW_PALETTE_COMMON, FLOW_PALETTE_STAGE})
      for (FlowPalList list : {FlowPalList::Block, FlowPalList::Chara, FlowPalList::Item})
        PaletteCount(palette, list, count);
    GameSession().m_lpStagePalette = &m_stage;
  }
  ~FakeFlowRefs() {
    GameSession().m_lpStagePalette = m_savedStage;
    g_CommonPalette = m_savedCommon;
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

  // List `list` of the common or the stage palette gets `count` default entries.
  void PaletteCount(int palette, FlowPalList list, std::size_t count) {
    cPaletteData& pal = palette == FLOW_PALETTE_COMMON ? g_CommonPalette : m_stage;
    switch (list) {
      case FlowPalList::Block: pal.m_vecBlock.resize(count); break;
      case FlowPalList::Chara: pal.m_vecChara.resize(count); break;
      case FlowPalList::Item: pal.m_vecItem.resize(count); break;
    }
  }
  // The system data's switch that keeps flows marked excluded.
  void KeepMarkedFlows(bool keep) { g_SystemData.m_bKeepMarkedFlows = keep; }

 private:
  cPaletteData m_stage;
  cPaletteData m_savedCommon = g_CommonPalette;
  cPaletteData* m_savedStage = GameSession().m_lpStagePalette;
  cDatabase m_saved = g_Database;
  int m_bKeepBefore = g_SystemData.m_bKeepMarkedFlows;
};

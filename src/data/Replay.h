// The input log of one play: the random seed and two run-length coded 16-bit input channels.
#pragma once

#include <cstdint>
#include <vector>

#include "data/DataRecord.h"

class cReplay : public cDataRecord {
 public:
  cReplay();
  void RegisterFields(int version) override;
  // The seed, then value list A, value list B (int32 count, 16-bit values), run list A and run
  // list B (int32 count, int32 values).
  bool Load(cDataFile& file) override;
  bool Save(cDataFile& file) override;

  // Seed 0, empty lists, cursors at the start: ready for a new recording.
  void SetDefaults();

  int m_nSeed;
  std::vector<std::uint16_t> m_vecValueA;
  std::vector<std::uint16_t> m_vecValueB;
  std::vector<std::int32_t> m_vecRunA;
  std::vector<std::int32_t> m_vecRunB;
  // Play-back cursors (not stored): per channel the value index and the position in its run.
  int m_nIndexA = 0;
  int m_nRunPosA = 0;
  int m_nIndexB = 0;
  int m_nRunPosB = 0;
};

extern cReplay g_Replay;
extern cReplay g_Replay2;

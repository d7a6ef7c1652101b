// Dedicated character picture records of Bmp_CharaExc.dat.
#pragma once

#include <cstdint>

#include "data/records/PictureData.h"

// A picture a character uses instead of the shared character sheets; index 0 stands for none.
class cBmpCharaExcData : public cPictureData {
 public:
  cBmpCharaExcData();  // wide cells 0, cell width 2
  void RegisterFields(int version) override;

  std::int32_t m_bWideCells;  // 0: cells are 32 pixels wide; otherwise m_nCellWidth x 32
  std::int32_t m_nCellWidth;  // in units of 32 pixels
};

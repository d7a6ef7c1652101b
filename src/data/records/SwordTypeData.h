// Sword-type records of SwordType.dat: two pictures and the steps of a swing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/DataRecord.h"

// Where a step's cell is placed relative to the swinging character.
enum SwordAnchor { SWORD_FRONT = 0, SWORD_BEHIND = 1, SWORD_ABOVE = 2, SWORD_BELOW = 3 };

// One step of a swing: a cell of the picture at a place beside the character for a time.
class cSwordTypeEntry : public cDataRecord {
 public:
  cSwordTypeEntry();  // cleared, mirror X 1
  void RegisterFields(int version) override;

  std::int32_t m_nOffsetX;  // pixels, for a character facing left; times the scale
  std::int32_t m_nOffsetY;
  std::int32_t m_bMirrorX;  // facing right subtracts the offset instead
  std::int32_t m_bMirrorY;
  std::int32_t m_nAnchor;  // SwordAnchor; other values place nothing
  std::int32_t m_nSrcX;    // the cell in the picture, pixels
  std::int32_t m_nSrcY;
  std::int32_t m_nWidth;
  std::int32_t m_nHeight;
  std::int32_t m_nTime;  // tenths of a second
};

class cSwordTypeData : public cDataRecord {
 public:
  cSwordTypeData();  // as SetDefaults
  void RegisterFields(int version) override;
  bool Load(cDataFile& file) override;
  bool Save(cDataFile& file) override;
  // Cleared, exactly one step (mirror X 1) lasting one tenth.
  void SetDefaults();

  std::string m_strName;
  std::int32_t m_nReserved;    // stored and copied, read nowhere
  std::string m_strLeftFile;   // drawn while the sword faces left
  std::string m_strRightFile;  // drawn while it faces right
  std::vector<cSwordTypeEntry> m_vecEntry;
};

// The largest width or height of a swing step: the largest picture the graphics hold.
constexpr int SWORDTYPE_MAX_SIDE = 8192;

// Sword-type files before this version hold at most this many sword types.
constexpr int SWORDTYPE_CUT_VERSION = 828;
constexpr std::size_t SWORDTYPE_OLD_MAX = 128;

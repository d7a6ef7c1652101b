// Effect records: effect animations (Effect.dat), character effects and screen effects.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/DataRecord.h"
#include "data/records/EffectKindTables.h"

// One frame of an effect animation; the same two-int32 layout as the other pair records.
class cEffectFrame : public cDataRecord {
 public:
  cEffectFrame();  // pattern 0, wait 1
  void RegisterFields(int version) override;

  std::int32_t m_nPattern;  // cell of the effect's picture
  std::int32_t m_nWait;     // tenths of a second
};

// One effect animation: a picture of equal cells side by side and its frames.
class cEffectData : public cDataRecord {
 public:
  cEffectData();  // as SetDefaults
  void RegisterFields(int version) override;
  bool Load(cDataFile& file) override;
  bool Save(cDataFile& file) override;
  // Cleared, cells of 32 by 32, not scaled, one frame (pattern 0, wait 1).
  void SetDefaults();

  std::string m_strName;
  std::int32_t m_nReserved;  // stored and copied, read nowhere
  std::string m_strFile;
  std::int32_t m_nCellWidth;
  std::int32_t m_nCellHeight;
  std::int32_t m_bScalable;  // a hit spark of a scaled source is enlarged with it
  std::vector<cEffectFrame> m_vecFrame;
};

// The common layout of character and screen effects: a kind and its five parameters.
class cEffectKindData : public cDataRecord {
 public:
  void RegisterFields(int version) override;

  std::string m_strName;
  std::int32_t m_nKind;  // 0 is the inert effect
  std::int32_t m_nParam[EFFECT_PARAM_COUNT];

 protected:
  cEffectKindData();  // cleared, kind 1

  // A parameter that files of version 510 and below lack.
  struct AddedParam {
    int kind;
    int slot;
  };
  // Gives each added parameter of this record's kind the default of its descriptor.
  void FillAddedParams(std::span<const AddedParam> added, const cParamDesc (*descs)[EFFECT_PARAM_COUNT]);
};

// One character effect of CharaEffect.dat (kinds 1..16).
class cCharaEffectData : public cEffectKindData {
 public:
  bool Load(cDataFile& file) override;
};

// One screen effect of ScrEffect.dat (kinds 1..13).
class cScrEffectData : public cEffectKindData {
 public:
  bool Load(cDataFile& file) override;
};

// One command of a flow or of an item definition, with its parts, sub-flows and parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DataRecord.h"
#include "data/flows/CondList.h"
#include "data/flows/EdMove.h"
#include "data/flows/EdShot.h"

class cFlow;

class cFlowCmd : public cDataRecord {
 public:
  cFlowCmd();
  // Copies own their parts: a copy never shares a part with its source.
  cFlowCmd(const cFlowCmd& other);
  cFlowCmd& operator=(const cFlowCmd& other);
  cFlowCmd(cFlowCmd&& other) noexcept;
  cFlowCmd& operator=(cFlowCmd&& other) noexcept;
  ~cFlowCmd() override;

  void RegisterFields(int version) override;
  // The body, the parts, the sub-flows and the parameters, then the upgrades of older data
  // versions, the removal of excluded sub-flows and Normalize. False for a damaged file or a
  // command type that no table holds.
  bool Load(cDataFile& file) override;
  // Normalize, then everything Load reads, in the same order.
  bool Save(cDataFile& file) override;

  // Clears the body and drops the parts; a new command's option is 1. Parameters and
  // sub-flows stay.
  void SetDefaults();
  // Fits the parameters to the type's count and resets database indexes that do not exist.
  void Normalize();
  // Resets palette references past the end of their palette list.
  void Validate();
  // The CmdType whose treatment the command gets: its type, or for an item command of kind
  // 2 and above the command type of that kind; -1 for other item kinds and bad numberings.
  int EffectiveType() const;
  // Parameter `index`; a parameter the command lacks is logged, the close requested, and the
  // first parameter (or 0) read instead.
  int Param(long long index) const;

  std::int8_t m_cNumbering = 0;  // CmdNumbering
  std::int8_t m_cType = 0;       // CmdType or ItemCmdKind
  std::vector<std::int32_t> m_vecParam;
  std::string m_strText;
  std::shared_ptr<cEdMove> m_pEdMove;
  std::shared_ptr<cEdShot> m_pEdShot;
  std::int16_t m_sUseTime = 0;
  std::int16_t m_sUseTimeStep = 0;
  std::int8_t m_bInstant = 0;
  std::int16_t m_sSound = 0;
  std::int8_t m_cCmdOption = 0;
  std::int16_t m_sAnime = 0;
  std::shared_ptr<cCondList> m_pCondList;
  std::vector<cFlow> m_vecFlow;  // the flows of an item's "change flows" command

 private:
  bool LoadParts(cDataFile& file);
  bool LoadParams(cDataFile& file);
  void UpgradeParams();
  std::int32_t& Param(std::size_t index);
  void NormalizeSword();
};

// Reads an int32 count and that many commands, replacing the list; false for a damaged file
// (the list is then unchanged).
bool LoadCmdList(std::vector<cFlowCmd>& list, cDataFile& file);

// The command record: parts, sub-flows and parameters in files, copies, normalisation, validation.
#include "data/flows/FlowCmd.h"

#include "data/RecordList.h"
#include "data/flows/CmdType.h"
#include "data/flows/Flow.h"
#include "data/flows/FlowRefs.h"
#include "data/records/Database.h"
#include "shell/Checked.h"

cFlowCmd::cFlowCmd() { SetDefaults(); }

cFlowCmd::cFlowCmd(const cFlowCmd& other) : cDataRecord(other) { *this = other; }

cFlowCmd& cFlowCmd::operator=(const cFlowCmd& other) {
  if (&other == this) return *this;
  cDataRecord::operator=(other);
  m_cNumbering = other.m_cNumbering;
  m_cType = other.m_cType;
  m_vecParam = other.m_vecParam;
  m_strText = other.m_strText;
  CopyEdMove(m_pEdMove, other.m_pEdMove);
  CopyEdShot(m_pEdShot, other.m_pEdShot);
  m_sUseTime = other.m_sUseTime;
  m_sUseTimeStep = other.m_sUseTimeStep;
  m_bInstant = other.m_bInstant;
  m_sSound = other.m_sSound;
  m_cCmdOption = other.m_cCmdOption;
  m_sAnime = other.m_sAnime;
  CopyCondList(m_pCondList, other.m_pCondList);
  m_vecFlow = other.m_vecFlow;
  return *this;
}

cFlowCmd::cFlowCmd(cFlowCmd&& other) noexcept = default;
cFlowCmd& cFlowCmd::operator=(cFlowCmd&& other) noexcept = default;
cFlowCmd::~cFlowCmd() = default;

void cFlowCmd::SetDefaults() {
  Clear();
  m_pEdMove.reset();
  m_pEdShot.reset();
  m_pCondList.reset();
  m_cCmdOption = 1;
}

void cFlowCmd::RegisterFields(int) {
  ClearFieldList();
  AddChar(&m_cNumbering, 1);
  AddChar(&m_cType, 1);
  AddString(&m_strText, 1);
  AddShort(&m_sUseTime, 1);
  AddShort(&m_sUseTimeStep, 1);
  AddChar(&m_bInstant, 1);
  AddShort(&m_sSound, 1);
  AddChar(&m_cCmdOption, 1);
  AddShort(&m_sAnime, 1);
}

namespace {
// One optional part: an int32 presence word, then the part's record when it is non-zero.
template <class Part>
bool LoadPart(std::shared_ptr<Part>& part, cDataFile& file, void (*create)(std::shared_ptr<Part>&)) {
  std::int32_t present = 0;
  if (!file.ReadInt(present)) return false;
  part.reset();
  if (present == 0) return true;
  create(part);
  return part->Load(file);
}

template <class Part>
bool SavePart(const std::shared_ptr<Part>& part, cDataFile& file) {
  file.WriteInt(part ? 1 : 0);
  return !part || part->Save(file);
}
}  // namespace

bool cFlowCmd::LoadParts(cDataFile& file) {
  if (!LoadPart(m_pEdMove, file, CreateEdMove) || !LoadPart(m_pEdShot, file, CreateEdShot)) return false;
  // The condition part and its presence word came with version 764.
  if (g_nFileDataVer >= 764) return LoadPart(m_pCondList, file, CreateCondList);
  m_pCondList.reset();
  return true;
}

bool cFlowCmd::LoadParams(cDataFile& file) {
  std::int32_t count = 0;
  if (!file.ReadInt(count)) return false;
  // A count of 0 or less stores no parameters and leaves the vector as it was.
  if (count <= 0) return true;
  // Unchecked, a damaged count would make the vector grow to gigabytes before the reads fail.
  if (static_cast<std::size_t>(count) > file.Remaining() / 4)
    return file.Fail("parameter count beyond the end of the file");
  m_vecParam.resize(static_cast<std::size_t>(count), 0);
  for (std::int32_t& value : m_vecParam)
    if (!file.ReadInt(value)) return false;
  return true;
}

namespace {
// A command's sub-flows hold commands that may carry sub-flows again. The editor writes one
// level (an item's "change flows" command); a damaged file nesting them thousands deep would
// overflow the reader's stack.
constexpr int kMaxSubFlowDepth = 16;
thread_local int t_nSubFlowDepth = 0;

bool LoadSubFlows(std::vector<cFlow>& flows, cDataFile& file) {
  if (t_nSubFlowDepth >= kMaxSubFlowDepth) return file.Fail("sub-flows nested too deep");
  struct Level {
    Level() { ++t_nSubFlowDepth; }
    ~Level() { --t_nSubFlowDepth; }
  } level;
  return LoadRecordList(flows, file);
}
}  // namespace

bool cFlowCmd::Load(cDataFile& file) {
  if (!cDataRecord::Load(file) || !LoadParts(file) || !LoadSubFlows(m_vecFlow, file) || !LoadParams(file)) return false;
  if (g_nFileDataVer < 912) UpgradeParams();
  // A type no table holds would index the command tables, the handlers and the
  // arrangements out of bounds.
  if (!FindCmdTypeInfo(m_cNumbering, m_cType)) return file.Fail("unknown command type");
  if (!FlowKeepMarkedFlows()) RemoveMarkedFlows(m_vecFlow);
  Normalize();
  return true;
}

bool cFlowCmd::Save(cDataFile& file) {
  Normalize();
  if (!cDataRecord::Save(file) || !SavePart(m_pEdMove, file) || !SavePart(m_pEdShot, file) ||
      !SavePart(m_pCondList, file) || !SaveRecordList(m_vecFlow, file))
    return false;
  file.WriteInt(static_cast<std::int32_t>(m_vecParam.size()));
  for (std::int32_t value : m_vecParam) file.WriteInt(value);
  return file.Ok();
}

int cFlowCmd::EffectiveType() const {
  if (m_cNumbering == CMDNUM_FLOW) return m_cType;
  if (m_cNumbering == CMDNUM_ITEM && m_cType >= ITEMCMD_STAGE_CLEAR) return m_cType + ITEMCMD_TYPE_OFFSET;
  return -1;
}

std::int32_t& cFlowCmd::Param(std::size_t index) {
  // A parameter the vector does not reach reads as the 0 that normalisation would give it,
  // where indexing a short vector of an odd file would read out of bounds.
  if (m_vecParam.size() <= index) m_vecParam.resize(index + 1, 0);
  return m_vecParam[index];
}

namespace {
// A database index that the database list does not hold becomes `fallback`.
template <class List>
void FitIndex(std::int32_t& index, const List& list, std::int32_t fallback) {
  if (!PaletteIndexInRange(index, list.size())) index = fallback;
}
}  // namespace

void cFlowCmd::NormalizeSword() {
  // A sword without its shot part (a damaged file) has no sword type; reading it would
  // dereference a null part.
  if (!m_pEdShot) return;
  const auto& swordTypes = g_Database.m_vecSwordType;
  if (!PaletteIndexInRange(m_pEdShot->m_cMoveKind, swordTypes.size())) m_pEdShot->m_cMoveKind = 0;
  int total = 0;
  // With no sword types at all there is no entry 0 to take steps from.
  if (!swordTypes.empty()) {
    for (const cSwordTypeEntry& step : swordTypes[static_cast<std::size_t>(m_pEdShot->m_cMoveKind)].m_vecEntry)
      total = std::min(total + static_cast<std::int16_t>(step.m_nTime), 9999);  // the low 16 bits
  }
  m_sUseTime = static_cast<std::int16_t>(total);
}

void cFlowCmd::Normalize() {
  if (!PaletteIndexInRange(m_sAnime, g_Database.m_vecAnime.size())) m_sAnime = 0;
  if (!PaletteIndexInRange(m_sSound, g_Database.m_vecSound.size())) m_sSound = 0;

  const cCmdTypeInfo* info = FindCmdTypeInfo(m_cNumbering, m_cType);
  m_vecParam.resize(info ? static_cast<std::size_t>(info->m_nParamCount) : 0, 0);

  switch (EffectiveType()) {
    case CMD_SWORD: NormalizeSword(); break;
    case CMD_CHANGE_GRAPHIC:
      if (m_vecParam[0] == 4 && !PaletteIndexInRange(m_vecParam[1], g_Database.m_vecBmpCharaExc.size()))
        m_vecParam[1] = 1;
      break;
    case CMD_CHANGE_BASE_ANIMESET: FitIndex(m_vecParam[0], g_Database.m_vecAnimeSet, 0); break;
    case CMD_PLAY_ANIME: FitIndex(m_vecParam[0], g_Database.m_vecAnime, 1); break;
    case CMD_PLAY_EFFECT: FitIndex(m_vecParam[0], g_Database.m_vecEffect, 1); break;
    case CMD_PLAY_CHARA_EFFECT: FitIndex(m_vecParam[0], g_Database.m_vecCharaEffect, 1); break;
    case CMD_PLAY_SCREEN_EFFECT: FitIndex(m_vecParam[0], g_Database.m_vecScrEffect, 1); break;
    case CMD_SHOW_PICTURE: FitIndex(m_vecParam[0], g_Database.m_vecPicture, 1); break;
    case CMD_PLAY_SOUND: FitIndex(m_vecParam[0], g_Database.m_vecSound, 1); break;
    case CMD_PLAY_BGM: FitIndex(m_vecParam[0], g_Database.m_vecBgm, 1); break;
    default: break;
  }

  for (cFlow& flow : m_vecFlow) flow.Normalize();
}

namespace {
// Palette numbers of a summon part and of the get-item parameters: 0 common, 1 stage.
bool IsPalette(int palette) { return palette == FLOW_PALETTE_COMMON || palette == FLOW_PALETTE_STAGE; }
}  // namespace

void cFlowCmd::Validate() {
  const int type = EffectiveType();
  switch (type) {
    case CMD_SHOT:
    case CMD_SWORD:
      // The carried item's palette is stored one higher: 0 none, 1 common, 2 stage. A
      // command without its part is left alone instead of dereferencing a null part.
      if (m_pEdShot && IsPalette(m_pEdShot->m_cItemPalette - 1) &&
          !PaletteIndexInRange(m_pEdShot->m_sItem,
                               FlowPaletteCount(m_pEdShot->m_cItemPalette - 1, FlowPalList::Item))) {
        m_pEdShot->m_cItemPalette = 0;
        m_pEdShot->m_sItem = 0;
      }
      break;
    case CMD_SUMMON_BLOCK:
    case CMD_SUMMON_CHARA:
    case CMD_SUMMON_ITEM: {
      const FlowPalList list = type == CMD_SUMMON_BLOCK   ? FlowPalList::Block
                               : type == CMD_SUMMON_CHARA ? FlowPalList::Chara
                                                          : FlowPalList::Item;
      if (m_pEdShot && IsPalette(m_pEdShot->m_cSummonPalette) &&
          !PaletteIndexInRange(m_pEdShot->m_sSummonIndex, FlowPaletteCount(m_pEdShot->m_cSummonPalette, list)))
        m_pEdShot->m_sSummonIndex = 1;
      break;
    }
    case CMD_GET_ITEM:
      // Validation may meet a command not yet normalised; short parameters are not read.
      if (m_vecParam.size() >= 2 && IsPalette(m_vecParam[0]) &&
          !PaletteIndexInRange(m_vecParam[1], FlowPaletteCount(m_vecParam[0], FlowPalList::Item)))
        m_vecParam[1] = 1;
      break;
    default: break;
  }
  for (cFlow& flow : m_vecFlow) flow.Validate();
}

bool LoadCmdList(std::vector<cFlowCmd>& list, cDataFile& file) { return LoadRecordList(list, file); }

int cFlowCmd::Param(long long index) const { return CheckedAt(m_vecParam, index); }

// The world map record: layout, defaults, resizing, normalisation, node and stage-entry search.
#include "data/records/WorldMapData.h"

#include <algorithm>

#include "data/RecordList.h"
#include "platform/SjisLiteral.h"
#include "shell/Format.h"
#include "shell/Paths.h"
#include "shell/Report.h"
#include "shell/ui/MesBox.h"

cWorldMapData g_WorldMap;

namespace {

constexpr const auto& kWorldName = "ワールド"_sj;
constexpr const auto& kDefaultNode = "デフォルト"_sj;
constexpr const auto& kChipBlocked = "移動不可"_sj;
constexpr const auto& kChipPassable = "移動可"_sj;

// The exponent of the smallest power of two not below width (0 for width 1); -1 when that
// power does not fit an int32.
int PitchShiftFor(std::int32_t width) {
  int shift = 0;
  while ((std::int64_t{1} << shift) < width) ++shift;
  return shift <= 30 ? shift : -1;
}

// Files before 812 had ten fixed chip kinds: five walls, then five open kinds.
void UpgradeChipsBefore812(std::vector<cWorldMapChip>& chips) {
  chips.resize(10);
  for (int i = 0; i < 10; ++i) {
    cWorldMapChip& chip = chips[static_cast<std::size_t>(i)];
    chip.m_nGraphic = i;
    chip.m_bImpassable = i < 5 ? 1 : 0;
    chip.m_strName = i < 5 ? kChipBlocked : kChipPassable;
    chip.m_strText2.clear();
  }
}

}  // namespace

cWorldMapChip::cWorldMapChip() {
  RegisterFields(g_nCurDataVer);
  Clear();
}

void cWorldMapChip::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_nValue);
  AddInt(&m_bImpassable);
  AddInt(&m_nGraphic);
  AddString(&m_strName);
  AddString(&m_strText2);
}

cWorldMapData::cWorldMapData() {
  RegisterFields(g_nCurDataVer);
  SetDefaults();
}

void cWorldMapData::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_nWidth);
  AddInt(&m_nHeight);
  AddInt(&m_nPitch);
  AddInt(&m_nPitchShift);
  AddInt(&m_nStartX);
  AddInt(&m_nStartY);
  AddInt(&m_nBgColor);
  AddInt(&m_bBgPicture);
  AddString(&m_strName);
  AddString(&m_strText2);
}

void cWorldMapData::SetDefaults() {
  Clear();
  m_strName = kWorldName;
  m_nStartX = 9;
  m_nStartY = 7;
  m_nBgColor = 16;
  m_bBgPicture = 0;
  SetSize(20, 15);
  m_vecNode.clear();
  m_vecNode2.assign(1, cWorldNode());
  m_vecNode2[0].SetDefaults();
  m_vecNode2[0].m_strText = kDefaultNode;
}

bool cWorldMapData::LayoutAgrees() const {
  if (m_nWidth < 1 || m_nHeight < 1) return false;
  const int shift = PitchShiftFor(m_nWidth);
  if (shift < 0 || m_nPitchShift != shift || m_nPitch != (1 << shift)) return false;
  return std::int64_t{m_nHeight} * m_nPitch == static_cast<std::int64_t>(m_vecCell.size());
}

int cWorldMapData::SetSize(int width, int height) {
  if (width == 0 || height == 0) {
    DebugBoxF("%s", "SetSize()で 0 を指定しました！"_sj);
    return 0;
  }
  const int shift = PitchShiftFor(width);
  // A negative side or a grid too large to hold would wrap the size computations below.
  if (width < 0 || height < 0 || shift < 0 || std::int64_t{height} << shift > kMaxCells) {
    ReportPrintf("SetSize(%d, %d): the world map cannot have that size", width, height);
    return 0;
  }
  if (!m_vecCell.empty())
    DebugBoxF("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", m_nWidth, m_nPitch, m_nPitchShift);

  std::vector<std::int32_t> old;
  old.swap(m_vecCell);
  const std::int32_t oldWidth = m_nWidth, oldHeight = m_nHeight, oldPitch = m_nPitch;

  m_nWidth = width;
  m_nHeight = height;
  m_nPitchShift = shift;
  m_nPitch = 1 << shift;
  m_vecCell.assign(static_cast<std::size_t>(std::int64_t{height} << shift), 0);

  const std::int32_t rows = std::min(oldHeight, height), columns = std::min(oldWidth, width);
  for (std::int32_t r = 0; r < rows; ++r)
    for (std::int32_t c = 0; c < columns; ++c) {
      const std::int64_t from = std::int64_t{r} * oldPitch + c;
      // The old layout is trusted only as far as its list reaches.
      if (from >= 0 && static_cast<std::uint64_t>(from) < old.size())
        m_vecCell[static_cast<std::size_t>((std::int64_t{r} << shift) + c)] = old[static_cast<std::size_t>(from)];
    }
  return 1;
}

bool cWorldMapData::Load(cDataFile& file) {
  if (!cDataRecord::Load(file) || !LoadRecordList(m_vecChip, file) || !LoadIntList(m_vecCell, file) ||
      !LoadRecordList(m_vecNode, file) || !LoadRecordList(m_vecNode2, file))
    return false;
  // The scenes index cells by row * pitch + column: sizes that disagree with the list would
  // read outside it.
  if (!LayoutAgrees()) return file.Fail("world map width, pitch and cell count disagree");
  // A grid SetSize would refuse puts cells so far out that their pixel places overflow.
  if (static_cast<std::int64_t>(m_vecCell.size()) > kMaxCells)
    return file.Fail("world map larger than the player holds");
  if (g_nFileDataVer < 812) UpgradeChipsBefore812(m_vecChip);
  // A damaged or hand-edited picture number would overflow the sheet's pixel arithmetic: held
  // just outside the sheet's range, where it still draws nothing.
  for (cWorldMapChip& chip : m_vecChip) chip.m_nGraphic = std::clamp(chip.m_nGraphic, -1, WORLDMAP_CHIP_GRAPHIC_COUNT);
  Normalize();
  return true;
}

bool cWorldMapData::Save(cDataFile& file) {
  // A map that could not be read back is never written.
  if (!LayoutAgrees()) return file.Fail("world map width, pitch and cell count disagree");
  Normalize();
  return cDataRecord::Save(file) && SaveRecordList(m_vecChip, file) && SaveIntList(m_vecCell, file) &&
         SaveRecordList(m_vecNode, file) && SaveRecordList(m_vecNode2, file);
}

void cWorldMapData::Normalize() {
  if (m_nStartX >= m_nWidth) m_nStartX = m_nWidth - 1;
  if (m_nStartY >= m_nHeight) m_nStartY = m_nHeight - 1;
  // A negative start would put the cursor before the first cell.
  m_nStartX = std::max(m_nStartX, 0);
  m_nStartY = std::max(m_nStartY, 0);

  const std::size_t chips = m_vecChip.size();
  for (std::int32_t r = 0; r < m_nHeight; ++r)
    for (std::int32_t c = 0; c < m_nWidth; ++c) {
      const std::int64_t index = std::int64_t{r} * m_nPitch + c;
      if (index < 0 || static_cast<std::uint64_t>(index) >= m_vecCell.size()) continue;
      std::int32_t& cell = m_vecCell[static_cast<std::size_t>(index)];
      if (static_cast<std::uint32_t>(cell) >= chips) cell = 0;
    }

  // Compared unsigned: a node at a negative cell is outside the map as well.
  std::erase_if(m_vecNode, [this](const cWorldNode& node) {
    return static_cast<std::uint32_t>(node.m_nX) >= static_cast<std::uint32_t>(m_nWidth) ||
           static_cast<std::uint32_t>(node.m_nY) >= static_cast<std::uint32_t>(m_nHeight);
  });
}

cWorldNode* cWorldMapData::FindNode(const POINT& position) {
  for (cWorldNode& node : m_vecNode)
    if (node.m_nX == position.x && node.m_nY == position.y) return &node;
  return nullptr;
}

int cWorldMapData::FindStageEntry(const std::string& progressStagePath, int numbered, int first, int second) {
  for (const cWorldNode& node : m_vecNode)
    for (const cStageEntry& entry : node.m_vecEntry) {
      if (entry.m_nKind != STAGEENTRY_STAGE) continue;
      std::string name = entry.m_strStagePath;
      RemoveExtStr(name);
      // The first stage of a numbered series ("x-1") is stored under "x."; others under "name.".
      if (const std::size_t at = name.rfind("-1"); at != std::string::npos) {
        name.resize(at);
        name += '.';
      } else {
        AppendFormat(name, ".");
      }
      if (name != progressStagePath) continue;
      if (numbered == 0) {
        if (entry.m_bNumbered == 0) return 1;
      } else if (entry.m_bNumbered != 0 && entry.m_nNumberA == first && entry.m_nNumberB == second) {
        return 1;
      }
    }
  return 0;
}

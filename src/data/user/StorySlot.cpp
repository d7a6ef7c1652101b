// Story save slots: slot file names, writing and reading a slot, the slot headers.
#include "data/user/StorySlot.h"

#include <cstdio>

#include "data/paths/ProjectPaths.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "platform/Path.h"
#include "shell/Report.h"

std::vector<cSaveSlot> g_SaveSlots(STORY_SLOT_COUNT);

cSaveSlot::cSaveSlot() {
  RegisterFields(g_nCurDataVer);
  Clear();
  m_Time = SYSTEMTIME{};
}

void cSaveSlot::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_bUsed);
}

void cSaveSlot::SetFrom(const cSaveData& record) {
  m_bUsed = 1;
  m_Time = record.m_SaveTime;
}

std::string MakeStorySlotPath(int i) {
  if (i < 0 || i >= STORY_SLOT_COUNT) return std::string();
  char number[8];
  std::snprintf(number, sizeof number, "%02d", i + 1);
  return std::string(g_PathTable[PATH_STORYSLOT]) + number + ".dat";
}

int cSaveData::SaveStorySlot(int i) {
  const std::string path = MakeStorySlotPath(i);
  // A slot index from a damaged file would name no slot file and no list entry.
  if (path.empty()) {
    ReportPrintf("Story slot %d does not exist; nothing was saved", i + 1);
    return 0;
  }
  plat::GetLocalTime(m_SaveTime);
  const int saved = SaveToFile(path.c_str());
  // Only a written file lists the new time: the slot list would otherwise show a save that is not there.
  if (saved) g_SaveSlots[static_cast<std::size_t>(i)].SetFrom(*this);
  return saved;
}

int cSaveData::LoadStorySlot(int i) {
  const std::string path = MakeStorySlotPath(i);
  // Nothing read is a failure: a success would run a new play on the old record.
  if (path.empty() || !LoadWhole(path.c_str())) {
    ReportPrintf("Story slot %d could not be read; the play is left as it was", i + 1);
    return 0;
  }
  ApplyLivesRule(PLAYMODE_STORY);
  return 1;
}

void ReadStorySlotHeaders(std::vector<cSaveSlot>& slots) {
  cSaveData header;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::string path = MakeStorySlotPath(static_cast<int>(i));
    // A damaged file shows as empty too: listed as used, it would offer a slot that cannot load.
    // A slot never saved is no failure to report.
    if (!path.empty() && plat::FileExists(path) && header.LoadFromFile(path.c_str()))
      slots[i].SetFrom(header);
    else
      slots[i].m_bUsed = 0;
  }
}

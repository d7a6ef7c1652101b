// The 99 story save slots: their file names and the headers shown in the slot list.
#pragma once

#include <string>
#include <vector>

#include "data/DataRecord.h"
#include "platform/LocalTime.h"

class cSaveData;

constexpr int STORY_SLOT_COUNT = 99;

// What the slot list shows of one slot; rebuilt from the slot files, never written.
class cSaveSlot : public cDataRecord {
 public:
  cSaveSlot();
  void RegisterFields(int version) override;
  // Used, saved at the record's save time.
  void SetFrom(const cSaveData& record);

  int m_bUsed;
  SYSTEMTIME m_Time;
};

extern std::vector<cSaveSlot> g_SaveSlots;

// "user_data\story\Story" and the slot number i + 1 in two digits, then ".dat"; empty for an
// index outside 0 to 98.
std::string MakeStorySlotPath(int i);

// Marks each slot of the list used (with its save time) when its file reads as a whole, and
// unused when it is missing, newer or damaged.
void ReadStorySlotHeaders(std::vector<cSaveSlot>& slots);

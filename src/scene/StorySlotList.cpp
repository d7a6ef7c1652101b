// Drawing the story slot list of the title and world-map menus.
#include "scene/StorySlotList.h"

#include "gfx/device/Blit.h"
#include "gfx/text/Font.h"

namespace {
constexpr int kListWidth = 320;
constexpr int kRowHeight = 16;
constexpr int kSeparatorColor = 240;
}  // namespace

void DrawSaveSlotList(Font& font, DDSURFACEDATA* surface, int x, int y, const std::vector<cSaveSlot>& slots, int first,
                      int rows) {
  font.DrawBox(surface, x, y, kListWidth, kRowHeight * rows);
  const long long count = static_cast<long long>(slots.size());
  for (int r = 0; r < rows; ++r) {
    const int top = y + kRowHeight * r;
    if (r != rows - 1) DDFillRect(surface, x, top + kRowHeight - 1, kListWidth, 1, kSeparatorColor);
    const long long index = static_cast<long long>(first) + r;
    if (index >= count) break;
    // A list scrolled above its first slot would read before the list's start.
    if (index < 0) continue;
    const cSaveSlot& slot = slots[static_cast<std::size_t>(index)];
    font.DrawF(surface, x + 16, top, "%lld", index + 1);
    if (slot.m_bUsed)
      font.DrawF(surface, x + 64, top, "%04d/%02d/%02d %02d:%02d\n", slot.m_Time.wYear, slot.m_Time.wMonth,
                 slot.m_Time.wDay, slot.m_Time.wHour, slot.m_Time.wMinute);
  }
}

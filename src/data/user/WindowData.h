// The main window's placement (user_data\Window.dat): position, client size and maximised flag.
#pragma once

#include <cstdint>

#include "data/DataRecord.h"

class cWindowData : public cDataRecord {
 public:
  // The five members registered; at 0, with the window's own size of 640 x 480.
  cWindowData();
  void RegisterFields(int version) override;
  // The base body, then the position kept on the desktop: x within 0 to SM_CXFULLSCREEN, y
  // within 0 to SM_CYFULLSCREEN. A body with a width or height of 0 or less is refused and
  // the record keeps what it held.
  bool Load(cDataFile& file) override;

  void Set(int x, int y, int width, int height, int maximised);

  // Members in file order.
  std::int32_t m_nX;  // the window's top-left corner on the screen
  std::int32_t m_nY;
  std::int32_t m_nWidth;  // client size
  std::int32_t m_nHeight;
  std::int32_t m_bMaximised;  // 1 = the window was maximised
};

extern cWindowData g_WindowData;

// The window placement record: registration, the load that keeps the window on the desktop.
#include "data/user/WindowData.h"

#include <algorithm>

#include "shell/ui/SystemMetrics.h"

cWindowData g_WindowData;

cWindowData::cWindowData() {
  RegisterFields(g_nCurDataVer);
  Clear();
  // The window's own size rather than none: a refused file is undone by loading back what the
  // record held, which must pass the size check itself.
  m_nWidth = 640;
  m_nHeight = 480;
}

void cWindowData::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_nX);
  AddInt(&m_nY);
  AddInt(&m_nWidth);
  AddInt(&m_nHeight);
  AddInt(&m_bMaximised);
}

bool cWindowData::Load(cDataFile& file) {
  // Read into a copy: a body that is refused must leave this record as it was.
  cWindowData loaded(*this);
  if (!loaded.cDataRecord::Load(file)) return false;
  // Start-up would give the window a client area of no size, or a negative one.
  if (loaded.m_nWidth <= 0 || loaded.m_nHeight <= 0) return file.Fail("window size not above 0");
  // A desktop smaller than its caption would give clamp an empty range.
  m_nX = std::clamp(loaded.m_nX, 0, std::max(GetSystemMetrics(SM_CXFULLSCREEN), 0));
  m_nY = std::clamp(loaded.m_nY, 0, std::max(GetSystemMetrics(SM_CYFULLSCREEN), 0));
  m_nWidth = loaded.m_nWidth;
  m_nHeight = loaded.m_nHeight;
  m_bMaximised = loaded.m_bMaximised;
  return true;
}

void cWindowData::Set(int x, int y, int width, int height, int maximised) {
  m_nX = x;
  m_nY = y;
  m_nWidth = width;
  m_nHeight = height;
  m_bMaximised = maximised;
}

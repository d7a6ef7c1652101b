// The background layer's layout by version and its defaults.
#include "data/stage/BgLayer.h"

cBackgroundData::cBackgroundData() { SetDefaults(); }

void cBackgroundData::RegisterFields(int version) {
  ClearFieldList();
  if (version >= 62) AddInt(&m_bShow);
  AddInt(&m_bFill);
  AddInt(&m_nFillColor);
  AddInt(&m_nPass);
  if (version >= 61) {
    AddDouble(&m_dScrollRateX);
    AddDouble(&m_dScrollRateY);
    AddInt(&m_bAutoScrollX);
    AddInt(&m_bAutoScrollY);
  } else {
    // Two int32 rates of the first layouts; the rates keep their defaults.
    AddIntSink();
    AddIntSink();
  }
  if (version >= 876) {
    AddDouble(&m_dAutoSpeedX);
    AddDouble(&m_dAutoSpeedY);
  }
  if (version >= 62) {
    AddDouble(&m_dOffsetX);
    AddDouble(&m_dOffsetY);
  } else if (version == 61) {
    AddIntSink();
    AddIntSink();
  }
  AddString(&m_strPicture);
}

void cBackgroundData::SetDefaults() {
  Clear();
  m_bShow = 1;
  m_nFillColor = 16;
  m_dScrollRateX = 0.1;
  m_dScrollRateY = 0.1;
  m_dAutoSpeedX = 0;
  m_dAutoSpeedY = 0;
}

// One background layer of a stage (cBackgroundData): a fill colour or a tiled, scrolling picture.
#pragma once

#include <cstdint>
#include <string>

#include "data/DataRecord.h"

// Every member is registered, so layers copy with cDataRecord::Copy or plain assignment alike.
class cBackgroundData : public cDataRecord {
 public:
  // Registered for the current version, with the layer defaults.
  cBackgroundData();
  void RegisterFields(int version) override;

  // Cleared, then shown, fill colour 16, both scroll rates 0.1, both auto-scroll speeds 0.
  void SetDefaults();

  std::int32_t m_bShow;  // from 62
  std::int32_t m_bFill;  // fill the screen with m_nFillColor instead of a picture
  std::int32_t m_nFillColor;
  std::int32_t m_nPass;   // drawn in the background pass of this number
  double m_dScrollRateX;  // from 61: picture offset = camera position x rate
  double m_dScrollRateY;
  std::int32_t m_bAutoScrollX;  // from 61
  std::int32_t m_bAutoScrollY;
  double m_dAutoSpeedX;  // from 876: pixels per frame
  double m_dAutoSpeedY;
  std::string m_strPicture;
  double m_dOffsetX;  // from 62: current auto-scroll offsets
  double m_dOffsetY;
};

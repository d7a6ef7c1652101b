// The movement part of a command: settings of the movement and warp commands.
#pragma once

#include <cstdint>
#include <memory>

#include "data/DataRecord.h"

class cEdMove : public cDataRecord {
 public:
  cEdMove();

  void RegisterFields(int version) override;
  bool Load(cDataFile& file) override;
  // Clear, then the defaults of a new part.
  void SetDefaults();

  std::int8_t m_cMoveMode = 0;
  std::int8_t m_cMoveOption1 = 0;
  std::int16_t m_sAngle = 0;
  std::int16_t m_sAngleStep = 0;
  std::int8_t m_cMoveOption2 = 0;  // mirror the angle for a right-facing placement
  std::int8_t m_cMoveOption3 = 0;  // the target has an X part
  std::int8_t m_cMoveOption4 = 0;  // the target has a Y part
  std::int16_t m_sTargetX = 0;
  std::int16_t m_sTargetY = 0;
  std::int16_t m_sTargetDotX = 0;
  std::int16_t m_sTargetDotY = 0;
  std::int8_t m_cMoveOption5 = 0;  // target kind
  std::int8_t m_cMoveOption6 = 0;  // target unit: 0 blocks, 1 pixels
  std::int8_t m_cMoveOption7 = 0;  // warp anchor
  std::int8_t m_cFlag[7] = {};
  std::int8_t m_cFlag8 = 0;  // the move does not change the facing
  std::int8_t m_cPrepareMode = 0;
  std::int16_t m_sMoveValue1 = 0;  // speed
  std::int16_t m_sMoveValue2 = 0;  // speed per clone
  std::int16_t m_sDistance = 0;
  std::int16_t m_sDistanceStep = 0;
  std::int8_t m_cMoveOption8 = 0;  // distance unit: 1 pixels, else half blocks
  std::int16_t m_sHomingSlack = 0;
  std::int16_t m_sHomingSlackStep = 0;
  std::int8_t m_cMoveOption9 = 0;  // accelerate
  std::int16_t m_sMoveValue3 = 0;  // speed limit while accelerating
  double m_dMoveScale = 0.0;
  std::int8_t m_cMoveOption10 = 0;  // animation while moving
  std::int8_t m_cMoveOption11 = 0;  // target slot of charge and homing moves
};

// Points `part` at a new default cEdMove.
void CreateEdMove(std::shared_ptr<cEdMove>& part);
// `dst` gets its own copy of `src`'s part, or none when `src` has none.
void CopyEdMove(std::shared_ptr<cEdMove>& dst, const std::shared_ptr<cEdMove>& src);

// Descriptor of one numeric parameter of the effect and command parameter tables.
#pragma once

struct cParamDesc {
  const char* m_strLabel = "";  // Shift-JIS; empty for a slot the kind does not use
  short m_sMin = 0;
  short m_sMax = 0;
  short m_sDefault = 0;

  constexpr cParamDesc() = default;
  constexpr cParamDesc(const char* label, short min, short max, short def)
      : m_strLabel(label ? label : ""), m_sMin(min), m_sMax(max), m_sDefault(def) {}
};

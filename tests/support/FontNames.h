// The face names the tests ask fonts for, as the game's data writes them (Shift-JIS).
#pragma once

#include "platform/SjisLiteral.h"

inline constexpr const auto& kGothic = "ＭＳ ゴシック"_sj;
inline constexpr const auto& kPGothic = "ＭＳ Ｐゴシック"_sj;

// Kind names and parameter descriptors of the character effects and the screen effects.
#pragma once

#include "data/ParamDesc.h"

// Kinds 1..16 of CharaEffect.dat and 1..13 of ScrEffect.dat; 0 is the inert effect.
constexpr int CHARA_EFFECT_KIND_MAX = 16;
constexpr int SCR_EFFECT_KIND_MAX = 13;
constexpr int EFFECT_PARAM_COUNT = 5;

// Parameter slots of an effect record.
enum EffectParamSlot { EFP_RUNTIME = 0, EFP_START = 1, EFP_END = 2, EFP_EXTRA1 = 3, EFP_EXTRA2 = 4 };

// Kind names by kind - 1, then an empty string (also known as CharaEffectNameTable, ScrEffectNameTable).
extern const char* const g_CharaEffectNames[CHARA_EFFECT_KIND_MAX + 1];
extern const char* const g_ScrEffectNames[SCR_EFFECT_KIND_MAX + 1];

// Parameter descriptors by kind (0..max) and slot (also known as CharaEffectParamTable, ScrEffectParamTable).
extern const cParamDesc g_CharaEffectParams[CHARA_EFFECT_KIND_MAX + 1][EFFECT_PARAM_COUNT];
extern const cParamDesc g_ScrEffectParams[SCR_EFFECT_KIND_MAX + 1][EFFECT_PARAM_COUNT];

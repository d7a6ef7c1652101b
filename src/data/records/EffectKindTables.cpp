// Kind names and parameter descriptors of the character and screen effects (texts in Shift-JIS).
#include "data/records/EffectKindTables.h"

#include "platform/SjisLiteral.h"

namespace {

// Parameter labels (Shift-JIS).
constexpr const char* kRunTime = "実行時間(1/10s)"_sj;
// Both tables share these labels; ranges and defaults belong to the rows, so this one runs to 999
// for characters but to 640 or 480 for the screen.
constexpr const char* kStartPos = "開始位置(dot)"_sj;
constexpr const char* kEndPos = "終了位置(dot)"_sj;
constexpr const char* kSplits = "分割数"_sj;
// Serves the wave kinds and the enlarging kinds alike, in slot 1 with its end value in slot 2.
constexpr const char* kStartWidth = "開始幅(dot)"_sj;
constexpr const char* kEndWidth = "終了幅(dot)"_sj;
constexpr const char* kWaves = "波の数"_sj;
// Stands in slot 4 of the wave rows, the slot that the load of old files fills from the row's
// default.
constexpr const char* kWaveRough = "波の粗さ(dot)"_sj;
// Counts sixtieths of a second while the run time counts tenths: a run time of 10 lasts one
// second, a gap of 10 a sixth of one.
constexpr const char* kBlinkGap = "点滅間隔(1/60s)"_sj;
constexpr const char* kStartAngle = "開始角度"_sj;
constexpr const char* kEndAngle = "終了角度"_sj;
constexpr const char* kStartRadius = "開始半径(dot)"_sj;
constexpr const char* kEndRadius = "終了半径(dot)"_sj;
// Sits in slot 3, not slot 4 as the wave roughness does, because a circle has no count before it.
constexpr const char* kCircleRough = "円の粗さ(dot)"_sj;
constexpr const char* kStartDist = "開始距離"_sj;
constexpr const char* kEndDist = "終了距離"_sj;
// The shifts are signed: their ranges run equally far below and above 0.
constexpr const char* kShiftX = "ズレX(dot)"_sj;
constexpr const char* kShiftY = "ズレY(dot)"_sj;
constexpr const char* kStartBlend = "開始合成度"_sj;
constexpr const char* kEndBlend = "終了合成度"_sj;
constexpr const char* kColour = "色"_sj;
constexpr const char* kStartPower = "開始強度"_sj;
constexpr const char* kEndPower = "終了強度"_sj;
// Used only by screen kind 1, where the coordinates take slots 1 to 4 as start X, start Y, end X,
// end Y. Slot 2, EFP_END elsewhere, therefore holds a start value there.
constexpr const char* kStartX = "開始座標X(dot)"_sj;
constexpr const char* kStartY = "開始座標Y(dot)"_sj;
constexpr const char* kEndX = "終了座標X(dot)"_sj;
constexpr const char* kEndY = "終了座標Y(dot)"_sj;
constexpr const char* kShakeWidth = "振動幅(dot)"_sj;
constexpr const char* kShakeCount = "振動回数"_sj;

}  // namespace

// Indexed by kind - 1, unlike the descriptors: kind 10 is entry 9 here but row 10 below. The
// extern declaration in the header gives this const array external linkage; without that include
// it would be local to this source.
const char* const g_CharaEffectNames[CHARA_EFFECT_KIND_MAX + 1] = {
    "破裂"_sj,
    "分割（横）"_sj,
    "分割（縦）"_sj,
    "波（横）"_sj,
    "波（縦）"_sj,
    "点滅"_sj,
    "回転A"_sj,
    "回転B"_sj,
    "回転（奥）"_sj,
    "円"_sj,
    "拡大"_sj,
    "レンズ"_sj,
    "色変化"_sj,
    "半透明"_sj,
    "モザイク"_sj,
    "ぼかし"_sj,
    "",
};

// Each entry gives a label, the lowest and highest value and the default. Rows follow the kind
// numbers stored in the records, so moving a row changes what existing files mean. Slots follow
// EffectParamSlot, and the defaults of rows 4, 5 and 10 are also what old records receive on load:
// 2 in each case. Slots that a row leaves out are value-initialised.
const cParamDesc g_CharaEffectParams[CHARA_EFFECT_KIND_MAX + 1][EFFECT_PARAM_COUNT] = {
    {},  // 0: the inert effect
    // 1 破裂
    {{kRunTime, 1, 9999, 5}, {kStartPos, 0, 999, 0}, {kEndPos, 0, 999, 32}},
    // 2 分割（横）
    {{kRunTime, 1, 9999, 5}, {kStartPos, 0, 999, 0}, {kEndPos, 0, 999, 32}, {kSplits, 2, 16, 4}},
    // 3 分割（縦）
    {{kRunTime, 1, 9999, 5}, {kStartPos, 0, 999, 0}, {kEndPos, 0, 999, 32}, {kSplits, 2, 16, 4}},
    // 4 波（横）
    {{kRunTime, 1, 9999, 5},
     {kStartWidth, 0, 999, 0},
     {kEndWidth, 0, 999, 32},
     {kWaves, 2, 16, 2},
     {kWaveRough, 1, 4, 2}},
    // 5 波（縦）
    {{kRunTime, 1, 9999, 5},
     {kStartWidth, 0, 999, 0},
     {kEndWidth, 0, 999, 32},
     {kWaves, 2, 16, 2},
     {kWaveRough, 1, 4, 2}},
    // 6 点滅
    {{kRunTime, 1, 9999, 10}, {kBlinkGap, 1, 9999, 2}},
    // 7 回転A
    {{kRunTime, 1, 9999, 10}, {kStartAngle, 0, 9999, 0}, {kEndAngle, 0, 9999, 1440}},
    // 8 回転B
    {{kRunTime, 1, 9999, 10}, {kStartAngle, 0, 9999, 0}, {kEndAngle, 0, 9999, 1440}},
    // 9 回転（奥）
    {{kRunTime, 1, 9999, 10}, {kStartPos, 0, 9999, 0}, {kEndPos, 0, 9999, 256}},
    // 10 円
    {{kRunTime, 1, 9999, 5}, {kStartRadius, 0, 32, 32}, {kEndRadius, 0, 32, 0}, {kCircleRough, 1, 4, 2}},
    // 11 拡大
    {{kRunTime, 1, 9999, 10}, {kStartWidth, 0, 320, 32}, {kEndWidth, 0, 320, 64}},
    // 12 レンズ
    {{kRunTime, 1, 9999, 10},
     {kStartDist, 0, 100, 100},
     {kEndDist, 0, 100, 5},
     {kShiftX, -16, 16, 0},
     {kShiftY, -16, 16, 0}},
    // 13 色変化
    {{kRunTime, 1, 9999, 10}, {kStartBlend, 1, 4, 1}, {kEndBlend, 1, 4, 1}, {kColour, 16, 207, 16}},
    // 14 半透明
    {{kRunTime, 1, 9999, 10}, {kBlinkGap, 1, 9999, 9999}},
    // 15 モザイク
    {{kRunTime, 1, 9999, 10}, {kStartPower, 1, 16, 1}, {kEndPower, 1, 16, 8}},
    // 16 ぼかし
    {{kRunTime, 1, 9999, 10}, {kStartPower, 1, 4, 1}, {kEndPower, 1, 4, 4}},
};

// The numbering differs from the character effects: the horizontal wave is kind 6 here and kind 4
// there, so a kind must be looked up in the tables of its own list.
const char* const g_ScrEffectNames[SCR_EFFECT_KIND_MAX + 1] = {
    "移動"_sj, "振動（横）"_sj, "振動（縦）"_sj, "分割（横）"_sj, "分割（縦）"_sj, "波（横）"_sj, "波（縦）"_sj,
    "点滅"_sj, "回転"_sj,       "円"_sj,         "拡大"_sj,       "レンズ"_sj,     "モザイク"_sj, "",
};

// Same row and slot rules as the character table, with ranges sized for the screen. Records from
// old files take their roughness from here: 8 for kind 6, 10 for kind 7 and 8 for kind 10.
const cParamDesc g_ScrEffectParams[SCR_EFFECT_KIND_MAX + 1][EFFECT_PARAM_COUNT] = {
    {},  // 0: the inert effect
    // 1 移動
    {{kRunTime, 1, 9999, 10},
     {kStartX, -640, 640, 0},
     {kStartY, -480, 480, 0},
     {kEndX, -640, 640, 640},
     {kEndY, -480, 480, 0}},
    // 2 振動（横）
    {{kRunTime, 1, 9999, 10}, {kShakeWidth, 1, 640, 4}, {kShakeCount, 1, 9999, 4}},
    // 3 振動（縦）
    {{kRunTime, 1, 9999, 10}, {kShakeWidth, 1, 480, 4}, {kShakeCount, 1, 9999, 4}},
    // 4 分割（横）
    {{kRunTime, 1, 9999, 10}, {kStartPos, 0, 640, 0}, {kEndPos, 0, 640, 640}, {kSplits, 2, 240, 15}},
    // 5 分割（縦）
    {{kRunTime, 1, 9999, 10}, {kStartPos, 0, 480, 0}, {kEndPos, 0, 480, 480}, {kSplits, 2, 320, 20}},
    // 6 波（横）
    {{kRunTime, 1, 9999, 10},
     {kStartWidth, 0, 640, 0},
     {kEndWidth, 0, 640, 640},
     {kWaves, 2, 240, 4},
     {kWaveRough, 1, 48, 8}},
    // 7 波（縦）
    {{kRunTime, 1, 9999, 10},
     {kStartWidth, 0, 480, 0},
     {kEndWidth, 0, 480, 480},
     {kWaves, 2, 320, 4},
     {kWaveRough, 1, 64, 10}},
    // 8 点滅
    {{kRunTime, 1, 9999, 10}, {kBlinkGap, 1, 9999, 10}},
    // 9 回転
    {{kRunTime, 1, 9999, 10}, {kStartAngle, 0, 9999, 0}, {kEndAngle, 0, 9999, 1440}},
    // 10 円
    {{kRunTime, 1, 9999, 10}, {kStartRadius, 0, 640, 640}, {kEndRadius, 0, 640, 0}, {kCircleRough, 1, 48, 8}},
    // 11 拡大
    {{kRunTime, 1, 9999, 10}, {kStartWidth, 0, 6400, 640}, {kEndWidth, 0, 6400, 1280}},
    // 12 レンズ
    {{kRunTime, 1, 9999, 10},
     {kStartDist, 0, 1500, 1500},
     {kEndDist, 0, 1500, 5},
     {kShiftX, -320, 320, 0},
     {kShiftY, -240, 240, 0}},
    // 13 モザイク
    {{kRunTime, 1, 9999, 10}, {kStartPower, 1, 240, 1}, {kEndPower, 1, 240, 60}},
};

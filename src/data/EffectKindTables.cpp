// Kind names and parameter descriptors of the character and screen effects (texts in Shift-JIS).
#include "data/EffectKindTables.h"

namespace {

// Parameter labels (Shift-JIS).
constexpr const char* kRunTime = "\x8E\xC0\x8Ds\x8E\x9E\x8A\xD4(1/10s)";  // 実行時間(1/10s)
constexpr const char* kStartPos = "\x8AJ\x8En\x88\xCA\x92u(dot)";  // 開始位置(dot)
constexpr const char* kEndPos = "\x8FI\x97\xB9\x88\xCA\x92u(dot)";  // 終了位置(dot)
constexpr const char* kSplits = "\x95\xAA\x8A\x84\x90\x94";  // 分割数
// Wave and enlargement rows of both tables share this label and kEndWidth, so new wording here
// changes all of them.
constexpr const char* kStartWidth = "\x8AJ\x8En\x95\x9D(dot)";  // 開始幅(dot)
constexpr const char* kEndWidth = "\x8FI\x97\xB9\x95\x9D(dot)";  // 終了幅(dot)
constexpr const char* kWaves = "\x94g\x82\xCC\x90\x94";  // 波の数
// The literal is cut after \x91 because a hex escape takes in every hex digit that follows:
// joined, \x91e would be read as one value too large for a char. The e is the second byte of 粗.
// Labels and names below are cut before a, c, C and F for the same reason.
constexpr const char* kWaveRough = "\x94g\x82\xCC\x91" "e\x82\xB3(dot)";  // 波の粗さ(dot)
// Counted in sixtieths of a second while kRunTime counts tenths, so the two numbers cannot be
// compared directly. In character row 6 a run time of 10 is one second and a gap of 2 is 1/30
// second.
constexpr const char* kBlinkGap = "\x93_\x96\xC5\x8A\xD4\x8Au(1/60s)";  // 点滅間隔(1/60s)
constexpr const char* kStartAngle = "\x8AJ\x8En\x8Ap\x93x";  // 開始角度
constexpr const char* kEndAngle = "\x8FI\x97\xB9\x8Ap\x93x";  // 終了角度
constexpr const char* kStartRadius = "\x8AJ\x8En\x94\xBC\x8C" "a(dot)";  // 開始半径(dot)
constexpr const char* kEndRadius = "\x8FI\x97\xB9\x94\xBC\x8C" "a(dot)";  // 終了半径(dot)
constexpr const char* kCircleRough = "\x89~\x82\xCC\x91" "e\x82\xB3(dot)";  // 円の粗さ(dot)
constexpr const char* kStartDist = "\x8AJ\x8En\x8B\x97\x97\xA3";  // 開始距離
constexpr const char* kEndDist = "\x8FI\x97\xB9\x8B\x97\x97\xA3";  // 終了距離
// The first Y is not an axis letter but the second byte of ズ (\x83Y); only the final X names the
// axis. In kShiftY the last Y is the one that does.
constexpr const char* kShiftX = "\x83Y\x83\x8CX(dot)";  // ズレX(dot)
constexpr const char* kShiftY = "\x83Y\x83\x8CY(dot)";  // ズレY(dot)
constexpr const char* kStartBlend = "\x8AJ\x8En\x8D\x87\x90\xAC\x93x";  // 開始合成度
constexpr const char* kEndBlend = "\x8FI\x97\xB9\x8D\x87\x90\xAC\x93x";  // 終了合成度
constexpr const char* kColour = "\x90" "F";  // 色
constexpr const char* kStartPower = "\x8AJ\x8En\x8B\xAD\x93x";  // 開始強度
constexpr const char* kEndPower = "\x8FI\x97\xB9\x8B\xAD\x93x";  // 終了強度
constexpr const char* kStartX = "\x8AJ\x8En\x8D\xC0\x95WX(dot)";  // 開始座標X(dot)
constexpr const char* kStartY = "\x8AJ\x8En\x8D\xC0\x95WY(dot)";  // 開始座標Y(dot)
constexpr const char* kEndX = "\x8FI\x97\xB9\x8D\xC0\x95WX(dot)";  // 終了座標X(dot)
constexpr const char* kEndY = "\x8FI\x97\xB9\x8D\xC0\x95WY(dot)";  // 終了座標Y(dot)
constexpr const char* kShakeWidth = "\x90U\x93\xAE\x95\x9D(dot)";  // 振動幅(dot)
constexpr const char* kShakeCount = "\x90U\x93\xAE\x89\xF1\x90\x94";  // 振動回数

}  // namespace

// Holds no name for the inert kind 0, so kind k has its name at k - 1 but its parameters at row k:
// 色変化 is g_CharaEffectNames[12] and g_CharaEffectParams[13]. The empty string fills the last
// element; without it that element would be a null pointer.
const char* const g_CharaEffectNames[CHARA_EFFECT_KIND_MAX + 1] = {
    "\x94j\x97\xF4",  // 破裂
    "\x95\xAA\x8A\x84\x81i\x89\xA1\x81j",  // 分割（横）
    "\x95\xAA\x8A\x84\x81i\x8F" "c\x81j",  // 分割（縦）
    "\x94g\x81i\x89\xA1\x81j",  // 波（横）
    "\x94g\x81i\x8F" "c\x81j",  // 波（縦）
    "\x93_\x96\xC5",  // 点滅
    "\x89\xF1\x93]A",  // 回転A
    "\x89\xF1\x93]B",  // 回転B
    "\x89\xF1\x93]\x81i\x89\x9C\x81j",  // 回転（奥）
    "\x89~",  // 円
    "\x8Ag\x91\xE5",  // 拡大
    "\x83\x8C\x83\x93\x83Y",  // レンズ
    "\x90" "F\x95\xCF\x89\xBB",  // 色変化
    "\x94\xBC\x93\xA7\x96\xBE",  // 半透明
    "\x83\x82\x83U\x83" "C\x83N",  // モザイク
    "\x82\xDA\x82\xA9\x82\xB5",  // ぼかし
    "",
};

// Indexed by kind, then by parameter position. Each entry gives a label, the lowest and highest
// value, and a default that lies between them: {kSplits, 2, 16, 4} allows 2 to 16 and starts at 4.
// Run time comes first in every row but the empty one, and entries a row leaves out are
// value-initialized. An end value may be below its start, as in row 10, where the radius goes from
// 32 to 0 by default.
const cParamDesc g_CharaEffectParams[CHARA_EFFECT_KIND_MAX + 1][EFFECT_PARAM_COUNT] = {
    {},  // 0: the inert effect
    // 1 破裂
    {{kRunTime, 1, 9999, 5}, {kStartPos, 0, 999, 0}, {kEndPos, 0, 999, 32}},
    // 2 分割（横）
    {{kRunTime, 1, 9999, 5}, {kStartPos, 0, 999, 0}, {kEndPos, 0, 999, 32}, {kSplits, 2, 16, 4}},
    // 3 分割（縦）
    {{kRunTime, 1, 9999, 5}, {kStartPos, 0, 999, 0}, {kEndPos, 0, 999, 32}, {kSplits, 2, 16, 4}},
    // 4 波（横）
    {{kRunTime, 1, 9999, 5}, {kStartWidth, 0, 999, 0}, {kEndWidth, 0, 999, 32}, {kWaves, 2, 16, 2}, {kWaveRough, 1, 4, 2}},
    // 5 波（縦）
    {{kRunTime, 1, 9999, 5}, {kStartWidth, 0, 999, 0}, {kEndWidth, 0, 999, 32}, {kWaves, 2, 16, 2}, {kWaveRough, 1, 4, 2}},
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
    {{kRunTime, 1, 9999, 10}, {kStartDist, 0, 100, 100}, {kEndDist, 0, 100, 5}, {kShiftX, -16, 16, 0}, {kShiftY, -16, 16, 0}},
    // 13 色変化
    {{kRunTime, 1, 9999, 10}, {kStartBlend, 1, 4, 1}, {kEndBlend, 1, 4, 1}, {kColour, 16, 207, 16}},
    // 14 半透明
    {{kRunTime, 1, 9999, 10}, {kBlinkGap, 1, 9999, 9999}},
    // 15 モザイク
    {{kRunTime, 1, 9999, 10}, {kStartPower, 1, 16, 1}, {kEndPower, 1, 16, 8}},
    // 16 ぼかし
    {{kRunTime, 1, 9999, 10}, {kStartPower, 1, 4, 1}, {kEndPower, 1, 4, 4}},
};

// Shifted by one against g_ScrEffectParams, as the character names are. Kinds are numbered
// separately from the character ones: 点滅 is kind 8 here and kind 6 there, so a kind number must be
// looked up in the tables of its own family.
const char* const g_ScrEffectNames[SCR_EFFECT_KIND_MAX + 1] = {
    "\x88\xDA\x93\xAE",  // 移動
    "\x90U\x93\xAE\x81i\x89\xA1\x81j",  // 振動（横）
    "\x90U\x93\xAE\x81i\x8F" "c\x81j",  // 振動（縦）
    "\x95\xAA\x8A\x84\x81i\x89\xA1\x81j",  // 分割（横）
    "\x95\xAA\x8A\x84\x81i\x8F" "c\x81j",  // 分割（縦）
    "\x94g\x81i\x89\xA1\x81j",  // 波（横）
    "\x94g\x81i\x8F" "c\x81j",  // 波（縦）
    "\x93_\x96\xC5",  // 点滅
    "\x89\xF1\x93]",  // 回転
    "\x89~",  // 円
    "\x8Ag\x91\xE5",  // 拡大
    "\x83\x8C\x83\x93\x83Y",  // レンズ
    "\x83\x82\x83U\x83" "C\x83N",  // モザイク
    "",
};

// Same layout as g_CharaEffectParams, with ranges of its own. The 横 and 縦 rows differ here, while
// the character pairs are identical: row 4 allows positions to 640 and 240 splits, row 5 positions
// to 480 and 320 splits. Change one row of a pair without copying it over the other.
const cParamDesc g_ScrEffectParams[SCR_EFFECT_KIND_MAX + 1][EFFECT_PARAM_COUNT] = {
    {},  // 0: the inert effect
    // 1 移動
    {{kRunTime, 1, 9999, 10}, {kStartX, -640, 640, 0}, {kStartY, -480, 480, 0}, {kEndX, -640, 640, 640}, {kEndY, -480, 480, 0}},
    // 2 振動（横）
    {{kRunTime, 1, 9999, 10}, {kShakeWidth, 1, 640, 4}, {kShakeCount, 1, 9999, 4}},
    // 3 振動（縦）
    {{kRunTime, 1, 9999, 10}, {kShakeWidth, 1, 480, 4}, {kShakeCount, 1, 9999, 4}},
    // 4 分割（横）
    {{kRunTime, 1, 9999, 10}, {kStartPos, 0, 640, 0}, {kEndPos, 0, 640, 640}, {kSplits, 2, 240, 15}},
    // 5 分割（縦）
    {{kRunTime, 1, 9999, 10}, {kStartPos, 0, 480, 0}, {kEndPos, 0, 480, 480}, {kSplits, 2, 320, 20}},
    // 6 波（横）
    {{kRunTime, 1, 9999, 10}, {kStartWidth, 0, 640, 0}, {kEndWidth, 0, 640, 640}, {kWaves, 2, 240, 4}, {kWaveRough, 1, 48, 8}},
    // 7 波（縦）
    {{kRunTime, 1, 9999, 10}, {kStartWidth, 0, 480, 0}, {kEndWidth, 0, 480, 480}, {kWaves, 2, 320, 4}, {kWaveRough, 1, 64, 10}},
    // 8 点滅
    {{kRunTime, 1, 9999, 10}, {kBlinkGap, 1, 9999, 10}},
    // 9 回転
    {{kRunTime, 1, 9999, 10}, {kStartAngle, 0, 9999, 0}, {kEndAngle, 0, 9999, 1440}},
    // 10 円
    {{kRunTime, 1, 9999, 10}, {kStartRadius, 0, 640, 640}, {kEndRadius, 0, 640, 0}, {kCircleRough, 1, 48, 8}},
    // 11 拡大
    {{kRunTime, 1, 9999, 10}, {kStartWidth, 0, 6400, 640}, {kEndWidth, 0, 6400, 1280}},
    // 12 レンズ
    {{kRunTime, 1, 9999, 10}, {kStartDist, 0, 1500, 1500}, {kEndDist, 0, 1500, 5}, {kShiftX, -320, 320, 0}, {kShiftY, -240, 240, 0}},
    // 13 モザイク
    {{kRunTime, 1, 9999, 10}, {kStartPower, 1, 240, 1}, {kEndPower, 1, 240, 60}},
};

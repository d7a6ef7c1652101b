// The shot formation and shot movement parameter descriptors.
#include "data/ShotParamTable.h"

namespace {
// Constant tables that give each shot formation and shot movement its name and the label, range
// and default of its parameters. Both parameter tables are flat, with three consecutive
// descriptors per kind, so slot s of kind k sits at k * 3 + s. The name tables use the same kind
// numbers, so a kind that is added or moved must change in its name table and its parameter table
// together. Text is spelled out as Shift-JIS bytes, which keeps it independent of the encoding of
// the source.
constexpr const char* kInterval = "\x8A\xD4\x8A\x75(hbl)";                  // 間隔(hbl)
constexpr const char* kAngle = "\x8A\x70\x93\x78";                          // 角度
constexpr const char* kRows = "\x97\xF1\x82\xCC\x90\x94";                   // 列の数
constexpr const char* kRowInterval = "\x97\xF1\x82\xCC\x8A\xD4\x8A\x75(hbl)";  // 列の間隔(hbl)
constexpr const char* kDistance = "\x8B\x97\x97\xA3(hbl)";                  // 距離(hbl)
constexpr const char* kCourse = "\x8B\x4F\x93\xB9\x95\xCF\x8D\x58(hbl)";    // 軌道変更(hbl)
constexpr const char* kGroup = "\x91\xCE\x8F\xDB\x90\xA8\x97\xCD";          // 対象勢力
constexpr const char* kHomingStart = "\x97\x55\x93\xB1\x8A\x4A\x8E\x6E(hbl)";  // 誘導開始(hbl)
constexpr const char* kHomingEnd = "\x97\x55\x93\xB1\x8F\x49\x97\xB9(hbl)";    // 誘導終了(hbl)
constexpr const char* kWaveMax = "\x94\x67\x82\xCC\x8D\xC5\x91\xE5(hbl)";   // 波の最大(hbl)
constexpr const char* kWaveSpeed = "\x94\x67\x82\xCC\x91\xAC\x93\x78";      // 波の速度
constexpr const char* kStartAngle = "\x8A\x4A\x8E\x6E\x8A\x70\x93\x78";     // 開始角度
// Fills the slots a kind does not use, so that every row keeps its full width and later rows stay
// at their computed place.
constexpr cParamDesc kUnused = {"", 0, 0, 0};
}  // namespace

// Each row reads label, minimum, maximum, default. The row interval of formation 3 is slot 2, at 3
// * 3 + 2 = 11, and runs from 0 to 40 with default 0. The limits are shorts, so a constant that
// does not fit one is refused at compile time.
constexpr std::array<cParamDesc, SHOT_FORM_COUNT * SHOT_PARAM_SLOTS> g_ShotFormParamTable = {{
    {kInterval, 0, 40, 0}, kUnused, kUnused,                                  // 0 直進A
    {kInterval, 0, 40, 0}, kUnused, kUnused,                                  // 1 直進B
    {kAngle, 0, 180, 30}, kUnused, kUnused,                                   // 2 拡散
    {kInterval, 0, 40, 0}, {kRows, 1, 50, 1}, {kRowInterval, 0, 40, 0},       // 3 落雷
    kUnused, kUnused, kUnused,                                                // 4 爆発
    {kDistance, 0, 40, 6}, kUnused, kUnused,                                  // 5 包囲
}};

// Kinds 2, 5 and 7, the ones named for a nearby character, are those that carry kGroup: in slot 1
// for kind 2, in slot 2 for the other two. The slot of a parameter therefore depends on the kind.
constexpr std::array<cParamDesc, SHOT_MOVE_COUNT * SHOT_PARAM_SLOTS> g_ShotMoveParamTable = {{
    kUnused, kUnused, kUnused,                                                          // 0
    {kCourse, 0, 40, 0}, kUnused, kUnused,                                              // 1
    {kCourse, 0, 40, 0}, {kGroup, 0, 7, 0}, kUnused,                                    // 2
    {kCourse, 0, 40, 0}, kUnused, kUnused,                                              // 3
    {kHomingStart, 0, 40, 0}, {kHomingEnd, 0, 999, 999}, kUnused,                       // 4
    {kHomingStart, 0, 40, 0}, {kHomingEnd, 0, 999, 999}, {kGroup, 0, 7, 0},             // 5
    {kHomingStart, 0, 40, 0}, {kHomingEnd, 0, 999, 999}, kUnused,                       // 6
    {kHomingStart, 0, 40, 0}, {kHomingEnd, 0, 999, 999}, {kGroup, 0, 7, 0},             // 7
    {kWaveMax, 0, 100, 4}, {kWaveSpeed, 0, 100, 4}, {kStartAngle, 0, 359, 0},           // 8
    {kCourse, 0, 40, 0}, kUnused, kUnused,                                              // 9
}};

// The literal is split before A and B because both are hex digits: joined to the bytes before
// them, they would be read as part of the last \x escape.
const char* const ShotFormNameTable[SHOT_FORM_COUNT] = {
    "\x92\xBC\x90\x69" "A",  // 直進A
    "\x92\xBC\x90\x69" "B",  // 直進B
    "\x8A\x67\x8E\x55",  // 拡散
    "\x97\x8E\x97\x8B",  // 落雷
    "\x94\x9A\x94\xAD",  // 爆発
    "\x95\xEF\x88\xCD",  // 包囲
};
// Kinds 5 and 7 have identical parameter rows, so only these names tell them apart here. An entry
// left out would shift the later names and leave a null pointer at the end.
const char* const ShotMoveNameTable[SHOT_MOVE_COUNT] = {
    "\x92\xBC\x90\x69",  // 直進
    "\x8E\xE5\x90\x6C\x8C\xF6\x82\xF0\x91\x5F\x82\xA4",  // 主人公を狙う
    "\x8B\xDF\x82\xA2\x83\x4C\x83\x83\x83\x89\x82\xF0\x91\x5F\x82\xA4",  // 近いキャラを狙う
    "\x83\x5E\x81\x5B\x83\x51\x83\x62\x83\x67\x82\xF0\x91\x5F\x82\xA4",  // ターゲットを狙う
    "\x8E\xE5\x90\x6C\x8C\xF6\x82\xD6\x97\x55\x93\xB1",  // 主人公へ誘導
    "\x8B\xDF\x82\xA2\x83\x4C\x83\x83\x83\x89\x82\xD6\x97\x55\x93\xB1\x81\x69\x91\xCE\x8F\xDB\x8E\x80\x96\x53\x8E\x9E\x81\x41\x97\x55\x93\xB1\x82\xF0\x96\xB3\x8C\xF8\x89\xBB\x81\x6A",  // 近いキャラへ誘導（対象死亡時、誘導を無効化）
    "\x83\x5E\x81\x5B\x83\x51\x83\x62\x83\x67\x82\xD6\x97\x55\x93\xB1",  // ターゲットへ誘導
    "\x8B\xDF\x82\xA2\x83\x4C\x83\x83\x83\x89\x82\xD6\x97\x55\x93\xB1\x81\x69\x91\xCE\x8F\xDB\x8E\x80\x96\x53\x8E\x9E\x81\x41\x91\xCE\x8F\xDB\x82\xF0\x95\xCF\x8D\x58\x81\x6A",  // 近いキャラへ誘導（対象死亡時、対象を変更）
    "\x83\x45\x83\x46\x81\x5B\x83\x75",  // ウェーブ
    "\x97\x8E\x89\xBA",  // 落下
};

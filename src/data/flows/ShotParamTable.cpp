// The shot formation and shot movement parameter descriptors.
#include "data/flows/ShotParamTable.h"

#include "platform/SjisLiteral.h"

namespace {
// Describes the adjustable parameters of each shot formation and movement, and names both. The two
// descriptor tables are flat, with three consecutive slots per kind, so a descriptor sits at kind
// * 3 + slot: the homing end of movement 5 is entry 5 * 3 + 1 = 16. The name tables use the same
// kind numbers, so a kind must hold the same position in both of its tables.
constexpr const char* kInterval = "間隔(hbl)"_sj;
constexpr const char* kAngle = "角度"_sj;
constexpr const char* kRows = "列の数"_sj;
constexpr const char* kRowInterval = "列の間隔(hbl)"_sj;
constexpr const char* kDistance = "距離(hbl)"_sj;
constexpr const char* kCourse = "軌道変更(hbl)"_sj;
constexpr const char* kGroup = "対象勢力"_sj;
constexpr const char* kHomingStart = "誘導開始(hbl)"_sj;
constexpr const char* kHomingEnd = "誘導終了(hbl)"_sj;
constexpr const char* kWaveMax = "波の最大(hbl)"_sj;
constexpr const char* kWaveSpeed = "波の速度"_sj;
constexpr const char* kStartAngle = "開始角度"_sj;
// Fills the slots a kind does not use; leaving one out would shift the descriptors of every later
// kind.
constexpr cParamDesc kUnused = {"", 0, 0, 0};
}  // namespace

const std::array<cParamDesc, SHOT_FORM_COUNT* SHOT_PARAM_SLOTS> g_ShotFormParamTable = {{
    {kInterval, 0, 40, 0},
    kUnused,
    kUnused,  // 0 直進A
    {kInterval, 0, 40, 0},
    kUnused,
    kUnused,  // 1 直進B
    {kAngle, 0, 180, 30},
    kUnused,
    kUnused,  // 2 拡散
    {kInterval, 0, 40, 0},
    {kRows, 1, 50, 1},
    {kRowInterval, 0, 40, 0},  // 3 落雷
    kUnused,
    kUnused,
    kUnused,  // 4 爆発
    {kDistance, 0, 40, 6},
    kUnused,
    kUnused,  // 5 包囲
}};

// The target group has no fixed slot: movement 2 has it in slot 1 (entry 7), movements 5 and 7 in
// slot 2 (entries 17 and 23).
const std::array<cParamDesc, SHOT_MOVE_COUNT* SHOT_PARAM_SLOTS> g_ShotMoveParamTable = {{
    kUnused,
    kUnused,
    kUnused,  // 0
    {kCourse, 0, 40, 0},
    kUnused,
    kUnused,  // 1
    {kCourse, 0, 40, 0},
    {kGroup, 0, 7, 0},
    kUnused,  // 2
    {kCourse, 0, 40, 0},
    kUnused,
    kUnused,  // 3
    {kHomingStart, 0, 40, 0},
    {kHomingEnd, 0, 999, 999},
    kUnused,  // 4
    {kHomingStart, 0, 40, 0},
    {kHomingEnd, 0, 999, 999},
    {kGroup, 0, 7, 0},  // 5
    {kHomingStart, 0, 40, 0},
    {kHomingEnd, 0, 999, 999},
    kUnused,  // 6
    {kHomingStart, 0, 40, 0},
    {kHomingEnd, 0, 999, 999},
    {kGroup, 0, 7, 0},  // 7
    {kWaveMax, 0, 100, 4},
    {kWaveSpeed, 0, 100, 4},
    {kStartAngle, 0, 359, 0},  // 8
    {kCourse, 0, 40, 0},
    kUnused,
    kUnused,  // 9
}};

const char* const ShotFormNameTable[SHOT_FORM_COUNT] = {
    "直進A"_sj, "直進B"_sj, "拡散"_sj, "落雷"_sj, "爆発"_sj, "包囲"_sj,
};
// Movements 5 and 7 have identical descriptors; only these labels tell them apart, by what happens
// when the target dies.
const char* const ShotMoveNameTable[SHOT_MOVE_COUNT] = {
    "直進"_sj,
    "主人公を狙う"_sj,
    "近いキャラを狙う"_sj,
    "ターゲットを狙う"_sj,
    "主人公へ誘導"_sj,
    "近いキャラへ誘導（対象死亡時、誘導を無効化）"_sj,
    "ターゲットへ誘導"_sj,
    "近いキャラへ誘導（対象死亡時、対象を変更）"_sj,
    "ウェーブ"_sj,
    "落下"_sj,
};

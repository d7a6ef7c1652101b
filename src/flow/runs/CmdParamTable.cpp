// The arrangeable parameters of the command types and their readers and writers.
#include "flow/runs/CmdParamTable.h"

#include <utility>

#include "data/flows/EdMove.h"
#include "data/flows/EdShot.h"
#include "data/flows/FlowCmd.h"
#include "platform/SjisLiteral.h"
#include "shell/Checked.h"

namespace {

// Lists, for each command type, the numbers of a flow command that can be read and written by
// position, each with a label, a range and a pair of access functions. MakeCmdParamTable fills the
// lists once during static initialisation, and the getter and setter arrays are then derived from
// which lists are empty. A call goes from the type's accessor through DescOf to the entry at the
// given index, whose function reaches the movement part, the shot part, the parameter list or the
// sound. The order of entries is therefore part of the interface, and the ranges are only
// described here, not enforced.
template <class>
struct MemberOf;
// Splits a member pointer's type into its class and value type, so GetPart and SetPart need only
// the member itself. The primary template has no body, so anything but a member pointer fails to
// compile.
template <class C, class T>
struct MemberOf<T C::*> {
  using Class = C;
  using Type = T;
};

// Only the specialisations below have a body; another part class needs its own. The pointer is
// borrowed from the command, and it is null when the command lacks that part.
template <class Part>
Part* PartOf(const cFlowCmd& cmd);
template <>
cEdMove* PartOf<cEdMove>(const cFlowCmd& cmd) {
  return cmd.m_pEdMove.get();
}
template <>
cEdShot* PartOf<cEdShot>(const cFlowCmd& cmd) {
  return cmd.m_pEdShot.get();
}

// A member of the movement or shot part.
template <auto M>
bool GetPart(const cFlowCmd& cmd, std::int32_t& out) {
  const auto* part = PartOf<typename MemberOf<decltype(M)>::Class>(cmd);
  // A command without the part leaves out untouched, so callers must look at the result before
  // using it.
  if (!part) return false;
  out = part->*M;
  return true;
}
template <auto M>
bool SetPart(cFlowCmd& cmd, std::int32_t value) {
  auto* part = PartOf<typename MemberOf<decltype(M)>::Class>(cmd);
  if (!part) return false;
  // Narrows to the member's own type. The descriptor's min and max are not consulted, so the value
  // has to fit already.
  part->*M = static_cast<typename MemberOf<decltype(M)>::Type>(value);
  return true;
}

// Element `I` of a three-value member of the shot part.
template <auto M, int I>
bool GetPartAt(const cFlowCmd& cmd, std::int32_t& out) {
  // The index is fixed at compile time and not checked here; the table uses 0 to 2.
  const cEdShot* part = cmd.m_pEdShot.get();
  if (!part) return false;
  out = (part->*M)[I];
  return true;
}
template <auto M, int I>
bool SetPartAt(cFlowCmd& cmd, std::int32_t value) {
  // As in SetPart, a missing part means false and nothing is written; the part is not created on
  // demand.
  cEdShot* part = cmd.m_pEdShot.get();
  if (!part) return false;
  (part->*M)[I] = static_cast<std::int16_t>(value);
  return true;
}

// Parameter `I` of the command's own list; a list too short for it is the guarded access.
template <int I>
bool GetParam(const cFlowCmd& cmd, std::int32_t& out) {
  out = CheckedAt(cmd.m_vecParam, I);
  return true;
}
// Stores the full 32 bits, unlike the part setters, which narrow to the member.
template <int I>
bool SetParam(cFlowCmd& cmd, std::int32_t value) {
  CheckedAt(cmd.m_vecParam, I) = value;
  return true;
}

// The sound belongs to the command itself and not to a part, so reading and writing it cannot
// fail.
bool GetSound(const cFlowCmd& cmd, std::int32_t& out) {
  out = cmd.m_sSound;
  return true;
}
bool SetSound(cFlowCmd& cmd, std::int32_t value) {
  cmd.m_sSound = static_cast<std::int16_t>(value);
  return true;
}

// Both functions come from the same member pointer, so an entry cannot read one field and write
// another.
template <auto M>
CmdParamDesc Part(const char* label, std::int32_t min, std::int32_t max) {
  return {label, min, max, {GetPart<M>, SetPart<M>}};
}
template <auto M, int I>
CmdParamDesc PartAt(const char* label, std::int32_t min, std::int32_t max) {
  return {label, min, max, {GetPartAt<M, I>, SetPartAt<M, I>}};
}
template <int I>
CmdParamDesc Param(const char* label, std::int32_t min, std::int32_t max) {
  return {label, min, max, {GetParam<I>, SetParam<I>}};
}
CmdParamDesc Sound() { return {"効果音"_sj, 1, 9999, {GetSound, SetSound}}; }

constexpr std::int32_t kAny = 2147483647;  // the formation and movement values take their own ranges

// The three formation values, from the first label on.
void AddFormValues(std::vector<CmdParamDesc>& list) {
  // Appended at the current end, so their indices depend on what the caller put in before: 2 to 4
  // for a shot, 1 to 3 for a summoned block.
  list.push_back(PartAt<&cEdShot::m_sFormParam, 0>("フォーメーション固有1"_sj, 0, kAny));
  list.push_back(PartAt<&cEdShot::m_sFormParam, 1>("フォーメーション固有2"_sj, 0, kAny));
  list.push_back(PartAt<&cEdShot::m_sFormParam, 2>("フォーメーション固有3"_sj, 0, kAny));
}

// The order fixes the indices: graphic 0, layer 1, formation values 2 to 4, shot count 5, sound
// 14, item 31. An entry put in the middle shifts all later ones, so an index held elsewhere would
// reach a different value.
std::vector<CmdParamDesc> ShotParams() {
  std::vector<CmdParamDesc> l{Part<&cEdShot::m_sGraphic>("グラフィック"_sj, 1, 120),
                              Part<&cEdShot::m_cLayer>("Z座標"_sj, 0, 7)};
  AddFormValues(l);
  l.insert(l.end(), {
                        Part<&cEdShot::m_cShotNum>("発射数"_sj, 1, 127),
                        Part<&cEdShot::m_cCloneNum>("発射数に対する分身数"_sj, 0, 20),
                        Part<&cEdShot::m_sAngle>("角度のズレ"_sj, -7200, 7200),
                        Part<&cEdShot::m_sAngleStep>("分身値による角度のズレ"_sj, -7200, 7200),
                        Part<&cEdShot::m_sSpread>("分散角度"_sj, 0, 180),
                        Part<&cEdShot::m_sOffsetX>("発射位置のズレX(dot)"_sj, -640, 640),
                        Part<&cEdShot::m_sOffsetXStep>("分身値による発射位置のズレX(dot)"_sj, -640, 640),
                        Part<&cEdShot::m_sOffsetY>("発射位置のズレY(dot)"_sj, -640, 640),
                        Part<&cEdShot::m_sOffsetYStep>("分身値による発射位置のズレY(dot)"_sj, -640, 640),
                        Sound(),
                        Part<&cEdShot::m_cGroup>("勢力"_sj, 0, 7),
                        PartAt<&cEdShot::m_sMoveParam, 0>("移動タイプ固有1"_sj, 0, kAny),
                        PartAt<&cEdShot::m_sMoveParam, 1>("移動タイプ固有2"_sj, 0, kAny),
                        PartAt<&cEdShot::m_sMoveParam, 2>("移動タイプ固有3"_sj, 0, kAny),
                        Part<&cEdShot::m_sSpeed>("速度"_sj, -200, 200),
                        Part<&cEdShot::m_sSpeedStep>("分身値による増加速度"_sj, -200, 200),
                        Part<&cEdShot::m_sAccel>("加速度"_sj, -200, 200),
                        Part<&cEdShot::m_sAccelStep>("分身値による増加加速度"_sj, -200, 200),
                        Part<&cEdShot::m_sRange>("飛距離(hbl)"_sj, 0, 64),
                        Part<&cEdShot::m_sRangeStep>("分身値による増加飛距離"_sj, -40, 40),
                        Part<&cEdShot::m_sLifetime>("存在時間(1/10s)"_sj, 1, 999),
                        Part<&cEdShot::m_sLifetimeStep>("分身値よる増加存在時間"_sj, -99, 99),
                        Part<&cEdShot::m_cVanishValue>("消滅値"_sj, 1, 9),
                        Part<&cEdShot::m_nPower>("威力"_sj, -999999, 999999),
                        Part<&cEdShot::m_cImpact>("衝撃"_sj, -20, 20),
                        Part<&cEdShot::m_sEffect>("エフェクト"_sj, 1, 999),
                        Part<&cEdShot::m_sItem>("取得アイテム"_sj, 1, 9999),
                    });
  return l;
}

// The summon commands: what is summoned, then (for characters and items) the lifetime and the
// group, the formation values, the count, the offsets and the sound.
std::vector<CmdParamDesc> SummonParams(const char* what, bool lifetime, bool group) {
  // The two flags move everything after them: the sound is at index 7 for a block, 8 for an item
  // and 9 for a character.
  std::vector<CmdParamDesc> l{Part<&cEdShot::m_sSummonIndex>(what, 1, 9999)};
  // A summon's lifetime is kept in m_sRange, the field a shot offers as its flight distance; a
  // shot's lifetime has a member of its own. By the label's unit, 30 means three seconds.
  if (lifetime) l.push_back(Part<&cEdShot::m_sRange>("存在時間(1/10s)"_sj, 1, 9999));
  if (group) l.push_back(Part<&cEdShot::m_cGroup>("勢力"_sj, 0, 7));
  AddFormValues(l);
  l.insert(l.end(), {Part<&cEdShot::m_cShotNum>("数"_sj, 1, 127),
                     Part<&cEdShot::m_sOffsetX>("召喚位置のズレX(dot)"_sj, -640, 640),
                     Part<&cEdShot::m_sOffsetY>("召喚位置のズレY(dot)"_sj, -640, 640), Sound()});
  return l;
}

// Every list starts empty, and a type not assigned below stays so, which later gives it null
// accessors.
std::array<std::vector<CmdParamDesc>, CMD_TYPE_COUNT> MakeCmdParamTable() {
  std::array<std::vector<CmdParamDesc>, CMD_TYPE_COUNT> t;
  // CmdMoveStraight uses the four target values only when moving to a target and takes its heading
  // from the angles only when moving by direction, yet all six can be accessed in either mode.
  t[CMD_MOVE_STRAIGHT] = {
      Part<&cEdMove::m_sTargetX>("目標X"_sj, -16383, 16383),
      Part<&cEdMove::m_sTargetDotX>("目標X(dot)"_sj, -640, 640),
      Part<&cEdMove::m_sTargetY>("目標Y"_sj, -16383, 16383),
      Part<&cEdMove::m_sTargetDotY>("目標Y(dot)"_sj, -640, 640),
      Part<&cEdMove::m_sAngle>("角度"_sj, -7200, 7200),
      Part<&cEdMove::m_sAngleStep>("分身値による増加角度"_sj, -7200, 7200),
  };
  // The same six members in the same order as for the straight move, but here the target values
  // are offsets from the target character, hence the narrower range.
  t[CMD_MOVE_CHARGE] = {
      Part<&cEdMove::m_sTargetX>("目標のズレX(bl)"_sj, -640, 640),
      Part<&cEdMove::m_sTargetDotX>("目標Xのズレ(dot)"_sj, -640, 640),
      Part<&cEdMove::m_sTargetY>("目標Yのズレ(bl)"_sj, -640, 640),
      Part<&cEdMove::m_sTargetDotY>("目標Yのズレ(dot)"_sj, -640, 640),
      Part<&cEdMove::m_sAngle>("角度"_sj, -7200, 7200),
      Part<&cEdMove::m_sAngleStep>("分身値による増加角度"_sj, -7200, 7200),
  };
  // No angle entries: CmdMoveHoming never calls CalcCmdAngle. The two slack values come first, so
  // target X is at index 2 instead of 0.
  t[CMD_MOVE_HOMING] = {
      Part<&cEdMove::m_sHomingSlack>("誘導性能の悪さ"_sj, 0, 10),
      Part<&cEdMove::m_sHomingSlackStep>("分身値による増加誘導性能の悪さ"_sj, 0, 10),
      Part<&cEdMove::m_sTargetX>("目標Xのズレ(bl)"_sj, -640, 640),
      Part<&cEdMove::m_sTargetDotX>("目標Xのズレ(dot)"_sj, -640, 640),
      Part<&cEdMove::m_sTargetY>("目標Yのズレ(bl)"_sj, -640, 640),
      Part<&cEdMove::m_sTargetDotY>("目標Yのズレ(dot)"_sj, -640, 640),
  };
  t[CMD_TURN] = {Sound()};
  t[CMD_JUMP] = {Sound()};
  t[CMD_SHOT] = ShotParams();
  // Uses the shot part as well, with a short selection of its members in an order of its own: the
  // group is index 0 here but 15 for a shot.
  t[CMD_SWORD] = {
      Part<&cEdShot::m_cGroup>("勢力"_sj, 0, 7),
      Part<&cEdShot::m_cLayer>("Z座標"_sj, 0, 7),
      Part<&cEdShot::m_nPower>("威力"_sj, -999999, 999999),
      Part<&cEdShot::m_cImpact>("衝撃"_sj, -20, 20),
      Part<&cEdShot::m_sEffect>("エフェクト"_sj, 1, 999),
      Part<&cEdShot::m_sItem>("取得アイテム"_sj, 1, 9999),
      Sound(),
  };
  t[CMD_SUMMON_BLOCK] = SummonParams("ブロック"_sj, false, false);
  t[CMD_SUMMON_CHARA] = SummonParams("キャラ"_sj, true, true);
  t[CMD_SUMMON_ITEM] = SummonParams("アイテム"_sj, true, false);
  // The parameter numbers follow the command's storage and the entries their own order, so index 1
  // reaches parameter 6 and index 3 parameter 3.
  t[CMD_STAGE_CLEAR] = {
      Param<1>("次のステージの番号"_sj, 1, 99),
      Param<6>("次のステージの初期位置X(bl)"_sj, 0, 999),
      Param<7>("次のステージの初期位置Y(bl)"_sj, 0, 999),
      Param<3>("クリア後のワールドマップの位置X"_sj, 0, 999),
      Param<4>("クリア後のワールドマップの位置Y"_sj, 0, 999),
  };
  t[CMD_MESSAGE] = {
      Param<13>("メッセージID"_sj, 0, 999),
      Param<1>("座標X"_sj, 0, 16383),
      Param<2>("座標Y"_sj, 0, 16383),
      Param<3>("表示位置のズレX(dot)"_sj, -999, 999),
      Param<4>("表示位置のズレY(dot)"_sj, -999, 999),
  };
  // Both whole coordinates come before both dot offsets, unlike in the move commands: index 3 is
  // target Y here but the dot offset of Y for a straight move.
  t[CMD_WARP] = {
      Part<&cEdMove::m_sDistance>("距離(hbl)"_sj, 0, 64),
      Part<&cEdMove::m_sDistanceStep>("分身値による増加距離(hbl)"_sj, -40, 40),
      Part<&cEdMove::m_sTargetX>("目標X"_sj, -16383, 16383),
      Part<&cEdMove::m_sTargetY>("目標Y"_sj, -16383, 16383),
      Part<&cEdMove::m_sTargetDotX>("目標Xのズレ(dot)"_sj, -640, 640),
      Part<&cEdMove::m_sTargetDotY>("目標Yのズレ(dot)"_sj, -640, 640),
  };
  t[CMD_SET_TARGET] = {
      Param<2>("対象勢力"_sj, 0, 7),
      Param<10>("対象キャラID"_sj, 0, 99),
      Param<13>("キャラ変数と比較する数値"_sj, -999999, 999999),
  };
  t[CMD_STATUS_OPERATION] = {
      Param<2>("変数（左辺）"_sj, 1, 999),          Param<7>("定数"_sj, -999999, 999999),
      Param<8>("乱数の最小値"_sj, -999999, 999999), Param<9>("乱数の最大値"_sj, -999999, 999999),
      Param<11>("変数（右辺）"_sj, 1, 999),
  };
  t[CMD_VANISH] = {Param<1>("対象勢力"_sj, 0, 7)};
  t[CMD_GET_ITEM] = {Param<1>("アイテム"_sj, 1, 9999)};
  t[CMD_CHANGE_GRAPHIC] = {Param<1>("グラフィック"_sj, 1, 999), Param<2>("ズレ"_sj, -999, 999)};
  // Parameter 1 is left out, so from index 1 on the parameter number is one higher than the index.
  t[CMD_PLAY_EFFECT] = {
      Param<0>("エフェクト"_sj, 1, 999),
      Param<2>("座標X"_sj, 0, 16383),
      Param<3>("座標Y"_sj, 0, 16383),
      Param<4>("表示位置のズレX(dot)"_sj, -999, 999),
      Param<5>("表示位置のズレY(dot)"_sj, -999, 999),
      Param<6>("表示倍率(%)"_sj, 1, 1000),
  };
  t[CMD_PLAY_CHARA_EFFECT] = {Param<0>("キャラエフェクト"_sj, 1, 999)};
  t[CMD_PLAY_SCREEN_EFFECT] = {Param<0>("画面エフェクト"_sj, 1, 999)};
  // The scale is parameter 7 here but 6 for CMD_PLAY_EFFECT; the two lists are not
  // interchangeable.
  t[CMD_SHOW_PICTURE] = {
      Param<0>("ピクチャー"_sj, 1, 9999),
      Param<13>("ピクチャーID"_sj, 0, 999),
      Param<2>("座標X"_sj, 0, 16383),
      Param<3>("座標Y"_sj, 0, 16383),
      Param<4>("表示位置のズレX(dot)"_sj, -999, 999),
      Param<5>("表示位置のズレY(dot)"_sj, -999, 999),
      Param<7>("表示倍率(%)"_sj, 1, 1000),
  };
  t[CMD_CHANGE_SCREEN_COLOR] = {Param<0>("R"_sj, 0, 255), Param<1>("G"_sj, 0, 255), Param<2>("B"_sj, 0, 255),
                                Param<3>("%"_sj, 0, 100)};
  t[CMD_CHANGE_BACKGROUND] = {Param<0>("背景番号"_sj, 1, 8)};
  t[CMD_PLAY_SOUND] = {Param<0>("効果音"_sj, 1, 9999)};
  t[CMD_PLAY_BGM] = {Param<0>("BGM"_sj, 1, 999)};
  return t;
}

const CmdParamDesc* DescOf(int type, int index) {
  const std::vector<CmdParamDesc>& list = g_CmdParamTable[static_cast<std::size_t>(type)];
  // The negative test must come before the cast, which would turn -1 into a huge unsigned number.
  // An index equal to the size is already outside. The type is not checked, as it comes from the
  // accessors' template argument.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

// The type is built into the function and the command's own type is not compared, so the caller
// must pick the getter by the command's type. False means an index outside the list or a missing
// part.
template <int T>
bool GetTypeParam(std::int32_t& out, int index, const cFlowCmd& cmd) {
  const CmdParamDesc* desc = DescOf(T, index);
  return desc && desc->m_Field.get(cmd, out);
}
// Takes its arguments in the getter's order, value first and command last, and writes the value
// without clamping it to the entry's range.
template <int T>
bool SetTypeParam(std::int32_t value, int index, cFlowCmd& cmd) {
  const CmdParamDesc* desc = DescOf(T, index);
  return desc && desc->m_Field.set(cmd, value);
}

// The accessors of the types with arrangeable parameters, null for the others.
template <std::size_t... T>
std::array<CmdParamGetter, CMD_TYPE_COUNT> MakeGetters(std::index_sequence<T...>) {
  // The sequence runs from 0 upwards, so each slot's position is its command type. Callers have to
  // test a slot for null before calling it.
  return {(g_CmdParamTable[T].empty() ? nullptr : &GetTypeParam<static_cast<int>(T)>)...};
}
template <std::size_t... T>
std::array<CmdParamSetter, CMD_TYPE_COUNT> MakeSetters(std::index_sequence<T...>) {
  return {(g_CmdParamTable[T].empty() ? nullptr : &SetTypeParam<static_cast<int>(T)>)...};
}

}  // namespace

// Filled at run time before the accessor arrays; initialisers of globals in other source files
// cannot rely on it being ready.
const std::array<std::vector<CmdParamDesc>, CMD_TYPE_COUNT> g_CmdParamTable = MakeCmdParamTable();
// Made after the table, which they read: both are defined in this file, in this order.
const std::array<CmdParamGetter, CMD_TYPE_COUNT> g_CmdParamGetters =
    MakeGetters(std::make_index_sequence<CMD_TYPE_COUNT>{});
// Uses the same emptiness test as the getters, so a type has either both accessors or neither.
const std::array<CmdParamSetter, CMD_TYPE_COUNT> g_CmdParamSetters =
    MakeSetters(std::make_index_sequence<CMD_TYPE_COUNT>{});

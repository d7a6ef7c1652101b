// The command type table and its item twin.
#include "data/flows/CmdType.h"

#include "platform/SjisLiteral.h"

// Labels and parameter counts are looked up by position: the type byte of a command is the index,
// so the row order must match CmdType. The item table is not typed out a second time but built
// from this one at compile time, which is why this table has to come first. FindCmdTypeInfo picks
// the table by numbering byte and returns a pointer into it, so callers own nothing and the
// entries stay valid for the whole run.
constexpr std::array<cCmdTypeInfo, CMD_TYPE_COUNT> g_CmdTypeTable = {{
    {"", 0},                           // 0
    {"ウエイト"_sj, 0},                // 1
    {"直線移動"_sj, 0},                // 2
    {"地上折り返し移動"_sj, 0},        // 3
    {"円移動"_sj, 0},                  // 4
    {"突撃移動"_sj, 0},                // 5
    {"誘導移動"_sj, 0},                // 6
    {"画面外回避移動"_sj, 0},          // 7
    {"移動の無効化"_sj, 0},            // 8
    {"向き変更"_sj, 1},                // 9
    {"ジャンプ"_sj, 5},                // 10
    {"ショット"_sj, 0},                // 11
    {"ソード"_sj, 0},                  // 12
    {"ブロック召喚"_sj, 0},            // 13
    {"キャラ召喚"_sj, 0},              // 14
    {"アイテム召喚"_sj, 0},            // 15
    {"フローの操作"_sj, 4},            // 16
    {"ステージクリア"_sj, 9},          // 17
    {"ゲームウエイト"_sj, 1},          // 18
    {"メッセージ"_sj, 19},             // 19
    {"ワープ"_sj, 0},                  // 20
    {"ターゲットの設定"_sj, 16},       // 21
    {"ステータスの操作"_sj, 22},       // 22
    {"ステータスの操作2"_sj, 5},       // 23
    {"消滅"_sj, 3},                    // 24
    {"アイテムの取得"_sj, 2},          // 25
    {"グラフィックの変更"_sj, 3},      // 26
    {"基本アニメセットの変更"_sj, 1},  // 27
    {"アニメの実行"_sj, 2},            // 28
    {"エフェクトの実行"_sj, 9},        // 29
    {"キャラエフェクトの実行"_sj, 3},  // 30
    {"画面エフェクトの実行"_sj, 3},    // 31
    {"ピクチャーの表示"_sj, 16},       // 32
    {"画面の色を変更"_sj, 8},          // 33
    {"背景の変更"_sj, 2},              // 34
    {"効果音の再生"_sj, 1},            // 35
    {"BGMの再生"_sj, 2},               // 36
    {"コードの実行"_sj, 0},            // 37
    {"アレンジ"_sj, 5},                // 38
    {"ループ"_sj, 2},                  // 39
}};

namespace {
// Kinds from 2 on share label and parameter count with their command type.
constexpr std::array<cCmdTypeInfo, ITEMCMD_KIND_COUNT> MakeItemCmdTable() {
  // The two assignments and the loop together fill all 25 slots, so no entry keeps the null label
  // of this empty start.
  std::array<cCmdTypeInfo, ITEMCMD_KIND_COUNT> table{};
  table[ITEMCMD_NONE] = {"", 0};
  table[ITEMCMD_CHANGE_FLOW] = {"フローの変更"_sj, 2};
  // Kind 2 takes row 2 + 15 = 17 with 9 parameters, and the last kind, 24, takes row 39. A type
  // inserted in the middle of the flow table would shift these pairs.
  for (int kind = ITEMCMD_STAGE_CLEAR; kind < ITEMCMD_KIND_COUNT; ++kind)
    table[kind] = g_CmdTypeTable[kind + ITEMCMD_TYPE_OFFSET];
  return table;
}
}  // namespace

constexpr std::array<cCmdTypeInfo, ITEMCMD_KIND_COUNT> g_ItemCmdTable = MakeItemCmdTable();

const cCmdTypeInfo* FindCmdTypeInfo(int numbering, int type) {
  // Rejected first because the checks below only test the upper bound.
  if (type < 0) return nullptr;
  if (numbering == CMDNUM_FLOW && type < CMD_TYPE_COUNT) return &g_CmdTypeTable[type];
  // The same type byte can be valid in one numbering only: 25 is a flow command but lies past the
  // last item kind, 24.
  if (numbering == CMDNUM_ITEM && type < ITEMCMD_KIND_COUNT) return &g_ItemCmdTable[type];
  return nullptr;
}

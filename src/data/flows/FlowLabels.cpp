// Kit labels of the flow value lists, as Shift-JIS bytes.
#include "data/flows/FlowEnums.h"
#include "platform/SjisLiteral.h"

// Gives the kit its text for the numeric values stored in flows, conditions and command
// parameters. Each table is read by position, so an entry's place is its only link to the enum in
// FlowEnums.h: DIR_INPUT is 12 and takes the thirteenth entry of MoveDirNameTable. Reordering
// entries relabels existing data without a compile error, and a missing one leaves a null pointer
// at the end. The extern declarations in that header give these const arrays external linkage.
const char* const FlowTriggerNameTable[27] = {
    "常時"_sj,
    "ダメージを受けた時（設定値「威力」が0以外）"_sj,
    "ダメージを受けた時（受けたダメージが1以上）"_sj,
    "衝撃を受けた時（設定値「衝撃」が0以外）"_sj,
    "衝撃を受けた時（受けた衝撃が1以上か-1以下）"_sj,
    "死亡した時"_sj,
    "キャラに当たった時"_sj,
    "ブロックキャラに当たった時"_sj,
    "ブロックキャラに乗っている時"_sj,
    "ショットに当たった時"_sj,
    "アイテムに当たった時"_sj,
    "ブロックに当たった時"_sj,
    "自分の左右にブロックが当たった時"_sj,
    "自分の左にブロックが当たった時"_sj,
    "自分の右にブロックが当たった時"_sj,
    "自分の上下にブロックが当たった時"_sj,
    "自分の上にブロックが当たった時"_sj,
    "自分の下にブロックが当たった時"_sj,
    "主人公に乗られている時"_sj,
    "キャラに乗られている時"_sj,
    "アタックでダメージを与えた時（設定値「威力」が0以外）"_sj,
    "アタックでダメージを与えた時（与えたダメージが1以上）"_sj,
    "アタックで衝撃を与えた時（設定値「衝撃」が0以外）"_sj,
    "アタックで衝撃を与えた時（与えた衝撃が1以上か-1以下）"_sj,
    "アタックを当てた時"_sj,
    "ステージ開始前"_sj,
    "なし（フローの操作コマンドで実行）"_sj,
};
// Entry 0 is the blank for COND_NONE; it keeps the real conditions at 1 to 7.
const char* const CondKindNameTable[8] = {
    "",
    "コモン変数条件"_sj,
    "ステージ変数条件"_sj,
    "キャラ変数条件"_sj,
    "ステータス条件"_sj,
    "ステータス条件2"_sj,
    "ステータス条件3"_sj,
    "距離条件"_sj,
};
const char* const CondJoinNameTable[2] = {
    "全ての条件が真なら成立"_sj,
    "1つ以上の条件が真なら成立"_sj,
};
const char* const FlowOpNameTable[6] = {
    "開始"_sj, "終了"_sj, "一時停止"_sj, "再開"_sj, "削除"_sj, "永久停止"_sj,
};
const char* const FlowSelNameTable[3] = {
    "このフロー"_sj,
    "このフロー以外全て"_sj,
    "指定IDのフロー"_sj,
};
const char* const MoveDirNameTable[13] = {
    "前"_sj, "後"_sj,   "左"_sj,   "右"_sj,   "前Y"_sj,  "後Y"_sj,      "上"_sj,
    "下"_sj, "左上"_sj, "左下"_sj, "右上"_sj, "右下"_sj, "入力方向"_sj,
};
const char* const StatusSubjectNameTable[6] = {
    "自分"_sj, "ターゲット1"_sj, "ターゲット2"_sj, "ターゲット3"_sj, "ターゲット4"_sj, "システム"_sj,
};
// Indexed by StatusSubject like the table above; only entry 0 differs.
const char* const HeroSubjectNameTable[6] = {
    "主人公"_sj, "ターゲット1"_sj, "ターゲット2"_sj, "ターゲット3"_sj, "ターゲット4"_sj, "システム"_sj,
};
const char* const OperandKindNameTable[4] = {
    "定数"_sj,
    "乱数"_sj,
    "ステータス"_sj,
    "変数"_sj,
};
// Scopes count from 0 here but from 1 in CondKind: the stage variable is 1 here and 2 there.
const char* const VarScopeNameTable[3] = {
    "コモン変数"_sj,
    "ステージ変数"_sj,
    "キャラ変数"_sj,
};
const char* const CoordModeNameTable[3] = {
    "相対座標"_sj,
    "絶対座標"_sj,
    "画面座標"_sj,
};
const char* const StatusKindNameTable[17] = {
    "キャラ変数"_sj,
    "HP",
    "SP",
    "最大HP"_sj,
    "最大SP"_sj,
    "キャラID"_sj,
    "X座標"_sj,
    "Y座標"_sj,
    "Z座標"_sj,
    "マーク番号"_sj,
    "視界範囲(hbl)"_sj,
    "体当たりの威力"_sj,
    "体当たりの衝撃"_sj,
    "防御力"_sj,
    "衝撃耐性"_sj,
    "止まりやすさ"_sj,
    "倒したら獲得するスコア"_sj,
};
// For SUBJ_SYSTEM these replace the StatusKind labels, so value 3 means the score here and maximum
// HP there.
const char* const SysValueKindNameTable[5] = {
    "時間"_sj, "横スクロール速度"_sj, "縦スクロール速度"_sj, "スコア"_sj, "残り人数"_sj,
};
const char* const StatusFlagNameTable[7] = {
    "消滅"_sj, "透明"_sj, "向き固定"_sj, "飛行"_sj, "無敵"_sj, "巨大化"_sj, "オートスクロールとシンクロ"_sj,
};
// Indexed by the bytes of cKeyCond::m_vecKeyState.
const char* const KeyStateNameTable[3] = {
    "--",
    "押"_sj,
    "離"_sj,
};
const char* const KeyJoinNameTable[3] = {
    "全てのキーが真なら成立"_sj,
    "1つ以上のキーが真なら成立"_sj,
    "1つだけキーが真なら成立"_sj,
};

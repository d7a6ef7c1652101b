// The Japanese texts of the system data (menus, terms, labels) as Shift-JIS bytes.
#pragma once

namespace systemtext {

// Menu, label and key-hint texts are held as constant byte arrays that end in a zero byte, so code
// can use them as plain C strings. Japanese characters take two bytes each and ASCII letters one,
// so array sizes count bytes, not characters. The second byte of a character is often a printable
// ASCII code and is then written as that letter. A hex escape takes in every hex digit after it,
// so a literal is split wherever such a letter is one of 0-9, A-F or a-f. Here the last character
// is 83 41, and "\x83A" unsplit would be one oversized escape.
inline constexpr char kScore[] = "\x83X\x83R\x83" "A";  // スコア
inline constexpr char kHp[] = "HP";  // HP
inline constexpr char kSp[] = "SP";  // SP
// One character, two bytes: 90 and the letter l (6C). With the terminator the array has 3
// elements.
inline constexpr char kLivesLabel[] = "\x90l";  // 人
inline constexpr char kNewGame[] = "\x82\xcd\x82\xb6\x82\xdf\x82\xa9\x82\xe7";  // はじめから
inline constexpr char kContinue[] = "\x82\xc2\x82\xc3\x82\xab\x82\xa9\x82\xe7";  // つづきから
inline constexpr char kChallenge[] = "\x83`\x83\x83\x83\x8c\x83\x93\x83W";  // チャレンジ
inline constexpr char kFree[] = "\x83t\x83\x8a\x81[";  // フリー
// The split keeps C (43) as the second byte of the last character; v needs none because it is not
// a hex digit.
inline constexpr char kReplay[] = "\x83\x8a\x83v\x83\x8c\x83" "C";  // リプレイ
inline constexpr char kOption[] = "\x83I\x83v\x83V\x83\x87\x83\x93";  // オプション
inline constexpr char kQuit[] = "\x82\xb5\x82\xe3\x82\xa4\x82\xe8\x82\xe5\x82\xa4";  // しゅうりょう
inline constexpr char kSave[] = "\x83Z\x81[\x83u";  // セーブ
inline constexpr char kAutoSave[] = "\x83I\x81[\x83g\x83Z\x81[\x83u";  // オートセーブ
inline constexpr char kBack[] = "\x82\xe0\x82\xc7\x82\xe9";  // もどる
inline constexpr char kToTitle[] = "\x83^\x83" "C\x83g\x83\x8b\x82\xd6";  // タイトルへ
inline constexpr char kBgm[] = "BGM";  // BGM
inline constexpr char kSe[] = "SE";  // SE
inline constexpr char kRankingEntry[] = "\x83\x89\x83\x93\x83L\x83\x93\x83O\x93o\x98^";  // ランキング登録
inline constexpr char kRankingName[] = "\x83\x89\x83\x93\x83L\x83\x93\x83O\x93o\x98^\x96\xbc";  // ランキング登録名
// This text and the next three combine manual or automatic with a typed or fixed name. Manual and
// automatic differ only in the second byte, E8 against A9, so a changed wording has to be repeated
// in all four.
inline constexpr char kManualInputName[] = "\x8e\xe8\x93\xae\x93o\x98^\x81i\x93o\x98^\x96\xbc\x93\xfc\x97\xcd\x81j";  // 手動登録（登録名入力）
inline constexpr char kManualFixedName[] = "\x8e\xe8\x93\xae\x93o\x98^\x81i\x93o\x98^\x96\xbc\x8c\xc5\x92\xe8\x81j";  // 手動登録（登録名固定）
inline constexpr char kAutoInputName[] = "\x8e\xa9\x93\xae\x93o\x98^\x81i\x93o\x98^\x96\xbc\x93\xfc\x97\xcd\x81j";  // 自動登録（登録名入力）
inline constexpr char kAutoFixedName[] = "\x8e\xa9\x93\xae\x93o\x98^\x81i\x93o\x98^\x96\xbc\x8c\xc5\x92\xe8\x81j";  // 自動登録（登録名固定）
inline constexpr char kWorld[] = "\x83\x8f\x81[\x83\x8b\x83h";  // ワールド
inline constexpr char kStage[] = "\x83X\x83" "e\x81[\x83W";  // ステージ
inline constexpr char kHighScore[] = "\x83n\x83" "C\x83X\x83R\x83" "A";  // ハイスコア
inline constexpr char kTotalScore[] = "\x83g\x81[\x83^\x83\x8b\x83X\x83R\x83" "A";  // トータルスコア
// The first character is 8E 63, and 63 is the letter c, a hex digit, hence the split right after
// the first escape.
inline constexpr char kTimeLeft[] = "\x8e" "c\x82\xe8\x8e\x9e\x8a\xd4";  // 残り時間
inline constexpr char kClearTime[] = "\x83N\x83\x8a\x83" "A\x8e\x9e\x8a\xd4";  // クリア時間
// Mixed widths: two Japanese characters and two ASCII letters make 4 + 2 bytes, 7 with the
// terminator.
inline constexpr char kHpLeft[] = "\x8e" "c\x82\xe8HP";  // 残りHP
inline constexpr char kSpLeft[] = "\x8e" "c\x82\xe8SP";  // 残りSP
inline constexpr char kEnterStage[] = "\x83X\x83" "e\x81[\x83W\x82\xc9\x92\xa7\x82\xde";  // ステージに挑む
inline constexpr char kCancel[] = "\x82\xe2\x82\xc1\x82\xcf\x82\xe8\x82\xe2\x82\xdf\x82\xe9";  // やっぱりやめる
inline constexpr char kDoSave[] = "\x83Z\x81[\x83u\x82\xb7\x82\xe9";  // セーブする
inline constexpr char kAutoSaveOn[] = "\x83I\x81[\x83g\x83Z\x81[\x83u\x82n\x82m";  // オートセーブＯＮ
// The full-width F is 82 65, and 65 is the letter e, so both need a split. The full-width O and N
// end in n and m, which do not.
inline constexpr char kAutoSaveOff[] = "\x83I\x81[\x83g\x83Z\x81[\x83u\x82n\x82" "e\x82" "e";  // オートセーブＯＦＦ
// 23 two-byte characters make 46 bytes, 47 with the terminator. A buffer sized by character count
// would be too small.
inline constexpr char kNoSaveSlot[] = "\x95\xdb\x91\xb6\x90\xe6\x82\xaa\x95s\x96\xbe\x82\xc5\x82\xb7\x81I\x88\xea\x93x\x82\xcd\x81u\x83Z\x81[\x83u\x81v\x82\xb5\x82\xc4\x89\xba\x82\xb3\x82\xa2\x81I";  // 保存先が不明です！一度は「セーブ」して下さい！
inline constexpr char kBackToTitle[] = "\x83^\x83" "C\x83g\x83\x8b\x82\xd6\x96\xdf\x82\xe9";  // タイトルへ戻る
inline constexpr char kResume[] = "\x82\xc2\x82\xc3\x82\xaf\x82\xe9";  // つづける
inline constexpr char kRetry[] = "\x83\x8a\x83g\x83\x89\x83" "C";  // リトライ
inline constexpr char kBackToMap[] = "\x83}\x83" "b\x83v\x82\xd6\x96\xdf\x82\xe9";  // マップへ戻る
inline constexpr char kRankingKeyHint[] = "V\x83L\x81[\x82\xc5\x83W\x83\x83\x83\x93\x83\x8b\x82\xcc\x90\xd8\x82\xe8\x91\xd6\x82\xa6";  // Vキーでジャンルの切り替え
inline constexpr char kTestPlayKeyHint[] = "\x83X\x83y\x81[\x83X\x83L\x81[\x82\xc5\x83^\x83" "C\x83g\x83\x8b\x82\xd6\x96\xdf\x82\xe9";  // スペースキーでタイトルへ戻る
inline constexpr char kDirectStartKeyHint[] = "\x83X\x83y\x81[\x83X\x83L\x81[\x82\xc5\x8fI\x97\xb9";  // スペースキーで終了
inline constexpr char kRankEntryKeyHint[] = "F3\x83L\x81[\x82\xc5\x83\x89\x83\x93\x83L\x83\x93\x83O\x82\xd6\x93o\x98^";  // F3キーでランキングへ登録

}  // namespace systemtext

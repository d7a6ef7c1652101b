// The Japanese texts of the system data (menus, terms, labels) as Shift-JIS bytes.
#pragma once

#include "platform/SjisLiteral.h"

namespace systemtext {

// Names the Japanese texts that SetDefaults puts into the menus, terms and labels. Each name is a
// reference to what the _sj literal yields, so no text is copied until a std::string takes it.
// Being inline, the names can be included by several sources and still have one definition.
// Several texts serve more than one place, so changing one changes each of them.
inline constexpr const auto& kScore = "スコア"_sj;
inline constexpr const auto& kHp = "HP"_sj;
inline constexpr const auto& kSp = "SP"_sj;
// The counter word for people, used as the label of the lives item.
inline constexpr const auto& kLivesLabel = "人"_sj;
inline constexpr const auto& kNewGame = "はじめから"_sj;
inline constexpr const auto& kContinue = "つづきから"_sj;
inline constexpr const auto& kChallenge = "チャレンジ"_sj;
inline constexpr const auto& kFree = "フリー"_sj;
inline constexpr const auto& kReplay = "リプレイ"_sj;
inline constexpr const auto& kOption = "オプション"_sj;
// Both the last title-menu entry and term 19.
inline constexpr const auto& kQuit = "しゅうりょう"_sj;
inline constexpr const auto& kSave = "セーブ"_sj;
inline constexpr const auto& kAutoSave = "オートセーブ"_sj;
// Shared by the map menu and the option menu.
inline constexpr const auto& kBack = "もどる"_sj;
inline constexpr const auto& kToTitle = "タイトルへ"_sj;
inline constexpr const auto& kBgm = "BGM"_sj;
inline constexpr const auto& kSe = "SE"_sj;
inline constexpr const auto& kRankingEntry = "ランキング登録"_sj;
inline constexpr const auto& kRankingName = "ランキング登録名"_sj;
// The four names pair manual or automatic registration with a typed or a fixed name, in the order
// of m_vecRankingModeName.
inline constexpr const auto& kManualInputName = "手動登録（登録名入力）"_sj;
inline constexpr const auto& kManualFixedName = "手動登録（登録名固定）"_sj;
inline constexpr const auto& kAutoInputName = "自動登録（登録名入力）"_sj;
inline constexpr const auto& kAutoFixedName = "自動登録（登録名固定）"_sj;
inline constexpr const auto& kWorld = "ワールド"_sj;
inline constexpr const auto& kStage = "ステージ"_sj;
inline constexpr const auto& kHighScore = "ハイスコア"_sj;
inline constexpr const auto& kTotalScore = "トータルスコア"_sj;
inline constexpr const auto& kTimeLeft = "残り時間"_sj;
inline constexpr const auto& kClearTime = "クリア時間"_sj;
inline constexpr const auto& kHpLeft = "残りHP"_sj;
inline constexpr const auto& kSpLeft = "残りSP"_sj;
inline constexpr const auto& kEnterStage = "ステージに挑む"_sj;
// Fills terms 11, 13 and 18.
inline constexpr const auto& kCancel = "やっぱりやめる"_sj;
inline constexpr const auto& kDoSave = "セーブする"_sj;
inline constexpr const auto& kAutoSaveOn = "オートセーブＯＮ"_sj;
inline constexpr const auto& kAutoSaveOff = "オートセーブＯＦＦ"_sj;
inline constexpr const auto& kNoSaveSlot = "保存先が不明です！一度は「セーブ」して下さい！"_sj;
inline constexpr const auto& kBackToTitle = "タイトルへ戻る"_sj;
inline constexpr const auto& kResume = "つづける"_sj;
inline constexpr const auto& kRetry = "リトライ"_sj;
inline constexpr const auto& kBackToMap = "マップへ戻る"_sj;
// The hints spell out their keys (V, Space, F3) as plain text, so they do not follow a change of
// key.
inline constexpr const auto& kRankingKeyHint = "Vキーでジャンルの切り替え"_sj;
inline constexpr const auto& kTestPlayKeyHint = "スペースキーでタイトルへ戻る"_sj;
inline constexpr const auto& kDirectStartKeyHint = "スペースキーで終了"_sj;
inline constexpr const auto& kRankEntryKeyHint = "F3キーでランキングへ登録"_sj;

}  // namespace systemtext

// Command types, item command kinds and their tables of labels and parameter counts.
#pragma once

#include <array>
#include <cstdint>

// The type byte of a flow command (numbering byte 0).
enum CmdType : int {
  CMD_NONE = 0,
  CMD_WAIT = 1,
  CMD_MOVE_STRAIGHT = 2,
  CMD_MOVE_GROUND_TURN = 3,
  CMD_MOVE_CIRCLE = 4,
  CMD_MOVE_CHARGE = 5,
  CMD_MOVE_HOMING = 6,
  CMD_MOVE_AVOID_OFFSCREEN = 7,
  CMD_STOP_MOVE = 8,
  CMD_TURN = 9,
  CMD_JUMP = 10,
  CMD_SHOT = 11,
  CMD_SWORD = 12,
  CMD_SUMMON_BLOCK = 13,
  CMD_SUMMON_CHARA = 14,
  CMD_SUMMON_ITEM = 15,
  CMD_FLOW_CONTROL = 16,
  CMD_STAGE_CLEAR = 17,
  CMD_GAME_WAIT = 18,
  CMD_MESSAGE = 19,
  CMD_WARP = 20,
  CMD_SET_TARGET = 21,
  CMD_STATUS_OPERATION = 22,
  CMD_STATUS_OPERATION2 = 23,
  CMD_VANISH = 24,
  CMD_GET_ITEM = 25,
  CMD_CHANGE_GRAPHIC = 26,
  CMD_CHANGE_BASE_ANIMESET = 27,
  CMD_PLAY_ANIME = 28,
  CMD_PLAY_EFFECT = 29,
  CMD_PLAY_CHARA_EFFECT = 30,
  CMD_PLAY_SCREEN_EFFECT = 31,
  CMD_SHOW_PICTURE = 32,
  CMD_CHANGE_SCREEN_COLOR = 33,
  CMD_CHANGE_BACKGROUND = 34,
  CMD_PLAY_SOUND = 35,
  CMD_PLAY_BGM = 36,
  CMD_EXEC_CODE = 37,
  CMD_ARRANGE = 38,
  CMD_LOOP = 39,
};
inline constexpr int CMD_TYPE_COUNT = 40;

// The type byte of an item definition's command (numbering byte 1). Kinds from 2 on are
// the item forms of command types kind + ITEMCMD_TYPE_OFFSET; kind 1 is its own command.
enum ItemCmdKind : int {
  ITEMCMD_NONE = 0,
  ITEMCMD_CHANGE_FLOW = 1,
  ITEMCMD_STAGE_CLEAR = 2,
  ITEMCMD_GAME_WAIT = 3,
  ITEMCMD_MESSAGE = 4,
  ITEMCMD_WARP = 5,
  ITEMCMD_SET_TARGET = 6,
  ITEMCMD_STATUS_OPERATION = 7,
  ITEMCMD_STATUS_OPERATION2 = 8,
  ITEMCMD_VANISH = 9,
  ITEMCMD_GET_ITEM = 10,
  ITEMCMD_CHANGE_GRAPHIC = 11,
  ITEMCMD_CHANGE_BASE_ANIMESET = 12,
  ITEMCMD_PLAY_ANIME = 13,
  ITEMCMD_PLAY_EFFECT = 14,
  ITEMCMD_PLAY_CHARA_EFFECT = 15,
  ITEMCMD_PLAY_SCREEN_EFFECT = 16,
  ITEMCMD_SHOW_PICTURE = 17,
  ITEMCMD_CHANGE_SCREEN_COLOR = 18,
  ITEMCMD_CHANGE_BACKGROUND = 19,
  ITEMCMD_PLAY_SOUND = 20,
  ITEMCMD_PLAY_BGM = 21,
  ITEMCMD_EXEC_CODE = 22,
  ITEMCMD_ARRANGE = 23,
  ITEMCMD_LOOP = 24,
};
inline constexpr int ITEMCMD_KIND_COUNT = 25;
inline constexpr int ITEMCMD_TYPE_OFFSET = 15;

// Numbering byte of a command record: which of the two enumerations its type byte is.
enum CmdNumbering : int { CMDNUM_FLOW = 0, CMDNUM_ITEM = 1 };

struct cCmdTypeInfo {
  const char* m_strLabel;  // Shift-JIS; the player never shows it
  std::int32_t m_nParamCount;
};

extern const std::array<cCmdTypeInfo, CMD_TYPE_COUNT> g_CmdTypeTable;
extern const std::array<cCmdTypeInfo, ITEMCMD_KIND_COUNT> g_ItemCmdTable;

// The table entry of a command's numbering and type byte; null for a numbering or type
// that no table holds.
const cCmdTypeInfo* FindCmdTypeInfo(int numbering, int type);

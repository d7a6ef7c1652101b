// The key configuration user_data\KeyConfig.dat: which key or joystick input drives each of the twelve inputs.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int KEYCONFIG_ENTRIES = 12;        // left, right, up, down, buttons 1 to 8
constexpr std::size_t KEYCONFIG_SIZE = 108;  // bytes of the file
constexpr int KEYCONFIG_MAX_JOYSTICKS = 8;
constexpr std::int32_t KEYDEVICE_KEYBOARD = 8;  // devices 0 to 7 are joysticks

// Joystick axis codes of an entry (the same values also match joystick buttons 9 to 12).
enum : std::uint16_t { JOYAXIS_LEFT = 256, JOYAXIS_RIGHT = 512, JOYAXIS_UP = 1024, JOYAXIS_DOWN = 2048 };

struct KEYCONFIGENTRY {
  std::int32_t nDevice = KEYDEVICE_KEYBOARD;
  std::uint16_t wCode = 0;  // virtual-key code, or a joystick axis code or button mask
};

struct KEYCONFIGDATA {
  KEYCONFIGENTRY Entry[KEYCONFIG_ENTRIES];
  std::int32_t nEntryCount = KEYCONFIG_ENTRIES;
  std::int32_t nJoyCount = 1;  // joysticks 0 to count - 1 are read
  std::int32_t nMode = 0;      // 0: the fixed mapping; other: this table
};

// Starts as the default record (the file is read over it).
extern KEYCONFIGDATA g_KeyConfig;

void DefaultKeyConfig(KEYCONFIGDATA& record);

// Reads the first 108 bytes of the file over the record; a shorter file leaves the fields it
// lacks as they were (noted in the run log). 0 when the file cannot be opened or read.
int LoadKeyConfig(const char* path, KEYCONFIGDATA& record);

// The fields wholly present in data, in file order, over the record; returns the bytes used.
std::size_t ParseKeyConfig(const unsigned char* data, std::size_t size, KEYCONFIGDATA& record);

// Reading KeyConfig.dat (whole, short, long, garbage) and the table poll under the records it gives.
#include <unistd.h>

#include <string>
#include <vector>

#include "InputDevices.h"
#include "platform/Path.h"

namespace inputtest {
namespace {

// Runs a test inside the key-configuration fixture folder, as the player runs in a game folder.
class KeyConfigTest : public InputTest {
 protected:
  // The joysticks and default record are set up first, then the old folder is saved before it is
  // left. The path cache is dropped after the move because relative names now mean other files.
  void SetUp() override {
    InputTest::SetUp();
    ASSERT_NE(getcwd(saved_, sizeof saved_), nullptr);
    ASSERT_EQ(chdir(PLAYER_FIXTURES "/keyconfig"), 0);
    plat::InvalidatePathCache();
  }
  // The working folder belongs to the whole process, so later tests would look for their files in
  // the wrong place if it weren't restored. EXPECT rather than ASSERT lets the rest of the
  // clean-up run even when the move back fails.
  void TearDown() override {
    EXPECT_EQ(chdir(saved_), 0);
    plat::InvalidatePathCache();
    InputTest::TearDown();
  }

 private:
  char saved_[4096] = {};
};

TEST_F(KeyConfigTest, DefaultRecordIsArrowsAndLetters) {
  KEYCONFIGDATA record;
  // A value other than the default, so the 0 expected below can only come from DefaultKeyConfig.
  record.nMode = 7;
  DefaultKeyConfig(record);
  // Virtual-key codes in the order of the word's bits: left, right, up, down, then buttons 1 to 8.
  // Letter keys use their capital's character code.
  const int codes[12] = {37, 39, 38, 40, 'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(record.Entry[i].nDevice, KEYDEVICE_KEYBOARD);
    EXPECT_EQ(record.Entry[i].wCode, codes[i]);
  }
  EXPECT_EQ(record.nEntryCount, 12);
  EXPECT_EQ(record.nJoyCount, 1);
  EXPECT_EQ(record.nMode, 0);
}

TEST_F(KeyConfigTest, FixtureMappingDrivesTheTablePoll) {
  ASSERT_EQ(LoadKeyConfig("MAPPED.DAT", g_KeyConfig), 1) << "names match whatever their case";
  ASSERT_EQ(g_KeyConfig.nMode, 1);
  VirtualStick stick;
  struct Case {
    std::vector<SDL_Scancode> keys;
    int x, y, stickButton;
    int direction, number, buttons;
  };
  // stickButton is an index from 0, so 8 means button 9, and -1 presses none. The number follows
  // from the steps: left and down give 5 - 1 + 3 = 7, while up and down cancel to 5.
  const Case cases[] = {
      {{}, 32768, 32768, -1, 0, 5, 0},
      // The arrows and letters of the fixed mapping mean nothing under this table.
      {{SDL_SCANCODE_LEFT, SDL_SCANCODE_Z}, 32768, 32768, -1, 0, 5, 0},
      {{}, 0, 32768, -1, INPUT_LEFT, 4, 0},
      {{}, 65535, 32768, -1, INPUT_RIGHT, 6, 0},
      {{}, 32768, 32768, 8, INPUT_LEFT, 4, 0},  // code 256 also matches joystick button 9
      {{SDL_SCANCODE_I, SDL_SCANCODE_K}, 32768, 32768, -1, INPUT_UP | INPUT_DOWN, 5, 0},
      {{SDL_SCANCODE_K}, 0, 32768, -1, INPUT_LEFT | INPUT_DOWN, 7, 0},
      {{}, 32768, 32768, 0, 0, 5, 1},
      {{SDL_SCANCODE_KP_ENTER}, 32768, 32768, -1, 0, 5, 2},
      {{SDL_SCANCODE_RSHIFT}, 32768, 32768, -1, 0, 5, 4},
      // Button 4's code 2048 is both joystick button 12 and the stick's Y down.
      {{}, 32768, 32768, 11, 0, 5, 8},
      {{}, 32768, 65535, -1, 0, 5, 8},
      {{SDL_SCANCODE_1, SDL_SCANCODE_4}, 32768, 32768, -1, 0, 5, 16 | 128},
  };
  for (const Case& c : cases) {
    plat::ReleaseAllKeys();
    for (SDL_Scancode key : c.keys) Key(key, true);
    stick.Axes(c.x, c.y);
    if (c.stickButton >= 0) stick.Button(c.stickButton, true);
    ASSERT_EQ(Poll(), 1);
    SCOPED_TRACE(::testing::Message() << "case direction " << c.direction << " buttons " << c.buttons);
    EXPECT_EQ(Player().m_wDirection, c.direction);
    EXPECT_EQ(Player().m_nDirection, c.number);
    EXPECT_EQ(Player().m_wButton, c.buttons);
    // Keys and axes are set afresh in each case, but a stick button stays down until it is
    // released here.
    if (c.stickButton >= 0) stick.Button(c.stickButton, false);
  }
}

// The record a file gives when read over the default record.
KEYCONFIGDATA Loaded(const char* name, int* result) {
  KEYCONFIGDATA record;
  // Loading leaves fields the file doesn't reach as they were, so without the defaults a short
  // file would return uninitialised entries.
  DefaultKeyConfig(record);
  *result = LoadKeyConfig(name, record);
  return record;
}

TEST_F(KeyConfigTest, DamagedFilesFallBack) {
  int result = 0;
  const KEYCONFIGDATA mapped = Loaded("mapped.dat", &result);
  ASSERT_EQ(result, 1);

  const KEYCONFIGDATA missing = Loaded("absent.dat", &result);
  EXPECT_EQ(result, 0) << "a missing file is reported, so start-up takes the default";
  EXPECT_EQ(missing.Entry[0].nDevice, KEYDEVICE_KEYBOARD);

  // 50 bytes: entries 0 to 5 whole, entry 6 cut inside its device; the rest stays as it was.
  const KEYCONFIGDATA shortFile = Loaded("short.dat", &result);
  EXPECT_EQ(result, 1);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(shortFile.Entry[i].nDevice, mapped.Entry[i].nDevice) << i;
    EXPECT_EQ(shortFile.Entry[i].wCode, mapped.Entry[i].wCode) << i;
  }
  EXPECT_EQ(shortFile.Entry[6].nDevice, KEYDEVICE_KEYBOARD);
  // Entry 6 is the third button, and its default code survives because the two bytes left after 48
  // can't fill a four-byte device.
  EXPECT_EQ(shortFile.Entry[6].wCode, 'C');
  EXPECT_EQ(shortFile.nMode, 0) << "a cut-off file keeps the fixed mapping";

  // Bytes past the 108 of the record are ignored.
  const KEYCONFIGDATA longFile = Loaded("long.dat", &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(longFile.Entry[11].nDevice, mapped.Entry[11].nDevice);
  EXPECT_EQ(longFile.Entry[11].wCode, mapped.Entry[11].wCode);
  EXPECT_EQ(longFile.nEntryCount, 12);
  EXPECT_EQ(longFile.nJoyCount, 1);
  EXPECT_EQ(longFile.nMode, 1);

  // Loading succeeds on any content that can be read; it is the poll that has to cope with
  // senseless values. The negative count and non-zero mode checked here are what the next test
  // builds on.
  const KEYCONFIGDATA garbage = Loaded("garbage.dat", &result);
  EXPECT_EQ(result, 1);
  EXPECT_LT(garbage.nEntryCount, 0);
  EXPECT_NE(garbage.nMode, 0);
}

TEST_F(KeyConfigTest, GarbageRecordPressesNothing) {
  int result = 0;
  g_KeyConfig = Loaded("garbage.dat", &result);
  ASSERT_EQ(result, 1);
  VirtualStick stick;
  stick.Axes(0, 0);
  // With the stick in its upper left corner, its 12 buttons down and a wide range of keys held, an
  // entry that was wrongly consulted would have plenty to match. The non-zero mode sends Poll to
  // the table poll, where the negative entry count leaves nothing to look up.
  for (int b = 0; b < 12; ++b) stick.Button(b, true);
  for (int sc = SDL_SCANCODE_A; sc < SDL_SCANCODE_APPLICATION; ++sc) Key(static_cast<SDL_Scancode>(sc), true);
  ASSERT_EQ(Poll(), 1);
  EXPECT_EQ(Player().m_wDirection, 0);
  EXPECT_EQ(Player().m_nDirection, 5);
  EXPECT_EQ(Player().m_wButton, 0);
}

TEST_F(KeyConfigTest, EntriesOutsideTheFormatAreIgnored) {
  VirtualStick stick;
  stick.Axes(0, 0);  // left and up
  stick.Button(0, true);
  // The stick, its button and Q stay held through all the cases, so a different result can only
  // come from the entry and the counts.
  Key(SDL_SCANCODE_Q, true);
  struct Case {
    const char* what;
    KEYCONFIGENTRY entry;  // put in entry 0 (left) and entry 4 (button 1)
    std::int32_t entryCount, joyCount;
    int direction, buttons;
  };
  // A device has to be 0 or more and below the joystick count, or be the keyboard. Counts of 1000
  // act like the full table, and negative ones like none. With 4 entries counted, entry 0 still
  // gives left, but entry 4 isn't read and no button is pressed.
  const Case cases[] = {
      {"valid joystick", {0, JOYAXIS_LEFT}, 12, 1, INPUT_LEFT, 1},
      {"valid keyboard", {KEYDEVICE_KEYBOARD, 'Q'}, 12, 1, INPUT_LEFT, 1},
      {"joystick past the count", {1, JOYAXIS_LEFT}, 12, 1, 0, 0},
      {"device 9", {9, JOYAXIS_LEFT}, 12, 8, 0, 0},
      {"negative device", {-1, JOYAXIS_LEFT}, 12, 8, 0, 0},
      {"no such key", {KEYDEVICE_KEYBOARD, 0x151}, 12, 1, 0, 0},
      {"counts too big", {0, JOYAXIS_LEFT}, 1000, 1000, INPUT_LEFT, 1},
      {"negative counts", {0, JOYAXIS_LEFT}, -4, -4, 0, 0},
      {"no buttons counted", {KEYDEVICE_KEYBOARD, 'Q'}, 4, 1, INPUT_LEFT, 0},
  };
  for (const Case& c : cases) {
    DefaultKeyConfig(g_KeyConfig);
    // The default record just restored has mode 0, which would send Poll to the fixed mapping and
    // past the entries under test.
    g_KeyConfig.nMode = 1;
    g_KeyConfig.Entry[0] = c.entry;
    g_KeyConfig.Entry[4] = c.entry;
    g_KeyConfig.nEntryCount = c.entryCount;
    g_KeyConfig.nJoyCount = c.joyCount;
    ASSERT_EQ(Poll(), 1) << c.what;
    EXPECT_EQ(Player().m_wDirection, c.direction) << c.what;
    EXPECT_EQ(Player().m_wButton, c.buttons) << c.what;
  }
}

TEST(KeyConfigParse, EveryLengthReadsOnlyWholeFields) {
  std::vector<unsigned char> bytes(KEYCONFIG_SIZE + 8);
  // The byte at offset i holds i + 1, so a value read back tells which offsets it came from, and
  // no byte is zero.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i + 1);
  for (std::size_t size = 0; size <= bytes.size(); ++size) {
    KEYCONFIGDATA record;
    DefaultKeyConfig(record);
    const std::size_t used = ParseKeyConfig(bytes.data(), size, record);
    EXPECT_LE(used, std::min(size, KEYCONFIG_SIZE));
    // nMode is the last field, at offsets 104 to 107. It therefore keeps its default 0 until all
    // 108 bytes are there, and one byte less leaves the fixed mapping in force.
    EXPECT_EQ(record.nMode == 0, size < KEYCONFIG_SIZE) << size;
  }
  KEYCONFIGDATA record;
  ParseKeyConfig(bytes.data(), bytes.size(), record);
  // Fields are little-endian: bytes 1, 2, 3, 4 give 0x04030201. An entry takes 8 bytes, four for
  // the device, two for the code and two that are skipped, so entry 1 starts with byte 9 and the
  // entry count, at offset 12 * 8 = 96, with byte 0x61.
  EXPECT_EQ(record.Entry[0].nDevice, 0x04030201);
  EXPECT_EQ(record.Entry[0].wCode, 0x0605);
  EXPECT_EQ(record.Entry[1].nDevice, 0x0C0B0A09);
  EXPECT_EQ(record.nEntryCount, 0x64636261);
  EXPECT_EQ(record.nMode, 0x6C6B6A69);
}

}  // namespace
}  // namespace inputtest

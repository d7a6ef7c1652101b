// Reading System.ini: the byte rules of its entries, keys and defaults from the system data, failures.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "data/system/SystemData.h"
#include "data/system/SystemIni.h"
#include "platform/Path.h"
#include "platform/dialogs/MessageBox.h"
#include "support/ScratchDir.h"
#include "support/ShownBoxes.h"

namespace {

using Change = std::function<void(SYSTEMINIDATA&)>;

// Checks how the text of System.ini becomes a SYSTEMINIDATA. SetSystemIniDefault fills the
// settings from the project's key table, ParseSystemIni then changes those the text names,
// LoadSystemIni does this for a file, and InitSystemIni adds the defaults, the fallback and the
// message box. Defaults have to be set before parsing, since a setting the text does not name
// keeps its value. Describe turns the settings into one line, so one comparison covers all eleven
// and a failure prints them together.
std::string Describe(const SYSTEMINIDATA& s) {
  return "D3D " + std::to_string(s.Direct3D) + " WM " + std::to_string(s.WindowMode) + " Bpp " + std::to_string(s.Bpp) +
         " VS " + std::to_string(s.VSync) + " D3DFC " + std::to_string(s.D3D_FontCache) + " DDFC " +
         std::to_string(s.DD_FontCache) + " DDVS " + std::to_string(s.DD_VideoStretch) + " Fps " +
         std::to_string(s.ShowFps) + " En " + std::to_string(s.English) + " Midi " +
         std::to_string(s.Midi_DirectMusic) + " Free [" + s.FreeStage + "]";
}

SYSTEMINIDATA Defaults(const std::vector<cSysIniKey>& keys) {
  SYSTEMINIDATA s;
  SetSystemIniDefault(s, keys);
  return s;
}

int Parse(const std::string& text, SYSTEMINIDATA& s, const std::vector<cSysIniKey>& keys) {
  return ParseSystemIni(reinterpret_cast<const unsigned char*>(text.data()), text.size(), s, keys);
}

TEST(SystemIniTest, DefaultsComeFromTheKeyTable) {
  const cSystemData d;
  EXPECT_EQ(Describe(Defaults(d.m_vecSysIniKey)),
            "D3D 2 WM 0 Bpp 0 VS 2 D3DFC 0 DDFC 1 DDVS 0 Fps 1 En 0 Midi 1 Free []");

  std::vector<cSysIniKey> keys = d.m_vecSysIniKey;
  // A different number for each index shows which key feeds which setting. Index 8 is the stage
  // path and uses its string default, so 108 appears nowhere in the result.
  for (int i = 0; i < 11; ++i) keys[i].m_nDefault = 100 + i;
  keys[8].m_strDefault = "data\\stg4\\op.stg4";
  EXPECT_EQ(
      Describe(Defaults(keys)),
      "D3D 100 WM 101 Bpp 102 VS 103 D3DFC 104 DDFC 105 DDVS 106 Fps 107 En 109 Midi 110 Free [data\\stg4\\op.stg4]");

  // A FreeStage default too long for the setting is dropped whole, never cut.
  keys[8].m_strDefault = std::string(260, 'a');
  EXPECT_EQ(Defaults(keys).FreeStage[0], '\0');

  // A short table (damaged System.dat) leaves the rest at 0 without reading past it.
  keys.resize(3);
  EXPECT_EQ(Describe(Defaults(keys)), "D3D 100 WM 101 Bpp 102 VS 0 D3DFC 0 DDFC 0 DDVS 0 Fps 0 En 0 Midi 0 Free []");
}

TEST(SystemIniTest, ByteRules) {
  struct Case {
    const char* name;
    std::string text;
    int result;
    // Applied to the defaults to build the expected settings; null means that the text changes
    // nothing.
    Change change;
  };
  // 2047 characters is the longest key or value accepted. One more makes the reading fail with 0,
  // even though an Exit line follows.
  const std::string longKey(2047, 'k');
  const std::string longValue = "1" + std::string(2046, 'x');
  // The result is 1 when the reading ends at an Exit line, at a NUL byte or at the limit of 10000
  // entries, and 0 when the data runs out first. Settings read before such a failure stay changed.
  // A value cut off by the end of the data is not stored, but one closed by a NUL is. Texts with a
  // NUL inside are given their length, since a std::string made from a plain literal would stop
  // there.
  const Case cases[] = {
      {"two settings and Exit", "Direct3D=0\nWindowMode=1\nExit\n", 1,
       [](auto& s) {
         s.Direct3D = 0;
         s.WindowMode = 1;
       }},
      {"no Exit line", "Direct3D=0\nWindowMode=1\n", 0,
       [](auto& s) {
         s.Direct3D = 0;
         s.WindowMode = 1;
       }},
      {"Exit without newline", "Direct3D=0\nExit", 0, [](auto& s) { s.Direct3D = 0; }},
      {"Exit alone", "Exit\n", 1, nullptr},
      {"Exit with blanks and CR", " Ex it \r\n", 1, nullptr},
      {"lower-case exit", "exit\n", 0, nullptr},
      {"Exit as a key", "Exit=1\n", 0, nullptr},
      {"empty file", "", 0, nullptr},
      {"blanks around =", "Bpp = 16\nExit\n", 1, [](auto& s) { s.Bpp = 16; }},
      {"tabs around =", "\tVSync\t=\t0\nExit\n", 1, [](auto& s) { s.VSync = 0; }},
      {"key case matters", "bpp=16\nExit\n", 1, nullptr},
      {"comment after a blank", "ShowFps=2 // frame rate\nExit\n", 1, [](auto& s) { s.ShowFps = 2; }},
      {"comment after a slash", "VSync=1//x=3\nExit\n", 1, [](auto& s) { s.VSync = 1; }},
      {"pair after a slash", "VSync=1/ShowFps=0\nExit\n", 1,
       [](auto& s) {
         // A single slash closes the value and the next pair starts right behind it; two slashes,
         // as in the case above, make the rest of the line a comment.
         s.VSync = 1;
         s.ShowFps = 0;
       }},
      {"several pairs on a line", "Direct3D=0 WindowMode=1\tBpp=32\nExit\n", 1,
       [](auto& s) {
         s.Direct3D = 0;
         s.WindowMode = 1;
         s.Bpp = 32;
       }},
      {"line without =", "WindowMode\nExit\n", 1, nullptr},
      {"empty key", "=5\nExit\n", 1, nullptr},
      {"unknown key", "Fullscreen=1\nExit\n", 1, nullptr},
      {"not a number", "Bpp=abc\nExit\n", 1, [](auto& s) { s.Bpp = 0; }},
      {"negative", "Bpp=-8\nExit\n", 1, [](auto& s) { s.Bpp = -8; }},
      {"digits then text", "Bpp=16bit\nExit\n", 1, [](auto& s) { s.Bpp = 16; }},
      {"beyond int", "Bpp=99999999999\nEnglish=-99999999999\nExit\n", 1,
       [](auto& s) {
         // Numbers beyond the range of int stop at its limits and do not wrap around.
         s.Bpp = INT_MAX;
         s.English = INT_MIN;
       }},
      {"empty value", "Bpp=\nExit\n", 1, [](auto& s) { s.Bpp = 0; }},
      {"CR LF lines", "Direct3D=0\r\nEnglish=1\r\nExit\r\n", 1,
       [](auto& s) {
         s.Direct3D = 0;
         s.English = 1;
       }},
      {"one-character stage", "FreeStage=a\nExit\n", 1, nullptr},
      {"two-character stage", "FreeStage=ab\nExit\n", 1, [](auto& s) { std::strcpy(s.FreeStage, "ab"); }},
      {"stage path", "FreeStage=data\\stg4\\s1.stg4\nExit\n", 1,
       [](auto& s) { std::strcpy(s.FreeStage, "data\\stg4\\s1.stg4"); }},
      {"259-character stage", "FreeStage=" + std::string(259, 's') + "\nExit\n", 1,
       [](auto& s) {
         // 259 characters plus the NUL at index 259 fill the setting to its last usable byte.
         std::memset(s.FreeStage, 's', 259);
         s.FreeStage[259] = 0;
       }},
      {"260-character stage", "FreeStage=" + std::string(260, 's') + "\nExit\n", 1, nullptr},
      // A CR at the end of the path would name a file that never exists.
      {"CR LF stage", "FreeStage=s1.stg4\r\nExit\r\n", 1, [](auto& s) { std::strcpy(s.FreeStage, "s1.stg4"); }},
      {"CR LF one-character stage", "FreeStage=a\r\nExit\r\n", 1, nullptr},
      {"NUL between entries", std::string("Direct3D=0\n\0Bpp=8\n", 18), 1, [](auto& s) { s.Direct3D = 0; }},
      {"NUL ends a value", std::string("Bpp=16\0\0", 8), 1, [](auto& s) { s.Bpp = 16; }},
      {"NUL inside a key", std::string("Bp\0p=16\n", 8), 1, nullptr},
      {"file ends in a value", "Exit\nBpp=16", 1, nullptr},
      {"file ends in a value, no Exit", "Bpp=16", 0, nullptr},
      {"file ends before a value", "Bpp=", 0, nullptr},
      {"longest key", longKey + "=1\nExit\n", 1, nullptr},
      {"overlong key", longKey + "k=1\nExit\n", 0, nullptr},
      {"overlong key without =", longKey + "kk\nExit\n", 0, nullptr},
      {"longest value", "Bpp=" + longValue + "\nExit\n", 1, [](auto& s) { s.Bpp = 1; }},
      {"overlong value", "Bpp=" + longValue + "x\nExit\n", 0, nullptr},
      {"10000 empty entries end the reading", std::string(10000, '\n'), 1, nullptr},
      {"9999 empty entries", std::string(9999, '\n'), 0, nullptr},
      {"entries past the limit are not read", std::string(10000, '\n') + "Bpp=8\n", 1, nullptr},
  };
  const cSystemData d;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SYSTEMINIDATA got = Defaults(d.m_vecSysIniKey);
    // Copied before parsing, so the comparison also catches a setting that changed without being
    // named in the text.
    SYSTEMINIDATA want = got;
    if (c.change) c.change(want);
    EXPECT_EQ(Parse(c.text, got, d.m_vecSysIniKey), c.result);
    EXPECT_EQ(Describe(got), Describe(want));
  }
}

// Keys are matched by the names in the project's table, and the index alone decides which setting
// a match writes. Direct3D=5 finds no key after the renaming and is skipped. Bpp=16 goes to index
// 2, the first match, so index 5 keeps its default 7. Extra stands at index 11 and is ignored.
TEST(SystemIniTest, TheProjectNamesTheKeys) {
  cSystemData d;
  d.m_vecSysIniKey[0].SetInt("D3D", 1);  // renamed: the member follows the index
  d.m_vecSysIniKey[5].SetInt("Bpp", 7);  // a second "Bpp": the first match decides
  d.m_vecSysIniKey.emplace_back();
  d.m_vecSysIniKey.back().SetInt("Extra", 0);  // records past index 10 are not keys
  d.m_vecSysIniKey[8].SetInt("Stage", 0);      // the type does not matter, the index does
  SYSTEMINIDATA s = Defaults(d.m_vecSysIniKey);
  EXPECT_EQ(Parse("D3D=0\nDirect3D=5\nBpp=16\nExtra=3\nStage=s.stg4\nExit\n", s, d.m_vecSysIniKey), 1);
  EXPECT_EQ(Describe(s), "D3D 0 WM 0 Bpp 16 VS 2 D3DFC 0 DDFC 7 DDVS 0 Fps 1 En 0 Midi 1 Free [s.stg4]");
}

// Gives each test its own scratch directory and records the message boxes shown, so that a failed
// read can be checked by its text.
class SystemIniFileTest : public ::testing::Test {
 protected:
  ScratchDir dir_;
  std::vector<std::string> boxes_;
  // Has to be declared after boxes_: it takes a reference to that list, and members are built in
  // the order of declaration.
  ShownBoxes answered_{boxes_};
};

TEST_F(SystemIniFileTest, AFileThatCannotBeReadGivesTheMessageAndTheDefaults) {
  const cSystemData d;
  const std::string defaults = Describe(Defaults(d.m_vecSysIniKey));
  struct Case {
    const char* name;
    const char* content;  // null: no file
    int result;
    const char* settings;  // null: the defaults
    std::string reason;    // the line the box gains
  };
  // The file without an Exit line does hold two valid settings, yet the defaults are expected:
  // InitSystemIni discards a partial reading, unlike ParseSystemIni, which leaves it in place.
  // Only the missing file adds a reason line to the message, as the other one could be opened.
  const Case cases[] = {
      {"missing", nullptr, 0, nullptr, ReasonLine(ENOENT)},
      {"no Exit line", "Direct3D=0\nWindowMode=1\n", 0, nullptr, ""},
      {"proper file", "Direct3D=0\nWindowMode=1\nExit\n", 1,
       "D3D 0 WM 1 Bpp 0 VS 2 D3DFC 0 DDFC 1 DDVS 0 Fps 1 En 0 Midi 1 Free []", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears away the file of the case before; remove reports no error when there is none.
    std::filesystem::remove("System.ini");
    if (c.content) ScratchDir::Write("System.ini", c.content);
    plat::InvalidatePathCache();
    boxes_.clear();
    SYSTEMINIDATA s;
    // A value from before the call, which must not survive: InitSystemIni sets the defaults itself
    // and does not rely on its caller for them.
    s.Bpp = 99;
    EXPECT_EQ(InitSystemIni("System.ini", s, d.m_vecSysIniKey), c.result);
    EXPECT_EQ(Describe(s), c.settings ? c.settings : defaults);
    const std::vector<std::string> message = {"System.ini の読み込みに失敗しました！" + c.reason};
    // A successful read shows no box at all, a failed one exactly one.
    EXPECT_EQ(boxes_, c.result ? std::vector<std::string>() : message);
  }
}

TEST_F(SystemIniFileTest, AFileThatNeverEndsIsReadOnlyAsFarAsItsEnd) {
  // The reader takes bytes as it needs them: a NUL byte ends the reading at once, so an endless
  // device under the name is neither read whole nor waited on.
  const cSystemData d;
  // The first byte read is already a NUL, so the result is 1 with the defaults unchanged, by the
  // same rule as the NUL cases in ByteRules.
  std::filesystem::create_symlink("/dev/zero", "System.ini");
  plat::InvalidatePathCache();
  SYSTEMINIDATA s = Defaults(d.m_vecSysIniKey);
  EXPECT_EQ(LoadSystemIni("System.ini", s, d.m_vecSysIniKey), 1);
  EXPECT_EQ(Describe(s), Describe(Defaults(d.m_vecSysIniKey)));
}

TEST_F(SystemIniFileTest, TheFileIsFoundWhateverItsCase) {
  const cSystemData d;
  // The name on disk differs from the requested one only in its case. The value 32 differs from
  // the default 0, so it can only have come from this file.
  ScratchDir::Write("system.INI", "Bpp=32\nExit\n");
  plat::InvalidatePathCache();
  SYSTEMINIDATA s = Defaults(d.m_vecSysIniKey);
  EXPECT_EQ(LoadSystemIni("System.ini", s, d.m_vecSysIniKey), 1);
  EXPECT_EQ(s.Bpp, 32);
}

}  // namespace

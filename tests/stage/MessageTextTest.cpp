// Message texts: the escapes that insert variables (forms, options, enders, numbers out of range, double-byte text, short vectors) and the size of a text's surface.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gfx/GfxMode.h"
#include "gfx/text/Font.h"
#include "platform/SjisLiteral.h"
#include "stage/objects/screen/MessageText.h"
#include "support/FontNames.h"

namespace msgtest {
namespace {

// C5 = 42, C6 = -7, C7 = 0, C8 = INT_MIN, C1000 = 9; S12 = 31, S3 = 5.
std::vector<int> CommonVars() {
  std::vector<int> vars(1001, 0);
  vars[5] = 42;
  vars[6] = -7;
  vars[8] = INT_MIN;
  vars[1000] = 9;
  return vars;
}

std::vector<int> StageVars() {
  std::vector<int> vars(1001, 0);
  vars[12] = 31;
  vars[3] = 5;
  return vars;
}

TEST(MessageEscapes, EachEscapeIsReplacedOrLeftAsWritten) {
  const struct {
    std::string text, want;
  } cases[] = {
      {"#C5", "42"},
      {"#c5", "42"},
      {"#5C", "42"},  // letters and digits in any order before the options
      {"[#C5_3Z.]", "[042]"},
      {"#C5_3", " 42"},
      {"#C5_3P", "+ 42"},
      {"#C5_p", "+42"},
      {"#C7_P", "+0"},
      {"#C6_3", "-  7"},
      {"#C6_3z", "-007"},
      {"#C5_39", "       42"},  // a later digit replaces the minimum
      {"#C5_1", "42"},          // a minimum below the value's digits changes nothing
      {"#C8", "-2147483648"},
      {"#C8_P", "-2147483648"},
      {"#S12 apples", "31 apples"},
      {"#C5.#S3.", "425"},  // each escape takes its own point
      {"#C5..", "42."},
      {"#C5#S3", "425"},  // a "#" ends one escape and starts the next
      {"#S3C", "0"},      // both letters: the common variable wins (C3 = 0, S3 = 5)
      {"#C1S2", "0"},     // digits join across the letters: C12
      {"#C1000", "9"},
      {"#C1001", "#C1001"},
      {"#C0", "#C0"},
      {"#C00000000000000000000005", "42"},  // however many digits, the number is 5
      {"#C99999999999999999999", "#C99999999999999999999"},
      {"#5", "#5"},
      {"#C", "#C"},
      {"#C_3.", "#C_3."},
      {"#X", "#X"},
      {"##C5", "#42"},
      {"#", "#"},
      {"#C5" + std::string("イ"_sj), "42" + std::string("イ"_sj)},  // a lead byte ends the escape
      {"ソ"_sj + std::string("#S3"), "ソ"_sj + std::string("5")},   // a pair is passed whole
      // A lead byte without a trail byte stands alone: the "#" after it is an escape.
      {"\x83#S3",
       "\x83"
       "5"},
  };
  const std::vector<int> common = CommonVars(), stage = StageVars();
  for (const auto& c : cases) {
    std::string text = c.text;
    ExpandMessageVars(text, common, stage);
    EXPECT_EQ(text, c.want) << c.text;
  }
}

TEST(MessageEscapes, AVariableBeyondItsVectorReadsTheFirstElement) {
  const std::vector<int> common = {77, 1, 2}, stage = {66};
  std::string text = "#C9 #S2 #C2";
  ExpandMessageVars(text, common, stage);
  EXPECT_EQ(text, "77 66 2");
}

// A 16-pixel font at each pitch, with a line height of 16.
class MessageTextSize : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_Mode.Ok()); }
  void TearDown() override { m_Font.Release(); }
  Font& FontWithPitch(int pitch) {
    m_Font.Create(kGothic, 0, 16, pitch, 16, 40, nullptr, 0, 0, nullptr, 0);
    return m_Font;
  }

  GfxModeScope m_Mode{Mode("DD32Window")};
  Font m_Font;
};

TEST_F(MessageTextSize, TheWidestLineByPitchAndOneLineHeightPerLinePlusTheOutline) {
  const std::string kana = "サイ"_sj;
  const struct {
    std::string text;
    int w, h;
  } cases[] = {
      {"AB\nCDE", 26, 34},    {"", 2, 18},                        // a text has a line
      {"AB\n", 18, 34},                                           // a final line feed adds an empty one
      {kana + "\nA", 18, 34}, {std::string(600, 'x'), 4802, 18},  // no limit to a line's length
  };
  Font& font = FontWithPitch(8);
  for (const auto& c : cases) {
    int w = 0, h = 0;
    GetMessageTextSize(w, h, c.text.c_str(), font);
    EXPECT_EQ(w, c.w) << c.text;
    EXPECT_EQ(h, c.h) << c.text;
  }
}

TEST_F(MessageTextSize, WithoutAPitchEachLineIsMeasuredAsDrawn) {
  Font& font = FontWithPitch(0);
  int ii[2], wide[2];
  font.GetTextExtent(ii, "ii");
  font.GetTextExtent(wide, "WWWW");
  ASSERT_GT(wide[0], ii[0]);
  int w = 0, h = 0;
  GetMessageTextSize(w, h, "ii\nWWWW\nii", font);
  EXPECT_EQ(w, wide[0] + 2);
  EXPECT_EQ(h, 3 * 16 + 2);
}

}  // namespace
}  // namespace msgtest

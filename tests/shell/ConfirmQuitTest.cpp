// The quit prompt: its texts by language and the answer it gives.
#include <gtest/gtest.h>

#include "platform/dialogs/MessageBox.h"
#include "shell/ConfirmQuit.h"

namespace {

TEST(ConfirmQuit, YesQuitsAndNoGoesOn) {
  struct Case {
    int english;
    int answer;
    bool quits;
    const char* text;
    const char* caption;
  } cases[] = {
      {0, IDYES, true, "終了しますか？\n", "終了確認"},
      {0, IDNO, false, "終了しますか？\n", "終了確認"},
      {1, IDYES, true, "Would you like to quit?\n", "End confirmation"},
      {1, IDNO, false, "Would you like to quit?\n", "End confirmation"},
  };
  for (const Case& c : cases) {
    std::string text, caption;
    UINT type = 0;
    // Takes the place of the user: it records what the prompt shows and returns the case's answer
    // at once.
    plat::SetMessageBoxAnswerer([&](const std::string& t, const std::string& cap, UINT ty) {
      text = t;
      caption = cap;
      type = ty;
      return c.answer;
    });
    EXPECT_EQ(ConfirmQuit(nullptr, c.english), c.quits);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(caption, c.caption);
    // Compared as a whole, so an added icon or default-button flag would fail here too.
    EXPECT_EQ(type, static_cast<UINT>(MB_YESNO));
  }
  // The answerer refers to locals of the loop body, which are gone by now, so it must not stay
  // installed.
  plat::SetMessageBoxAnswerer(nullptr);
}

}  // namespace

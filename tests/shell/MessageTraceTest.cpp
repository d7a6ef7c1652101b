// The window's message trace in the debug log: named messages by name, others by number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/Message.h"
#include "shell/Report.h"
#include "shell/ui/Window.h"
#include "support/ScratchDir.h"

namespace {

class TracedWindow : public cWindow {};

// Keeps just the log lines holding " | msg:", so other debug output cannot upset the comparison;
// text after the last newline is dropped.
std::vector<std::string> TraceLines(const std::string& log) {
  std::vector<std::string> lines;
  std::size_t pos = 0, nl;
  while ((nl = log.find('\n', pos)) != std::string::npos) {
    std::string line = log.substr(pos, nl - pos);
    if (line.find(" | msg:") != std::string::npos) lines.push_back(line);
    pos = nl + 1;
  }
  return lines;
}

TEST(MessageTrace, NamesKnownMessagesAndWritesOthersInHex) {
  ScratchDir dir;
  DebugLogOpen(1, "EC_Game.txt");
  TracedWindow window;
  window.m_bTrace = 1;
  window.m_strTraceName = "Main";
  // The trace writes each parameter whole, then as high and low halves: 0x00020003 is 131075,
  // split as (2,3).
  window.OnMessage(nullptr, WM_CLOSE, 0x00020003, 0x00050006);
  // 0x400 + 5 is 0x405, padded with a space to four places; -1 shows as 65535 in both halves.
  window.OnMessage(nullptr, WM_USER + 5, 7, -1);
  window.OnMessage(nullptr, WM_GETTEXT, 0, 0);  // never traced
  // Switching the log off ends the trace before the file is read back.
  DebugLogOpen(0, nullptr);
  EXPECT_EQ(TraceLines(ScratchDir::Read("EC_Game.txt")),
            (std::vector<std::string>{"Main | msg:WM_CLOSE | wp:131075(2,3) | lp:327686(5,6)",
                                      "Main | msg:0x 405 | wp:7(0,7) | lp:-1(65535,65535)"}));
}

// Unlike the trace, GetMessageName gives an unnamed message in decimal, 0x405 as 1029, while
// FindMessageName returns null for it.
TEST(MessageTrace, MessageNamesFallBackToTheDecimalNumber) {
  EXPECT_STREQ(GetMessageName(WM_PAINT), "WM_PAINT");
  EXPECT_STREQ(GetMessageName(WM_USER), "WM_USER");
  EXPECT_STREQ(GetMessageName(WM_USER + 5), "1029");
  EXPECT_EQ(FindMessageName(WM_USER + 5), nullptr);
}

}  // namespace

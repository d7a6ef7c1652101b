// The report of a bad index: run log, debug log, and a close request to the main window.
#include "shell/Checked.h"

#include <string>

#include "platform/window/Message.h"
#include "shell/Globals.h"
#include "shell/Report.h"
#include "shell/ui/MesBox.h"

namespace detail {

void ReportBadIndex(char kind, long long index, std::size_t count, std::size_t elementSize) {
  std::string text;
  FormatString(text, "err %c[%lld] ( %zu , %zu )", kind, index, count, elementSize);
  DebugLogWrite(text.c_str());
  ReportPrintf("%s", text.c_str());
  plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
}

}  // namespace detail

// The menu-entry record and the enabled-entry lookups the scenes' menu cursors use.
#include "data/system/Cmd.h"

#include "platform/SjisLiteral.h"
#include "shell/ui/MesBox.h"

cCmd::cCmd() {
  RegisterFields(g_nCurDataVer);
  Clear();
}

void cCmd::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_bEnable);
  AddString(&m_strCaption);
}

int cCmd::GetEnableNum(const std::vector<cCmd>& menu) {
  int count = 0;
  for (const cCmd& cmd : menu)
    if (cmd.m_bEnable) ++count;
  return count;
}

int cCmd::GetCmdNum(int n, const std::vector<cCmd>& menu) {
  int enabled = 0;
  for (std::size_t i = 0; i < menu.size(); ++i) {
    if (!menu[i].m_bEnable) continue;
    // With m_bEnable of 1, 0, 1 and n = 1, entry 0 raises enabled to 1, entry 1 is skipped and
    // index 2 is returned.
    if (enabled == n) return static_cast<int>(i);
    ++enabled;
  }
  // Reached when n is negative or not below GetEnableNum(menu); with an empty menu the 0 returned
  // is no valid index.
  DebugBoxF("%s", "cCmd::GetCmdNum 番号が不正です！"_sj);
  return 0;
}

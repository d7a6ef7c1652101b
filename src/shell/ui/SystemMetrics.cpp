// The client area a maximised window has, from the desktop's work area.
#include "shell/ui/SystemMetrics.h"

#include "platform/dialogs/Dialog.h"

int GetSystemMetrics(SystemMetricIndex index) {
  RECT work{};
  plat::GetWorkArea(work);
  switch (index) {
    case SM_CXFULLSCREEN: return work.right - work.left;
    case SM_CYFULLSCREEN: return work.bottom - work.top - SM_CYCAPTION;
  }
  return 0;
}

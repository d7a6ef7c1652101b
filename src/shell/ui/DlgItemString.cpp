// Dialog item texts read into and written from std::string.
#include "shell/ui/DlgItemString.h"

#include "platform/dialogs/Dialog.h"
#include "shell/Strings.h"

void GetDlgItemString(HWND dialog, int item, std::string& text, int max) {
  const std::string full = plat::GetWindowText(plat::GetDlgItem(dialog, item));
  const std::size_t limit = max > 0 ? static_cast<std::size_t>(max - 1) : 0;
  std::size_t end = 0;
  while (end < full.size()) {
    const std::size_t step = IsMbsLeadPair(full.c_str() + end) ? 2 : 1;
    // Half a character would be a lone lead byte that swallows the next byte written after it.
    if (end + step > limit) break;
    end += step;
  }
  text.assign(full, 0, end);
}

void SetDlgItemString(HWND dialog, int item, const std::string& text) {
  plat::SetWindowText(plat::GetDlgItem(dialog, item), text);
}

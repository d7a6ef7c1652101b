// The quit prompt in Japanese or English.
#include "shell/ConfirmQuit.h"

#include "platform/SjisLiteral.h"
#include "shell/ui/MesBox.h"

namespace {
constexpr const auto& kQuitText = "終了しますか？\n"_sj;
constexpr const auto& kQuitCaption = "終了確認"_sj;
}  // namespace

bool ConfirmQuit(HWND, int english) {
  // The box belongs to whatever window is active, as every box of the player does.
  return english ? MesBox("Would you like to quit?\n", "End confirmation", MB_YESNO) == IDYES
                 : MesBox(kQuitText, kQuitCaption, MB_YESNO) == IDYES;
}

// Dialogs without a desktop toolkit: nothing can be shown, so scripts or the cancel path answer.
#include "platform/DialogView.h"

namespace plat {

bool OpenDialogToolkit() { return false; }
std::unique_ptr<DialogView> MakeDialogView(DialogModel&, HWND) { return nullptr; }
bool RunToolkitFileDialog(const FileDialogRequest&, std::string&) { return false; }

}  // namespace plat

// The keyboard hook of the dialogs: which keys reach a dialog, and Escape in the system's windows.
#pragma once

#include "platform/Types.h"
#include "platform/dialogs/Dialog.h"

class cHook {
 public:
  cHook() = default;
  virtual ~cHook();
  cHook(const cHook&) = delete;
  cHook& operator=(const cHook&) = delete;

  // Makes this object the hook of hwnd (its "cHook" property) and installs the thread hook if
  // needed; true when the hook is in place. noKeysWhileCtrl: keys are not passed on while Ctrl
  // is held.
  bool KeyboardHook(HWND hwnd, int noKeysWhileCtrl);
  // The hooked window has gone: its property goes with it.
  void Release();
  static void UnhookKeyboard();
  static bool IsInstalled();

  static bool HookProc(const plat::HookKey& key);
  // Space, the arrows, Delete and F1 to F8: the keys a dialog takes as its own commands.
  static bool IsHookKey(int vk);
  static bool IsCtrlHeld();

 private:
  bool Blocked() const;

  HWND m_hWnd = nullptr;
  int m_bNoKeysWhileCtrl = 0;
};

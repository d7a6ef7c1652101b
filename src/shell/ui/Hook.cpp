// The thread keyboard hook: posts a dialog its keys, swallows Escape in the system's windows.
#include "shell/ui/Hook.h"

#include <cstdint>
#include <map>

#include "platform/input/Keyboard.h"
#include "platform/window/Message.h"
#include "shell/MainWindow.h"

namespace {
constexpr int VK_TAB = 0x09;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;
constexpr int VK_F8 = 0x77;

// The window property "cHook": which hook object a window belongs to (main thread only).
std::map<HWND, cHook*> g_hookProperty;
bool g_bCtrlHeld = false;

bool IsKeyUp(LPARAM lParam) { return (static_cast<std::uint64_t>(lParam) >> 31) & 1; }
}  // namespace

cHook::~cHook() { Release(); }

bool cHook::KeyboardHook(HWND hwnd, int noKeysWhileCtrl) {
  Release();
  m_hWnd = hwnd;
  m_bNoKeysWhileCtrl = noKeysWhileCtrl;
  if (hwnd) g_hookProperty[hwnd] = this;
  if (!IsInstalled()) plat::SetKeyboardHook(HookProc);
  return IsInstalled();
}

void cHook::Release() {
  // A later window may get the same handle: a property left behind would name a dead object.
  auto it = g_hookProperty.find(m_hWnd);
  if (it != g_hookProperty.end() && it->second == this) g_hookProperty.erase(it);
  m_hWnd = nullptr;
}

void cHook::UnhookKeyboard() {
  if (IsInstalled()) plat::SetKeyboardHook(nullptr);
}

bool cHook::IsInstalled() { return plat::GetKeyboardHook() == HookProc; }

bool cHook::IsHookKey(int vk) {
  return vk == plat::VK_SPACE || (vk >= plat::VK_LEFT && vk <= plat::VK_DOWN) || vk == VK_DELETE ||
         (vk >= VK_F1 && vk <= VK_F8);
}

bool cHook::IsCtrlHeld() { return g_bCtrlHeld; }

bool cHook::Blocked() const { return m_bNoKeysWhileCtrl && g_bCtrlHeld; }

bool cHook::HookProc(const plat::HookKey& key) {
  auto it = g_hookProperty.find(key.dialog);
  if (!key.dialog || it == g_hookProperty.end()) {
    // A window of the system (a file chooser): Escape would close it behind the game's back,
    // except while it finishes an input-method composition.
    return key.vk == plat::VK_ESCAPE && !key.composing;
  }
  const cHook& hook = *it->second;
  if (IsKeyUp(key.lParam)) {
    if (key.vk == plat::VK_CONTROL) g_bCtrlHeld = false;
    if (!hook.Blocked()) plat::PostMessage(key.dialog, WM_KEYUP, key.vk, key.lParam);
    return false;
  }
  if ((key.vk == plat::VK_RETURN && key.composing) || key.vk == VK_TAB) return false;
  if (IsHookKey(key.vk) && !key.composing) {
    plat::PostMessage(key.dialog, WMU_HOOKKEY, key.vk, key.lParam);
    return false;
  }
  if (key.vk == plat::VK_CONTROL) g_bCtrlHeld = true;
  if (!hook.Blocked()) plat::PostMessage(key.dialog, WM_KEYDOWN, key.vk, key.lParam);
  return false;
}

#include "ui/dialog_keys.h"

namespace tavi::ui {

namespace {

bool InWindow(HWND window, HWND control) { return control && (control == window || IsChild(window, control)); }

}  // namespace

bool TranslateDialogKeys(HWND window, MSG& message) {
  if (!InWindow(window, message.hwnd)) return false;
  // The dialog manager takes a plain letter for an access key too, when the
  // focused control wants no letters: a letter typed by mistake would press
  // START. Only Alt and the letter reach a control; a plain letter goes to
  // the focused control (a choice list picks its item by it).
  if (message.message == WM_CHAR) return false;
  // Holding Alt shows the underlined letters, whatever the keyboard cues.
  if (message.message == WM_SYSKEYDOWN && message.wParam == VK_MENU)
    SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
  return IsDialogMessageW(window, &message) != FALSE;
}

void MoveDialogFocus(HWND window, WPARAM wParam, LPARAM lParam) {
  if (LOWORD(lParam)) {
    const HWND control = reinterpret_cast<HWND>(wParam);
    if (control != window && InWindow(window, control)) SetFocus(control);
    return;
  }
  HWND focus = GetFocus();
  if (!InWindow(window, focus) || focus == window) focus = nullptr;
  const BOOL previous = wParam != 0;
  HWND next = nullptr;
  // A group box holds its controls: the focus goes on to its own first one.
  if (focus && !previous && (GetWindowLongW(focus, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)) {
    next = GetNextDlgTabItem(focus, nullptr, FALSE);
    if (!IsChild(focus, next)) next = nullptr;
  }
  if (!next) next = GetNextDlgTabItem(window, focus, previous);
  if (next && InWindow(window, next)) SetFocus(next);
}

void PressFocusedButton(HWND window) {
  const HWND focus = GetFocus();
  if (!InWindow(window, focus) || focus == window || !IsWindowEnabled(focus)) return;
  if (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_UNDEFPUSHBUTTON | DLGC_DEFPUSHBUTTON))
    SendMessageW(focus, BM_CLICK, 0, 0);
}

}  // namespace tavi::ui

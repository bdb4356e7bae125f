#pragma once
// The keyboard moves through the window as through a dialog: Tab and
// Shift+Tab from group to group, the arrow keys within a radio group, Space
// presses the focused button or box, Alt and a caption's underlined letter
// reach its control. The system's dialog manager does the moving; these are
// the parts a window that is not a dialog must add. No push button is the
// default: Enter presses only the push button that has the focus.
#include <windows.h>

namespace tavi::ui {

// The message loop's share: true when the message was handled here and must
// not be dispatched.
bool TranslateDialogKeys(HWND window, MSG& message);

// WM_NEXTDLGCTL, which the dialog manager sends for an access key that
// belongs to a label or a group: `wParam` the control when `lParam` is
// non-zero, else the next (0) or previous tab stop after the focused control.
void MoveDialogFocus(HWND window, WPARAM wParam, LPARAM lParam);

// Enter, which the dialog manager reports as IDOK when the window has no
// default button.
void PressFocusedButton(HWND window);

}  // namespace tavi::ui

#pragma once
// A window's text as the window itself holds it: a control's caption, or the
// main window's caption.
#include <windows.h>

#include <string>

namespace tavi::ui {

std::wstring WindowText(HWND window);

}  // namespace tavi::ui

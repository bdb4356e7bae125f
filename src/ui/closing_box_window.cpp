#include "ui/closing_box_window.h"

#include <commctrl.h>

namespace tavi::ui {

namespace {

// The box is the system's own, so it looks, sounds and reads (screen
// readers, Ctrl+C) as every other box does. Its Help button becomes "Open
// folder": a hook of this thread alone renames it as the box starts, before
// the box's own start-up runs, which under Wine sizes the buttons by their
// captions (Windows makes them wide enough for this one anyway).
class OpenFolderButton {
 public:
  explicit OpenFolderButton(const std::function<void()>& openFolder)
      : openFolder_(openFolder), outer_(active_) {
    active_ = this;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &OpenFolderButton::Hook, nullptr, GetCurrentThreadId());
  }
  ~OpenFolderButton() {
    if (hook_) UnhookWindowsHookEx(hook_);
    active_ = outer_;
  }
  OpenFolderButton(const OpenFolderButton&) = delete;
  OpenFolderButton& operator=(const OpenFolderButton&) = delete;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    OpenFolderButton* self = active_;
    if (code == HC_ACTION && self && !self->found_ && sent->message == WM_INITDIALOG &&
        GetDlgItem(sent->hwnd, IDHELP)) {
      self->found_ = true;  // the first dialog is the box; a later one is not ours
      SetDlgItemTextW(sent->hwnd, IDHELP, kOpenFolderCaption);
      SetWindowSubclass(sent->hwnd, &OpenFolderButton::BoxProcedure, 0, reinterpret_cast<DWORD_PTR>(self));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static LRESULT CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR data) {
    switch (message) {
      case WM_COMMAND:
        if (LOWORD(wParam) != IDHELP) break;
        try {
          reinterpret_cast<OpenFolderButton*>(data)->openFolder_();
        } catch (...) {
          // Nothing may unwind through the system's box; the folder just does not open.
        }
        return 0;
      case WM_HELP:
        return TRUE;  // F1 is no request to open the folder
      case WM_NCDESTROY:
        RemoveWindowSubclass(box, &OpenFolderButton::BoxProcedure, id);
        break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
  }

  // The box runs its own message loop on this thread; the hook finds this
  // object here while it waits.
  static thread_local OpenFolderButton* active_;

  const std::function<void()>& openFolder_;
  OpenFolderButton* outer_;
  HHOOK hook_ = nullptr;
  bool found_ = false;
};

thread_local OpenFolderButton* OpenFolderButton::active_ = nullptr;

}  // namespace

void ShowClosingBox(HWND owner, const std::wstring& caption, const ClosingBox& box,
                    const std::function<void()>& openFolder) {
  const OpenFolderButton button(openFolder);
  MessageBoxW(owner, box.text.c_str(), caption.c_str(),
              MB_OK | MB_HELP | (box.warning ? MB_ICONWARNING : MB_ICONINFORMATION));
}

}  // namespace tavi::ui

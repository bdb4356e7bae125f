#include "ui/closing_box_window.h"

#include <commctrl.h>

namespace tavi::ui {

namespace {

// What the box's dialog answers when it was ended, unseen, for being taller
// than the work area; no button has this id.
constexpr int kTooLarge = 0x7A11;

// The work area of the screen that holds most of `rect`.
RECT WorkAreaFor(const RECT& rect) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor)) return monitor.rcWork;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

// Where a window of `rect` lies wholly in `work`, moved as little as may be;
// its top left corner in `work` when it is larger.
POINT PlacedInside(const RECT& rect, const RECT& work) {
  const auto axis = [](LONG at, LONG size, LONG first, LONG end) {
    if (at + size > end) at = end - size;
    return at < first ? first : at;
  };
  return {axis(rect.left, rect.right - rect.left, work.left, work.right),
          axis(rect.top, rect.bottom - rect.top, work.top, work.bottom)};
}

// The box is the system's own, so it looks, sounds and reads (screen
// readers, Ctrl+C) as every other box does. Its Help button becomes "Open
// folder": a hook of this thread alone renames it as the box starts, before
// the box's own start-up runs, which under Wine sizes the buttons by their
// captions (Windows makes them wide enough for this one anyway).
//
// Once the box has laid itself out (it centres itself on the screen, which a
// long text can make taller than the screen), a second hook moves it into the
// work area, or ends it unseen when it is too tall for that.
class OpenFolderButton {
 public:
  OpenFolderButton(const std::function<void()>& openFolder, bool mayRefuse)
      : openFolder_(openFolder), mayRefuse_(mayRefuse), outer_(active_) {
    active_ = this;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &OpenFolderButton::Hook, nullptr, GetCurrentThreadId());
    placeHook_ = SetWindowsHookExW(WH_CALLWNDPROCRET, &OpenFolderButton::PlaceHook, nullptr, GetCurrentThreadId());
  }
  ~OpenFolderButton() {
    if (placeHook_) UnhookWindowsHookEx(placeHook_);
    if (hook_) UnhookWindowsHookEx(hook_);
    active_ = outer_;
  }
  OpenFolderButton(const OpenFolderButton&) = delete;
  OpenFolderButton& operator=(const OpenFolderButton&) = delete;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    OpenFolderButton* self = active_;
    if (code == HC_ACTION && self && !self->box_ && sent->message == WM_INITDIALOG &&
        GetDlgItem(sent->hwnd, IDHELP)) {
      self->box_ = sent->hwnd;  // the first dialog is the box; a later one is not ours
      SetDlgItemTextW(sent->hwnd, IDHELP, kOpenFolderCaption);
      SetWindowSubclass(sent->hwnd, &OpenFolderButton::BoxProcedure, 0, reinterpret_cast<DWORD_PTR>(self));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static LRESULT CALLBACK PlaceHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    OpenFolderButton* self = active_;
    if (code == HC_ACTION && self && self->box_ && sent->hwnd == self->box_ && sent->message == WM_INITDIALOG)
      self->Place();
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  void Place() {
    RECT rect{};
    if (!GetWindowRect(box_, &rect)) return;
    const RECT work = WorkAreaFor(rect);
    // Only its height is helped by naming fewer files: a single name of one
    // long word makes a line as wide whichever files the box names. A box
    // wider than the work area starts at its left edge, where its caption,
    // icon and the start of each line can be read.
    const bool tooTall = rect.bottom - rect.top > work.bottom - work.top;
    if (tooTall && mayRefuse_) {
      refused_ = true;
      EndDialog(box_, kTooLarge);
      return;
    }
    const POINT at = PlacedInside(rect, work);
    if (at.x != rect.left || at.y != rect.top)
      SetWindowPos(box_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
      case WM_WINDOWPOSCHANGING:
        // The dialog shows itself once its start-up has run, ended or not: a
        // box ended for its size must not flash on the screen.
        if (reinterpret_cast<OpenFolderButton*>(data)->refused_)
          reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~SWP_SHOWWINDOW;
        break;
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
  const bool mayRefuse_;  // a box too tall for the work area is ended unseen
  OpenFolderButton* outer_;
  HHOOK hook_ = nullptr;
  HHOOK placeHook_ = nullptr;
  HWND box_ = nullptr;
  bool refused_ = false;  // ended unseen, too tall for the work area
};

thread_local OpenFolderButton* OpenFolderButton::active_ = nullptr;

}  // namespace

void ShowClosingBox(HWND owner, const std::wstring& caption,
                    const std::function<ClosingBox(std::size_t mostNamed)>& naming,
                    const std::function<void()>& openFolder) {
  // Long names and reasons wrap into several lines each: a box naming fewer
  // of them may fit where one naming all of them does not. One that names
  // none is shown, moved to the work area's corner, whatever its size.
  std::wstring refused;
  for (std::size_t mostNamed = kClosingBoxMostNamed;; --mostNamed) {
    const ClosingBox box = naming(mostNamed);
    // Fewer than its lists hold names no fewer: the same text would not fit either.
    if (mostNamed > 0 && box.text == refused) continue;
    int answer = 0;
    {
      const OpenFolderButton button(openFolder, /*mayRefuse=*/mostNamed > 0);
      answer = MessageBoxW(owner, box.text.c_str(), caption.c_str(),
                           MB_OK | MB_HELP | (box.warning ? MB_ICONWARNING : MB_ICONINFORMATION));
    }
    if (answer != kTooLarge || mostNamed == 0) return;
    refused = box.text;
  }
}

}  // namespace tavi::ui

#pragma once
// The one window procedure of the program's own window classes. `Derived`
// names its class in `kWindowClass` and handles its messages in
// `HandleMessage(HWND, UINT, WPARAM, LPARAM)`; it may define
// `OnMessageFailed()` (noexcept) to report an exception that a message
// handler let out. No exception crosses back into the system: the window
// procedure is called from Win32 code that cannot unwind C++ frames.
#include <windows.h>

#include "ui/app_icon.h"

namespace tavi::ui {

struct WindowClass {
  const wchar_t* name;
  UINT style = 0;
  bool applicationIcon = false;
};

template <typename Derived>
class WindowBase {
 public:
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  // Registers the class on first use; later calls find it registered.
  static void RegisterWindowClass() {
    static const ATOM registered = [] {
      WNDCLASSEXW wc{sizeof(wc)};
      wc.style = Derived::kWindowClass.style;
      wc.lpfnWndProc = &WindowBase::WindowProcedure;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      // At the dpi the window opens with on the main monitor.
      ClassIcons icons;
      if (Derived::kWindowClass.applicationIcon) icons = LoadClassIcons(wc.hInstance, GetDpiForSystem());
      wc.hIcon = icons.largeIcon.get();
      wc.hIconSm = icons.smallIcon.get();
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
      wc.lpszClassName = Derived::kWindowClass.name;
      const ATOM atom = RegisterClassExW(&wc);
      if (atom) {
        // The class shows them for the rest of the process.
        icons.largeIcon.release();
        icons.smallIcon.release();
      }
      return atom;
    }();
    (void)registered;
  }

 protected:
  WindowBase() = default;
  // A window still attached when its object goes no longer reaches it.
  ~WindowBase() { DetachWindow(); }

  // The creation parameter that attaches a new window of the class to this
  // object: its messages reach HandleMessage from WM_NCCREATE on.
  void* CreationParameter() { return static_cast<Derived*>(this); }

  // Stops the window's messages from reaching this object, as when the
  // object is on its way out and destroys its window afterwards.
  void DetachWindow() {
    if (attached_) SetWindowLongPtrW(attached_, GWLP_USERDATA, 0);
    attached_ = nullptr;
  }

  // What the failure of a message handler does by default: nothing; the
  // message then gets the system's default treatment.
  void OnMessageFailed() noexcept {}

 private:
  static LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
      auto* created = static_cast<Derived*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
      created->WindowBase::attached_ = hwnd;
    }
    auto* self = reinterpret_cast<Derived*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    LRESULT result = 0;
    try {
      result = self->HandleMessage(hwnd, message, wParam, lParam);
    } catch (...) {
      self->OnMessageFailed();
      result = DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) self->WindowBase::DetachWindow();
    return result;
  }

  HWND attached_ = nullptr;
};

}  // namespace tavi::ui

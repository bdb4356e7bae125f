// Program entry: one copy per logon session, one window, one message loop.
#include <windows.h>
#include <commctrl.h>

#include "app/single_instance.h"
#include "ui/error_text.h"
#include "ui/main_window.h"

namespace {

constexpr wchar_t kProductName[] = L"Tavimorunder";

int RunMessageLoop(HWND window) {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::wstring title = tavi::ApplicationTitleOfThisProgram();
  if (!tavi::ClaimSingleInstance(title)) {
    MessageBoxW(nullptr, L"Tavimorunder already pavorinel!", kProductName, MB_OK);
    return 0;
  }

  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  tavi::ui::MainWindow window(title);
  // Errors of the creation handler are shown by the window itself; this is
  // for a window that could not be made at all.
  try {
    window.Create();
  } catch (...) {
    window.ShowErrorBox(tavi::CurrentErrorMessage());
    return 1;
  }
  window.MakeVisible();
  RunMessageLoop(window.hwnd());
  return 0;
}

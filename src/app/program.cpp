#include "app/program.h"

#include <windows.h>
#include <commctrl.h>

#include "app/single_instance.h"
#include "ui/dialog_keys.h"
#include "ui/error_text.h"
#include "ui/main_window.h"

namespace tavi {

namespace {

constexpr wchar_t kProductName[] = L"Tavimorunder";

int RunMessageLoop(HWND window) {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (ui::TranslateDialogKeys(window, msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace

int RunProgram(ui::PowerControl& power) {
  const std::wstring title = ApplicationTitleOfThisProgram();
  if (!ClaimSingleInstance(title)) {
    MessageBoxW(nullptr, L"Tavimorunder already pavorinel!", kProductName, MB_OK);
    return 0;
  }

  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  ui::MainWindow window(title, power);
  // Errors of the creation handler are shown by the window itself; this is
  // for a window that could not be made at all.
  try {
    window.Create();
  } catch (...) {
    window.ShowErrorBox(CurrentErrorMessage());
    return 1;
  }
  window.MakeVisible();
  RunMessageLoop(window.hwnd());
  return 0;
}

}  // namespace tavi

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

// How long a new copy gives one that is closing to let go of the instance
// name. Letting go follows the close within milliseconds, unless the closing
// copy waits for a running encode: it is still there then, and the new copy
// says so.
constexpr DWORD kClosingCopyWaitMs = 3000;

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
  std::optional<SingleInstanceClaim> claim = ClaimSingleInstance(title, kClosingCopyWaitMs);
  if (!claim) {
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
  // The window is gone and nothing is written any more: a copy started now may run.
  claim->Release();
  return 0;
}

}  // namespace tavi

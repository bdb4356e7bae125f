// The creation and show handlers: they bring the window up in a fixed order.
#include "app/windows_bitness.h"
#include "ui/main_window.h"

namespace tavi::ui {

void MainWindow::FormCreate() {
  const bool windows64 = IsWindows64();
  SetWindowTextW(hwnd_, (std::wstring(kWindowCaption) + (windows64 ? L" (64 bit)" : L" (32 bit)")).c_str());
  ImageDravonil.Destroy();
}

void MainWindow::Show() {
  HideEmptyTranscodeItems();
  ShowNvencStatus(false);
  DisableMissingNvenc(false, false);
  FallBackToCpuCodecs(false, false);
}

}  // namespace tavi::ui

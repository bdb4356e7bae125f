#pragma once
// Helpers of the music tests: a window that collects the player's reports,
// and the short tone the player tests play.
#include <windows.h>
#include <mmsystem.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base_folder.h"
#include "presentation/resource_file.h"
#include "uia.h"

namespace tavi::test {

// A 2.5 s tone, made at build time.
inline std::filesystem::path ToneFixture() { return BinDir().parent_path() / L"fixtures" / L"tone_2500ms.mp3"; }

// The bytes of one of the running program's resources.
inline std::string ResourceBytes(const wchar_t* name, const wchar_t* type) {
  return std::string(ModuleResourceBytes(name, type));
}

// How many MCI devices this process has open.
inline std::wstring OpenMciDevices() {
  wchar_t answer[32] = {};
  mciSendStringW(L"sysinfo all quantity open", answer, static_cast<UINT>(std::size(answer)), nullptr);
  return answer;
}

// A message-only window that hands each MM_MCINOTIFY to `onReport`.
class ReportWindow {
 public:
  explicit ReportWindow(std::function<void(WPARAM result)> onReport) : onReport_(std::move(onReport)) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &ReportWindow::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TaviReportWindow";
    RegisterClassW(&wc);
    hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, this);
  }
  ReportWindow(const ReportWindow&) = delete;
  ReportWindow& operator=(const ReportWindow&) = delete;
  ~ReportWindow() { DestroyWindow(hwnd_); }
  HWND hwnd() const { return hwnd_; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
      SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<ReportWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && message == MM_MCINOTIFY) {
      self->onReport_(wParam);
      return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  std::function<void(WPARAM)> onReport_;
  HWND hwnd_ = nullptr;
};

}  // namespace tavi::test

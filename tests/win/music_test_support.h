#pragma once
// Helpers of the music tests: a window that collects the player's reports,
// a watcher that answers the boxes a window under test opens, and the short
// tone the player tests play.
#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

// Answers every message box of this process with its first button while it
// lives, and keeps their texts: a box the test did not expect cannot hang it.
class BoxWatcher {
 public:
  BoxWatcher() : thread_([this] { Watch(); }) {}
  BoxWatcher(const BoxWatcher&) = delete;
  BoxWatcher& operator=(const BoxWatcher&) = delete;
  ~BoxWatcher() {
    stop_ = true;
    thread_.join();
  }
  std::vector<std::wstring> texts() const {
    std::lock_guard lock(mutex_);
    return texts_;
  }

 private:
  void Watch() {
    while (!stop_) {
      Sleep(50);
      HWND box = nullptr;
      EnumWindows(&FindBox, reinterpret_cast<LPARAM>(&box));
      if (!box) continue;
      Sleep(100);  // let the box fill in its controls
      std::wstring text;
      int firstButton = 0;
      for (HWND child : ChildrenOf(box)) {
        if (ClassOf(child) == L"Static" && TextOf(child).size() > text.size()) text = TextOf(child);
        if (ClassOf(child) == L"Button" && !firstButton) firstButton = GetDlgCtrlID(child);
      }
      {
        std::lock_guard lock(mutex_);
        texts_.push_back(text);
      }
      PostMessageW(box, WM_COMMAND, firstButton ? firstButton : IDOK, 0);
      for (int i = 0; i < 100 && IsWindow(box); ++i) Sleep(20);
    }
  }
  static BOOL CALLBACK FindBox(HWND hwnd, LPARAM found) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != GetCurrentProcessId() || !IsWindowVisible(hwnd) || ClassOf(hwnd) != L"#32770") return TRUE;
    *reinterpret_cast<HWND*>(found) = hwnd;
    return FALSE;
  }
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::wstring> texts_;
  std::thread thread_;
};

}  // namespace tavi::test

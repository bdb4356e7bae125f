#pragma once
// A small UI driver for end-to-end tests: starts the program in a prepared
// base folder, finds its window, controls and message boxes, clicks what a
// person could click, and ends the program, by force when a bounded wait runs out.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavi::test {

using namespace std::chrono_literals;
using Duration = std::chrono::milliseconds;

inline constexpr Duration kDefaultWait = 30s;

// Polls `condition` every 20 ms, dispatching this thread's messages, until it
// holds or `timeout` has passed.
template <typename Condition>
bool WaitUntil(Condition condition, Duration timeout = kDefaultWait) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(20);
  }
}

struct MessageBoxInfo {
  HWND hwnd = nullptr;
  std::wstring caption;
  std::wstring text;
  bool hasIcon = false;
  std::vector<std::wstring> buttons;  // captions, in order
};

// A started program. Destroying it ends the program: first by closing its
// windows, then by terminating the process when it does not end in time.
class Program {
 public:
  Program(const std::wstring& exePath, const std::wstring& workingDir, const std::wstring& arguments = L"");
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  DWORD pid() const { return pid_; }
  HANDLE process() const { return process_; }

  // The visible top-level window of the given class, owned by this program.
  HWND WaitForWindow(const wchar_t* windowClass = L"TForm1", Duration timeout = kDefaultWait) const;
  // A message box (dialog) of this program, if one appears in time.
  std::optional<MessageBoxInfo> WaitForMessageBox(Duration timeout = kDefaultWait) const;
  // True when no message box of this program is open after `observe`.
  bool NoMessageBoxWithin(Duration observe) const;

  bool WaitForExit(Duration timeout, DWORD* exitCode = nullptr) const;
  bool running() const;
  // Asks the program to close and waits; kills it when it does not end in time.
  void Close(Duration timeout = 10s);
  void Kill();

 private:
  HANDLE process_ = nullptr;
  DWORD pid_ = 0;
};

// Controls, found by caption among all descendants of `parent`.
HWND FindControl(HWND parent, const std::wstring& caption, const wchar_t* windowClass = nullptr);
// A control inside the group (group box or radio group) with the given caption.
HWND FindInGroup(HWND window, const std::wstring& groupCaption, const std::wstring& caption);
// The visible picture control at the given place (at 96 dpi) in the window.
HWND PictureAt(HWND window, int left, int top);
std::vector<HWND> ChildrenOf(HWND parent);
std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);

bool IsChecked(HWND control);
// Enabled as far as a person can tell: the control and all its parents.
bool IsEnabledForUser(HWND control);
bool IsShown(HWND control);
// Position and size relative to the parent's client area.
RECT RectInParent(HWND control);

// Clicks a button, check box or radio button as a person would: only an
// enabled and visible control. Returns once the program has handled the click,
// or after `timeout`; use PressAsync for clicks that start long work.
bool Click(HWND control, Duration timeout = 10s);
bool PressAsync(HWND control);

// Presses a button of the box and waits (bounded) until the box is gone.
bool AnswerMessageBox(const MessageBoxInfo& box, int buttonId);

// Writes a screenshot of `window` (as on screen) to a 24-bit BMP file.
bool SaveWindowScreenshot(HWND window, const std::wstring& bmpPath);

// What the screen shows of a window's client area: one 0x00RRGGBB word per
// pixel, rows from the top. Empty when the window has no client area.
struct ScreenPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
ScreenPixels CaptureClientOnScreen(HWND window);

}  // namespace tavi::test

namespace tavi::test {

// Runs a console tool hidden and returns what it wrote to standard output and
// standard error; kills it when it does not end within `timeout`.
std::string RunTool(const std::wstring& exePath, const std::wstring& arguments, Duration timeout = 120s);

// Sets a file's last-write time to a local calendar time.
bool SetLocalWriteTime(const std::wstring& path, WORD year, WORD month, WORD day, WORD hour, WORD minute,
                       WORD second);

}  // namespace tavi::test

#pragma once
// A small UI driver for end-to-end tests: starts the program in a prepared
// base folder, finds its window, controls and message boxes, clicks what a
// person could click, and ends the program, by force when a bounded wait runs out.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "message_box.h"
#include "wait.h"

namespace tavi::test {

// A started program. Destroying it ends the program: first by closing its
// windows, then by terminating the process when it does not end in time.
class Program {
 public:
  // `asFromExplorer`: without the test's console, as a double-click starts
  // it, so that the console programs it starts get consoles of their own.
  Program(const std::wstring& exePath, const std::wstring& workingDir, const std::wstring& arguments = L"",
          bool asFromExplorer = false);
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

// The first visible top-level window of the given class (any class when
// nullptr) that belongs to process `pid`: never another test's window.
HWND FindTopLevelWindow(DWORD pid, const wchar_t* windowClass);
// The first visible top-level window of the given class whose program was
// started from `folder` or a folder inside it: a program that this test did
// not start itself, such as the emulator the program under test runs.
HWND FindWindowOfProgramIn(const std::wstring& folder, const wchar_t* windowClass);

// Controls, found by caption (as shown) among all descendants of `parent`.
HWND FindControl(HWND parent, const std::wstring& caption, const wchar_t* windowClass = nullptr);
// A control inside the group (group box or radio group) with the given caption.
HWND FindInGroup(HWND window, const std::wstring& groupCaption, const std::wstring& caption);
// The visible picture control at the given place (at 96 dpi) in the window.
HWND PictureAt(HWND window, int left, int top);
std::vector<HWND> ChildrenOf(HWND parent);
std::wstring TextOf(HWND window);
// A control's caption as it shows it: without the '&' that marks its access
// key, where the control draws one (buttons, group boxes, labels that name a choice).
std::wstring CaptionOf(HWND control);
// True when the control draws its caption's '&' as an underlined access key.
bool DrawsAccessKey(HWND control);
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
// Waits until the main window's start-up checks (the NVENC test encodes)
// have ended, as START then becomes enabled.
bool WaitForStartUpChecks(HWND window, Duration timeout = 120s);
// Waits up to `wait` for the control to be enabled and shown (start-up keeps
// some disabled until the NVENC test encodes end), then posts the click.
bool PressAsync(HWND control, Duration wait = 60s);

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

// The system's text for an error code as the program quotes it: without its
// closing full stop and line break.
std::wstring SystemReason(DWORD code);

// The processes running the program file `exePath` (compared without regard
// to letter case).
std::vector<DWORD> ProcessesOf(const std::wstring& exePath);

// Runs a console tool hidden and returns what it wrote to standard output and
// standard error; kills it when it does not end within `timeout`.
std::string RunTool(const std::wstring& exePath, const std::wstring& arguments, Duration timeout = 120s);

// A caption of plain letters as the narrow text of a test's messages.
inline std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Sets a file's last-write time to a local calendar time.
bool SetLocalWriteTime(const std::wstring& path, WORD year, WORD month, WORD day, WORD hour, WORD minute,
                       WORD second);

}  // namespace tavi::test

// How much processor time the front end spends while it waits for a child.
//
// The wait is measured alone, and with a 30 ms window timer running, as the
// intro animation's does (handling its ticks is work of the window, not of the wait).
// The same wait is measured twice: through RunAndWait on a thread of its own
// while this thread's message loop handles the window, as the program's long
// jobs wait, and through a naive loop that reads the exit code and dispatches
// messages without pausing.
// Each line gives the front end's own processor time (user + kernel) as a
// share of the wall-clock time of the wait, and the timer ticks handled.
//
// Build the Windows preset, then run beside the child program:
//   wine64 build/win64/bin/tavi_wait_benchmark.exe [wait in ms, default 10000]
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <thread>

#include "tools/process_runner.h"

namespace {

struct Sample {
  double processSeconds = 0;
  double wallSeconds = 0;
  int ticks = 0;
  DWORD exitCode = 0;
};

double ProcessSeconds() {
  FILETIME creation, exit, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user);
  const auto seconds = [](const FILETIME& t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

double WallSeconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::wstring ChildCommandLine(unsigned long milliseconds) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  folder.erase(folder.find_last_of(L'\\') + 1);
  return L"\"" + folder + L"tavi_child_program.exe\" sleep " + std::to_wstring(milliseconds);
}

LRESULT CALLBACK CountTicks(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    ++*reinterpret_cast<int*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Runs `wait` with a hidden window whose 30 ms timer (when `withTimer`) counts its ticks.
template <typename Wait>
Sample Measure(Wait wait, bool withTimer = true) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = CountTicks;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TaviWaitBenchmark";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
  Sample sample;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&sample.ticks));
  if (withTimer) SetTimer(window, 1, 30, nullptr);

  const double processBefore = ProcessSeconds();
  const double wallBefore = WallSeconds();
  sample.exitCode = wait();
  sample.wallSeconds = WallSeconds() - wallBefore;
  sample.processSeconds = ProcessSeconds() - processBefore;

  KillTimer(window, 1);
  DestroyWindow(window);
  return sample;
}

// The wait as a polling loop without pause, for comparison.
DWORD NaivePollingWait(const std::wstring& commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION info{};
  std::wstring line = commandLine;
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_DEFAULT_ERROR_MODE | NORMAL_PRIORITY_CLASS,
                      nullptr, nullptr, &startup, &info)) {
    return static_cast<DWORD>(-1);
  }
  DWORD exitCode = STILL_ACTIVE;
  while (GetExitCodeProcess(info.hProcess, &exitCode) && exitCode == STILL_ACTIVE) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return exitCode;
}

// RunAndWait on a thread of its own; this thread dispatches messages until it ends.
DWORD WaitOnAThreadOfItsOwn(const std::wstring& commandLine) {
  const DWORD loopThread = GetCurrentThreadId();
  DWORD exitCode = 0;
  std::thread waiter([&] {
    exitCode = tavi::RunAndWait(commandLine, SW_HIDE);
    PostThreadMessageW(loopThread, WM_QUIT, 0, 0);
  });
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  waiter.join();
  return exitCode;
}

void Report(const char* what, const Sample& sample) {
  std::printf("%-28s %6.2f %% of one processor  (%.3f s of %.3f s, %d timer ticks, exit code %lu)\n", what,
              100.0 * sample.processSeconds / sample.wallSeconds, sample.processSeconds, sample.wallSeconds,
              sample.ticks, static_cast<unsigned long>(sample.exitCode));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const unsigned long milliseconds = argc > 1 ? std::wcstoul(argv[1], nullptr, 10) : 10000;
  const std::wstring commandLine = ChildCommandLine(milliseconds);

  std::printf("Waiting %lu ms for a child:\n", milliseconds);
  Report("RunAndWait, no timer", Measure([&] { return tavi::RunAndWait(commandLine, SW_HIDE); }, false));
  std::printf("with a 30 ms window timer running (its ticks are dispatched during the wait):\n");
  Report("RunAndWait on a thread", Measure([&] { return WaitOnAThreadOfItsOwn(commandLine); }));
  Report("naive polling loop", Measure([&] { return NaivePollingWait(commandLine); }));
  return 0;
}

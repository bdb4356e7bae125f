/*
 * Drives a program from outside through its windows: starts and ends the process, finds its
 * windows and controls, reads their texts and states, presses them and captures what the screen
 * shows. Program owns the process handle, and its waits poll the window search by process id.
 * Control lookups walk the tree from ChildrenOf and compare what ClassOf and CaptionOf return.
 * Messages whose answer matters are sent with a time limit, so a hung program delays the caller
 * instead of blocking it; PressAsync posts its click and does not wait for the effect.
 */
#include "uia.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "ui/access_keys.h"

namespace tavi::test {

namespace {

// Depth first: a control comes before its own children, and siblings come in z-order, which
// decides which of several equal matches a lookup returns.
void CollectDescendants(HWND parent, std::vector<HWND>& out) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    out.push_back(child);
    CollectDescendants(child, out);
  }
}

struct TopLevelSearch {
  const wchar_t* windowClass;
  // Held by reference, which works because EnumWindows returns before the caller's function object
  // goes away.
  const std::function<bool(DWORD pid)>& accepts;
  HWND found = nullptr;
};

// TRUE goes on to the next window and FALSE ends the enumeration, so the first match is kept. A
// null class accepts every class. The process test comes last, as it may have to open the process.
BOOL CALLBACK FindTopLevelProc(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<TopLevelSearch*>(param);
  if (!IsWindowVisible(hwnd)) return TRUE;
  if (search->windowClass && ClassOf(hwnd) != search->windowClass) return TRUE;
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (!search->accepts(pid)) return TRUE;
  search->found = hwnd;
  return FALSE;
}

// The first visible top-level window of the class whose process `accepts`.
HWND FindTopLevel(const wchar_t* windowClass, const std::function<bool(DWORD pid)>& accepts) {
  TopLevelSearch search{windowClass, accepts};
  EnumWindows(&FindTopLevelProc, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Empty when the process cannot be opened or asked. On return size holds the length without the
// terminating zero.
std::wstring ImagePathOf(DWORD pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return {};
  wchar_t path[MAX_PATH * 2] = {};
  DWORD size = static_cast<DWORD>(std::size(path));
  const bool known = QueryFullProcessImageNameW(process, 0, path, &size) != FALSE;
  CloseHandle(process);
  return known ? std::wstring(path, size) : std::wstring();
}

}  // namespace

HWND FindTopLevelWindow(DWORD pid, const wchar_t* windowClass) {
  return FindTopLevel(windowClass, [pid](DWORD candidate) { return candidate == pid; });
}

HWND FindWindowOfProgramIn(const std::wstring& folder, const wchar_t* windowClass) {
  std::wstring prefix = folder;
  // The closing backslash keeps a folder C:\App from matching C:\Apps\tool.exe. An empty folder
  // stays empty and matches any program whose path is known.
  if (!prefix.empty() && prefix.back() != L'\\') prefix += L'\\';
  return FindTopLevel(windowClass, [&prefix](DWORD pid) {
    const std::wstring image = ImagePathOf(pid);
    return image.size() > prefix.size() && _wcsnicmp(image.c_str(), prefix.c_str(), prefix.size()) == 0;
  });
}

Program::Program(const std::wstring& exePath, const std::wstring& workingDir, const std::wstring& arguments,
                 bool asFromExplorer) {
  // The quotes keep a path with spaces together as the first argument. CreateProcessW may write
  // into the command line, so it is a string of our own and not a literal.
  std::wstring commandLine = L"\"" + exePath + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  STARTUPINFOW startup{sizeof(startup)};
  PROCESS_INFORMATION info{};
  const auto start = [&] {
    return CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                          asFromExplorer ? DETACHED_PROCESS : 0, nullptr,
                          workingDir.empty() ? nullptr : workingDir.c_str(), &startup, &info) != FALSE;
  };
  // Wine now and then loses a new process before it is set up, and the start
  // fails with ERROR_INTERNAL_ERROR. That is Wine's, not the program's: one
  // more start is made. A program that itself dies that early fails twice.
  bool started = start();
  if (!started && GetLastError() == ERROR_INTERNAL_ERROR) {
    std::fprintf(stderr, "Wine failed to start the program (error %lu); starting it once more\n",
                 static_cast<unsigned long>(GetLastError()));
    started = start();
  }
  if (!started)
    throw std::runtime_error("the program under test could not be started, error " +
                             std::to_string(GetLastError()));
  CloseHandle(info.hThread);
  // While this handle is open the system does not give the process id to another process, so
  // searches by pid_ cannot hit a stranger.
  process_ = info.hProcess;
  pid_ = info.dwProcessId;
}

Program::~Program() {
  Close();
  CloseHandle(process_);
}

HWND Program::WaitForWindow(const wchar_t* windowClass, Duration timeout) const {
  HWND found = nullptr;
  const auto start = std::chrono::steady_clock::now();
  // Also ends when the process does, so an early exit does not use up the whole timeout.
  WaitUntil([&] { return (found = FindTopLevelWindow(pid_, windowClass)) != nullptr || !running(); }, timeout);
  // A window can show before its thread first asks for messages; until then
  // the system counts it as not responding and answers no question about it
  // (its text, its controls' texts) sent with SMTO_ABORTIFHUNG.
  const auto answers = [&] {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(found, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result) != 0;
  };
  if (found && !answers()) {
    // Both waits share one timeout: if the window took 3 s of 10 s to show, 7 s remain for its
    // first answer. A window that still does not answer is returned all the same.
    const auto left = timeout - std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - start);
    WaitUntil(answers, std::max<Duration>(left, Duration(0)));
  }
  if (!found) {
    // Say why there is no window: a program that ended tells its exit code.
    DWORD code = 0;
    if (!running() && GetExitCodeProcess(process_, &code))
      std::fprintf(stderr, "the program ended before it showed a window, exit code 0x%08lX\n",
                   static_cast<unsigned long>(code));
    else
      std::fprintf(stderr, "the program showed no window within the wait\n");
  }
  return found;
}

std::optional<MessageBoxInfo> Program::WaitForMessageBox(Duration timeout) const {
  return tavi::test::WaitForMessageBox(pid_, timeout);
}

bool Program::NoMessageBoxWithin(Duration observe) const {
  // A true result takes the whole observation time; a box ends the wait at once with false.
  return !WaitUntil([&] { return FindMessageBox(pid_) != nullptr; }, observe);
}

// A process handle becomes signaled when the process ends, so a wait of zero times out exactly
// while it runs. No exit code can be mistaken for a running process this way.
bool Program::running() const { return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

bool Program::WaitForExit(Duration timeout, DWORD* exitCode) const {
  const bool ended = WaitUntil([&] { return !running(); }, timeout);
  // exitCode is left untouched when the process is still running.
  if (ended && exitCode) GetExitCodeProcess(process_, exitCode);
  return ended;
}

void Program::Close(Duration timeout) {
  if (!running()) return;
  // Dismiss any message box, then close the main window.
  for (int i = 0; i < 5; ++i) {
    // Looked up anew in each round, since closing one box may bring up another; after five rounds
    // the main window is asked to close anyway.
    HWND box = FindMessageBox(pid_);
    if (!box) break;
    // Both ids are posted because a box may have only one of the two buttons.
    PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    Sleep(100);
  }
  if (HWND main = FindTopLevelWindow(pid_, L"TForm1")) PostMessageW(main, WM_CLOSE, 0, 0);
  if (!WaitForExit(timeout)) Kill();
}

void Program::Kill() {
  if (!running()) return;
  TerminateProcess(process_, 1);
  // TerminateProcess returns before the process is gone; the bounded wait keeps the caller from
  // going on beside it.
  WaitForSingleObject(process_, 10000);
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> out;
  CollectDescendants(parent, out);
  return out;
}

std::wstring TextOf(HWND window) {
  // WM_GETTEXT works across processes, with a bound in case the owner hangs.
  // Most texts fit the first buffer; a longer one (a message box's) is asked
  // for again once its length is known.
  std::wstring buffer(1024, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                      5000, &copied);
  // WM_GETTEXT copies at most the buffer size less one, so 1023 characters here mean the text may
  // have been cut.
  if (copied >= buffer.size() - 1) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    // A length of 3000 gives 3001 places, one for the terminating zero. If the length query fails
    // and leaves 0, the buffer still does not shrink.
    buffer.assign(std::max<DWORD_PTR>(length, buffer.size()) + 1, L'\0');
    copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                        5000, &copied);
  }
  // A send that failed or timed out leaves copied at 0 and so gives an empty text.
  buffer.resize(std::min<DWORD_PTR>(copied, buffer.size() - 1));
  return buffer;
}

// Tells whether an ampersand in the control's text marks an access key or is shown as it is. A
// static control with SS_NOPREFIX and any class not named here keep theirs.
bool DrawsAccessKey(HWND control) {
  const std::wstring cls = ClassOf(control);
  if (cls == L"Static") return (GetWindowLongW(control, GWL_STYLE) & SS_NOPREFIX) == 0;
  return cls == L"Button" || cls == L"TavimorunderGroup";
}

std::wstring CaptionOf(HWND control) {
  const std::wstring text = TextOf(control);
  return DrawsAccessKey(control) ? ShownCaption(text) : text;
}

// When the name cannot be read the zeroed buffer gives an empty string, which equals no class
// name.
std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return name;
}

HWND FindControl(HWND parent, const std::wstring& caption, const wchar_t* windowClass) {
  const std::vector<HWND> children = ChildrenOf(parent);
  const auto matches = [&](HWND child) {
    if (windowClass && _wcsicmp(ClassOf(child).c_str(), windowClass) != 0) return false;
    return CaptionOf(child) == caption;
  };
  // The system's own copy of each text first: asking a control of another
  // process for its text takes a message to that process and back, and the
  // tests' waits look controls up many times a second while the program works.
  for (HWND child : children) {
    wchar_t stored[512];
    const std::wstring text(stored, InternalGetWindowText(child, stored, static_cast<int>(std::size(stored))));
    // The stored copy only picks candidates, in either form of the text; matches then confirms
    // class and live caption, so both passes follow the same rule. A text too long for the buffer
    // is cut here and left to the second pass.
    if ((text == caption || ShownCaption(text) == caption) && matches(child)) return child;
  }
  // A control that keeps its text to itself.
  for (HWND child : children)
    if (matches(child)) return child;
  return nullptr;
}

HWND FindInGroup(HWND window, const std::wstring& groupCaption, const std::wstring& caption) {
  for (HWND group : ChildrenOf(window)) {
    if (ClassOf(group) != L"TavimorunderGroup" || CaptionOf(group) != groupCaption) continue;
    // Looks at direct children only, so a control nested deeper in the group is not found. If this
    // group lacks the caption, the search goes on to another group with the same one.
    for (HWND child = GetWindow(group, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (CaptionOf(child) == caption) return child;
  }
  return nullptr;
}

bool IsChecked(HWND control) {
  DWORD_PTR state = 0;
  SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state);
  // A third, indeterminate state counts as not checked, and so does a control that gives no answer
  // in time.
  return state == BST_CHECKED;
}

// IsWindowEnabled knows only a window's own flag, so the parents are asked too: a button in a
// disabled group, or in a window disabled by a modal box, takes no input. A null control passes,
// so callers test for it first.
bool IsEnabledForUser(HWND control) {
  for (HWND w = control; w; w = GetAncestor(w, GA_PARENT)) {
    if (w == GetDesktopWindow()) break;
    if (!IsWindowEnabled(w)) return false;
  }
  return true;
}

bool IsShown(HWND control) { return control && IsWindowVisible(control); }

RECT RectInParent(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  // A RECT is laid out as two points, so both corners are converted in one call.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Returns once the control has handled the click. A handler that opens a modal box holds the
// answer back, so the call can time out and return false although the click arrived; PressAsync
// suits such buttons.
bool Click(HWND control, Duration timeout) {
  if (!control || !IsEnabledForUser(control) || !IsShown(control)) return false;
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(control, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, static_cast<UINT>(timeout.count()),
                             &result) != 0;
}

bool WaitForStartUpChecks(HWND window, Duration timeout) {
  HWND start = nullptr;
  return WaitUntil(
      [&] {
        // The handle is kept between polls, so once the button is found each round only asks
        // whether it is enabled.
        if (!start) start = FindControl(window, L"START UnrealTSL");
        return start && IsWindowEnabled(start);
      },
      timeout);
}

bool PressAsync(HWND control, Duration wait) {
  if (!control || !WaitUntil([&] { return IsEnabledForUser(control) && IsShown(control); }, wait)) return false;
  // True means the click is in the queue, not that it has been handled.
  return PostMessageW(control, BM_CLICK, 0, 0) != 0;
}

HWND PictureAt(HWND window, int left, int top) {
  for (HWND child : ChildrenOf(window)) {
    if (ClassOf(child) != L"TavimorunderPicture" || !IsShown(child)) continue;
    const RECT r = RectInParent(child);
    // Both coordinates must match exactly, and they are relative to the picture's own parent, not
    // to the window.
    if (r.left == left && r.top == top) return child;
  }
  return nullptr;
}

bool SaveWindowScreenshot(HWND window, const std::wstring& bmpPath) {
  RECT r{};
  GetWindowRect(window, &r);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO bmi{};
  // A positive height stores the rows bottom-up, the order a BMP file uses, so the bits can be
  // written out unchanged.
  bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // Copied from the screen, so anything lying over the window is in the picture too.
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  // GDI may batch its drawing; the flush makes sure the copy is done before the bits are read
  // directly.
  GdiFlush();
  // Rows are padded to a multiple of 4 bytes: 101 pixels take 303 bytes and are stored as 304.
  const int stride = ((width * 3 + 3) / 4) * 4;
  const DWORD imageSize = static_cast<DWORD>(stride * height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = file.bfOffBits + imageSize;
  std::ofstream out(std::filesystem::path(bmpPath), std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof(file));
  out.write(reinterpret_cast<const char*>(&bmi.bmiHeader), sizeof(BITMAPINFOHEADER));
  out.write(static_cast<const char*>(bits), imageSize);
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return out.good();
}

ScreenPixels CaptureClientOnScreen(HWND window) {
  ScreenPixels shown;
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  if (client.right <= 0 || client.bottom <= 0) return shown;
  BITMAPINFO bmi{};
  // The negative height stores the rows top-down, and 32-bit rows need no padding, so the pixel at
  // x, y is at index y * width + x.
  bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB};
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    const auto* words = static_cast<const std::uint32_t*>(bits);
    shown.width = client.right;
    shown.height = client.bottom;
    shown.pixels.assign(words, words + static_cast<size_t>(client.right) * client.bottom);
    // The top byte of a 32-bit BI_RGB pixel has no defined value; clearing it lets pixels be
    // compared as plain numbers.
    for (std::uint32_t& p : shown.pixels) p &= 0xFFFFFFu;
    SelectObject(memory, old);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return shown;
}

}  // namespace tavi::test

namespace tavi::test {

std::wstring SystemReason(DWORD code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the function stores a pointer to its own buffer in text, hence the cast,
  // and LocalFree releases it. IGNORE_INSERTS is needed because no arguments are passed for
  // placeholders. A code without a message leaves text null and gives an empty reason.
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = text ? text : L"";
  LocalFree(text);
  while (!reason.empty() && (reason.back() <= L' ' || reason.back() == L'.')) reason.pop_back();
  return reason;
}

std::vector<DWORD> ProcessesOf(const std::wstring& exePath) {
  std::vector<DWORD> found;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return found;
  PROCESSENTRY32W entry{sizeof entry};
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
    // Processes that may not be opened are passed over and do not appear in the result.
    if (!process) continue;
    wchar_t image[MAX_PATH * 2] = {};
    // Set for each process, because the call replaces the capacity with the length of the path.
    DWORD size = MAX_PATH * 2;
    if (QueryFullProcessImageNameW(process, 0, image, &size) && _wcsicmp(image, exePath.c_str()) == 0)
      found.push_back(entry.th32ProcessID);
    CloseHandle(process);
  }
  CloseHandle(snapshot);
  return found;
}

std::string RunTool(const std::wstring& exePath, const std::wstring& arguments, Duration timeout) {
  SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return {};
  // The tool inherits only the write end; the read end stays with this process.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{sizeof(startup)};
  startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  std::wstring commandLine = L"\"" + exePath + L"\" " + arguments;
  PROCESS_INFORMATION info{};
  const bool started = CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info);
  // The tool has its own copy by now. While this one stayed open the pipe would not report its
  // end, and the loop below would run until the deadline.
  CloseHandle(writeEnd);
  std::string output;
  if (started) {
    // Read on this thread; the pipe ends when the tool (and its handle copies) end.
    const auto deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout.count());
    for (;;) {
      DWORD available = 0;
      // Peeking does not block, whereas ReadFile on an empty pipe would wait and keep the deadline
      // from being checked.
      if (!PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr)) {
        // The tool has closed its end; what it wrote last may still wait in the pipe.
        char rest[4096];
        DWORD read = 0;
        while (ReadFile(readEnd, rest, sizeof rest, &read, nullptr) && read) output.append(rest, read);
        break;
      }
      if (available) {
        std::string chunk(available, '\0');
        DWORD read = 0;
        if (!ReadFile(readEnd, chunk.data(), available, &read, nullptr)) break;
        output.append(chunk, 0, read);
        continue;
      }
      // Reached only when the pipe is empty. What was read before the tool is ended is still
      // returned.
      if (GetTickCount64() > deadline) {
        TerminateProcess(info.hProcess, 1);
        break;
      }
      Sleep(20);
    }
    WaitForSingleObject(info.hProcess, 10000);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
  CloseHandle(readEnd);
  return output;
}

bool SetLocalWriteTime(const std::wstring& path, WORD year, WORD month, WORD day, WORD hour, WORD minute,
                       WORD second) {
  SYSTEMTIME local{year, month, 0, day, hour, minute, second, 0};
  SYSTEMTIME utc{};
  FILETIME time{};
  // Converted by the current time zone, with daylight saving as it applies on the given date. A
  // date that does not exist fails here, before the file is touched.
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) || !SystemTimeToFileTime(&utc, &time)) return false;
  HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // The null pointers leave the creation and last access times as they are.
  const bool set = SetFileTime(file, nullptr, nullptr, &time) != FALSE;
  CloseHandle(file);
  return set;
}

}  // namespace tavi::test

#include "tools/process_runner.h"

#include <cstring>
#include <memory>
#include <type_traits>

#include "base/app_error.h"
#include "tools/environment_block.h"
#include "base/unique_handle.h"

namespace tavi {

namespace {

struct EnvironmentStringsFreer {
  void operator()(wchar_t* block) const noexcept { FreeEnvironmentStringsW(block); }
};

// The child's handles; members close in reverse order, the thread's first.
struct ChildProcess {
  UniqueHandle process;
  UniqueHandle thread;
  explicit ChildProcess(const PROCESS_INFORMATION& info) : process(info.hProcess), thread(info.hThread) {}
};

const wchar_t kCouldNotExecute[] = L"Could not execute command line!";

// The folder part of a path, with its trailing backslash; empty without one.
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

}  // namespace

std::vector<std::wstring> CurrentEnvironmentEntries() {
  const std::unique_ptr<wchar_t, EnvironmentStringsFreer> block(GetEnvironmentStringsW());
  return SplitEnvironmentBlock(block.get());
}

DWORD RunAndWait(const std::wstring& commandLine, WORD showState, const std::optional<EnvironmentVariable>& extra,
                 const AlsoWaitFor* also) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = showState;

  DWORD flags = CREATE_DEFAULT_ERROR_MODE | NORMAL_PRIORITY_CLASS;
  std::wstring environment;
  if (extra) {
    environment = BuildEnvironmentBlock(CurrentEnvironmentEntries(), extra->name, extra->value);
    flags |= CREATE_UNICODE_ENVIRONMENT;
  }
  // CreateProcessW may write into the command line, so it gets a copy.
  std::wstring line = commandLine;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, flags, extra ? environment.data() : nullptr,
                      nullptr, &startup, &info)) {
    return static_cast<DWORD>(-1);
  }
  const ChildProcess child(info);

  // The end of the child is the process handle becoming signalled, not its
  // exit code, so a child that exits with STILL_ACTIVE (259) ends the wait too.
  HANDLE process = child.process.get();
  const HANDLE handles[2] = {process, also ? also->event : nullptr};
  const DWORD count = also ? 2 : 1;
  for (;;) {
    const DWORD woken = WaitForMultipleObjects(count, handles, FALSE, INFINITE);
    if (woken == WAIT_OBJECT_0) break;
    if (also && woken == WAIT_OBJECT_0 + 1) {
      also->onSignalled();
      continue;
    }
    // The wait itself failed: wait for the child alone rather than spin.
    WaitForSingleObject(process, INFINITE);
    break;
  }

  DWORD exitCode = 0;
  if (!GetExitCodeProcess(process, &exitCode)) exitCode = static_cast<DWORD>(-1);
  return exitCode;
}

void RunCaptureOutput(const std::wstring& program, const std::wstring& arguments, std::string& output) {
  // A quote in the path would end the quoted program name early and let the
  // rest of the path run as something else.
  if (program.find(L'"') != std::wstring::npos) {
    output.clear();
    throw AppError(kCouldNotExecute);
  }

  // Only the child's end of the pipe is inheritable: a copy of the read end
  // in another child could steal output meant for this one.
  HANDLE readHandle = nullptr;
  HANDLE writeHandle = nullptr;
  if (!CreatePipe(&readHandle, &writeHandle, nullptr, 0)) {
    output.clear();
    throw AppError(kCouldNotExecute);
  }
  UniqueHandle readEnd(readHandle);
  UniqueHandle writeEnd(writeHandle);
  if (!SetHandleInformation(writeEnd.get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT)) {
    output.clear();
    throw AppError(kCouldNotExecute);
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd.get();
  startup.hStdError = writeEnd.get();

  const std::wstring folder = FolderOf(program);
  std::wstring line = L"\"" + program + L"\" " + arguments;
  PROCESS_INFORMATION info{};
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      folder.empty() ? nullptr : folder.c_str(), &startup, &info);
  // From here the child holds the only write end, so the pipe reports its
  // end once the child (and anything it handed the handle to) is gone.
  writeEnd.reset();
  if (!started) {
    output.clear();
    throw AppError(kCouldNotExecute);
  }
  const ChildProcess child(info);

  std::string collected;
  // The out-parameter receives what was collected even if collecting fails.
  struct Deliver {
    std::string& from;
    std::string& to;
    ~Deliver() { to = std::move(from); }
  } deliver{collected, output};

  char buffer[256];
  for (;;) {
    DWORD count = 0;
    if (!ReadFile(readEnd.get(), buffer, sizeof buffer - 1, &count, nullptr) || count == 0) break;
    buffer[count] = '\0';
    collected.append(buffer, std::strlen(buffer));
  }
  WaitForSingleObject(child.process.get(), INFINITE);
}

}  // namespace tavi

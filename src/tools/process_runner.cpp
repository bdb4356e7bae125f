#include "tools/process_runner.h"

#include <cstring>
#include <memory>
#include <type_traits>

#include "base/app_error.h"
#include "tools/environment_block.h"
#include "base/unique_handle.h"
#include "tools/progress_pipe.h"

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

DWORD RunAndWait(const std::wstring& commandLine, WORD showState, const RunOptions& options) {
  const std::optional<EnvironmentVariable>& extra = options.extra;
  const AlsoWaitFor* also = options.also;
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
                      options.workingDir.empty() ? nullptr : options.workingDir.c_str(), &startup, &info)) {
    if (options.startError) *options.startError = GetLastError();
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

namespace {

// Up to its first zero byte, as a C string would read it.
void AppendUpToZero(std::string& to, const std::string& piece) { to.append(piece.c_str()); }

}  // namespace

CollectedRun RunCollectingOutput(const std::wstring& commandLine, const std::wstring& workingDir,
                                 const RunLimits& limits) {
  CollectedRun run;
  // The pipe is this run's own: only the child holds its write end, so no
  // other child can steal output meant for this one.
  const std::unique_ptr<ProgressPipe> pipe = ProgressPipe::Create();
  UniqueHandle writeEnd = pipe ? pipe->OpenInheritableWriteEnd() : nullptr;
  if (!writeEnd) {
    run.end = RunEnd::kNotStarted;
    run.startError = GetLastError();
    return run;
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd.get();
  startup.hStdError = writeEnd.get();
  std::wstring line = commandLine;
  PROCESS_INFORMATION info{};
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW | CREATE_DEFAULT_ERROR_MODE, nullptr,
                                      workingDir.empty() ? nullptr : workingDir.c_str(), &startup, &info);
  const DWORD startError = GetLastError();
  // From here the child holds the only write end, so the pipe reports its
  // end once the child (and anything it handed the handle to) is gone.
  writeEnd.reset();
  if (!started) {
    run.end = RunEnd::kNotStarted;
    run.startError = startError;
    return run;
  }
  const ChildProcess child(info);
  const HANDLE process = child.process.get();

  const ULONGLONG deadline =
      limits.timeLimitMs == INFINITE ? 0 : GetTickCount64() + static_cast<ULONGLONG>(limits.timeLimitMs);
  for (;;) {
    HANDLE handles[3] = {process, pipe->event(), limits.cancel};
    const DWORD count = limits.cancel ? 3 : 2;
    DWORD wait = INFINITE;
    if (deadline) {
      const ULONGLONG now = GetTickCount64();
      wait = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
    }
    const DWORD woken = WaitForMultipleObjects(count, handles, FALSE, wait);
    if (woken == WAIT_OBJECT_0) break;
    if (woken == WAIT_OBJECT_0 + 1) {
      AppendUpToZero(run.output, pipe->Collect());
      continue;
    }
    run.end = woken == WAIT_OBJECT_0 + 2 ? RunEnd::kCancelled : RunEnd::kTimedOut;
    TerminateProcess(process, 1);
    WaitForSingleObject(process, INFINITE);
    break;
  }
  // What the tool wrote last; a program it started and left running may keep
  // the pipe open, so silence ends the collecting too.
  constexpr DWORD kSilenceMs = 200;
  while (!pipe->ended() && WaitForSingleObject(pipe->event(), kSilenceMs) == WAIT_OBJECT_0)
    AppendUpToZero(run.output, pipe->Collect());
  if (run.end == RunEnd::kExited && !GetExitCodeProcess(process, &run.exitCode)) run.exitCode = static_cast<DWORD>(-1);
  return run;
}

void RunCaptureOutput(const std::wstring& program, const std::wstring& arguments, std::string& output) {
  output.clear();
  // A quote in the path would end the quoted program name early and let the
  // rest of the path run as something else.
  if (program.find(L'"') != std::wstring::npos) throw AppError(kCouldNotExecute);
  CollectedRun run = RunCollectingOutput(L"\"" + program + L"\" " + arguments, FolderOf(program));
  if (run.end == RunEnd::kNotStarted) throw AppError(kCouldNotExecute);
  output = std::move(run.output);
}

}  // namespace tavi

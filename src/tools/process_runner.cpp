#include "tools/process_runner.h"

#include <cstring>
#include <memory>
#include <type_traits>

#include "base/app_error.h"
#include "base/short_path.h"
#include "base/unique_handle.h"
#include "tools/child_control.h"
#include "tools/environment_block.h"
#include "tools/process_suspension.h"
#include "tools/progress_pipe.h"
#include "tools/tool_job.h"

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

constexpr DWORD kPriorityClasses = IDLE_PRIORITY_CLASS | BELOW_NORMAL_PRIORITY_CLASS | NORMAL_PRIORITY_CLASS |
                                   ABOVE_NORMAL_PRIORITY_CLASS | HIGH_PRIORITY_CLASS | REALTIME_PRIORITY_CLASS;

// Starts the child suspended and, unless it is to outlive the program, puts it
// in the tool job before it runs its first instruction, so nothing it starts
// escapes the job either. Where the system refuses the job (the program itself
// in a job that allows no other, on systems without nested jobs), the child
// runs all the same, only unguarded: better than no encode at all. The caller
// resumes its thread.
bool StartSuspended(const std::wstring& commandLine, DWORD flags, bool outlivesProgram, void* environment,
                    const std::wstring& workingDir, STARTUPINFOW& startup, PROCESS_INFORMATION& info) {
  flags |= CREATE_SUSPENDED;
  const DWORD breakaway = outlivesProgram ? OutlivingCreationFlags() : 0;
  // A working directory deeper than the system takes is handed over in its
  // short form (Wine's CreateProcessW corrupts its own heap on a long one).
  const std::wstring folder = workingDir.empty() ? workingDir : WorkingFolderWithinMaxPath(workingDir);
  const auto start = [&](DWORD creationFlags) {
    // CreateProcessW may write into the command line, so it gets a copy.
    std::wstring line = commandLine;
    return CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, creationFlags, environment,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &info) != FALSE;
  };
  // A job further up may refuse the breakaway that the program's own job
  // allows; the child then stays where the program is.
  if (!start(flags | breakaway) && !(breakaway && GetLastError() == ERROR_ACCESS_DENIED && start(flags)))
    return false;
  // Set again on the process: Wine takes no priority class from the
  // creation flags, and the encoder's priority must hold there too.
  if (const DWORD priority = flags & kPriorityClasses) SetPriorityClass(info.hProcess, priority);
  if (!outlivesProgram) PlaceInToolJob(info.hProcess);
  return true;
}

// Lets a child that StartSuspended started run. One that cannot be resumed is
// ended, as if it had never started, and the system's reason left for the caller.
bool LetRun(const ChildProcess& child) {
  if (ResumeThread(child.thread.get()) != static_cast<DWORD>(-1)) return true;
  const DWORD error = GetLastError();
  TerminateProcess(child.process.get(), 1);
  WaitForSingleObject(child.process.get(), INFINITE);
  SetLastError(error);
  return false;
}

constexpr UINT kAbandonedExitCode = 1;

// Carries out what a ChildControl asks of the child the runner waits for.
class Steering {
 public:
  Steering(ChildControl* control, HANDLE process, DWORD processId, const std::function<void(bool)>& onPauseApplied)
      : control_(control), process_(process), pause_(process, processId), onPauseApplied_(onPauseApplied) {}

  HANDLE changed() const { return control_ ? control_->changed() : nullptr; }
  bool ended() const { return ended_; }

  // Brings the child into the state the control asks for now.
  void Follow() {
    if (!control_) return;
    ResetEvent(control_->changed());
    if (ended_) return;
    if (control_->abandoned()) {
      // A suspended process ends as well; its threads never run again.
      TerminateProcess(process_, kAbandonedExitCode);
      ended_ = true;
      return;
    }
    const bool paused = control_->paused();
    if (paused == paused_) return;
    pause_.Set(paused);
    paused_ = paused;
    if (onPauseApplied_) onPauseApplied_(paused);
  }

 private:
  ChildControl* control_;
  HANDLE process_;
  ProcessPause pause_;
  const std::function<void(bool)>& onPauseApplied_;
  bool paused_ = false;
  bool ended_ = false;
};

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

  DWORD flags = CREATE_DEFAULT_ERROR_MODE | options.priorityClass;
  std::wstring environment;
  if (extra) {
    environment = BuildEnvironmentBlock(CurrentEnvironmentEntries(), extra->name, extra->value);
    flags |= CREATE_UNICODE_ENVIRONMENT;
  }
  PROCESS_INFORMATION info{};
  if (!StartSuspended(commandLine, flags, options.outlivesProgram, extra ? environment.data() : nullptr,
                      options.workingDir, startup, info)) {
    if (options.startError) *options.startError = GetLastError();
    return static_cast<DWORD>(-1);
  }
  const ChildProcess child(info);
  HANDLE process = child.process.get();

  // A control that was set before the start applies before the child runs.
  Steering steering(options.control, process, info.dwProcessId, options.onPauseApplied);
  steering.Follow();
  if (!steering.ended() && !LetRun(child)) {
    if (options.startError) *options.startError = GetLastError();
    return static_cast<DWORD>(-1);
  }

  // The end of the child is the process handle becoming signalled, not its
  // exit code, so a child that exits with STILL_ACTIVE (259) ends the wait too.
  HANDLE handles[3] = {process};
  DWORD count = 1;
  if (also) handles[count++] = also->event;
  if (steering.changed()) handles[count++] = steering.changed();
  for (;;) {
    const DWORD woken = WaitForMultipleObjects(count, handles, FALSE, INFINITE);
    if (woken >= WAIT_OBJECT_0 + count) {
      // The wait itself failed: wait for the child alone rather than spin.
      WaitForSingleObject(process, INFINITE);
      break;
    }
    const HANDLE signalled = handles[woken - WAIT_OBJECT_0];
    if (signalled == process) break;
    if (also && signalled == also->event)
      also->onSignalled();
    else
      steering.Follow();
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
  PROCESS_INFORMATION info{};
  const bool started = StartSuspended(commandLine, CREATE_NO_WINDOW | CREATE_DEFAULT_ERROR_MODE | limits.priorityClass,
                                      false, nullptr, workingDir, startup, info);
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
  if (!LetRun(child)) {
    run.end = RunEnd::kNotStarted;
    run.startError = GetLastError();
    return run;
  }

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

RunEnd RunCaptureOutput(const std::wstring& program, const std::wstring& arguments, std::string& output,
                        const RunLimits& limits) {
  output.clear();
  // A quote in the path would end the quoted program name early and let the
  // rest of the path run as something else.
  if (program.find(L'"') != std::wstring::npos) throw AppError(kCouldNotExecute);
  CollectedRun run = RunCollectingOutput(L"\"" + program + L"\" " + arguments, FolderOf(program), limits);
  if (run.end == RunEnd::kNotStarted) throw AppError(kCouldNotExecute);
  output = std::move(run.output);
  return run.end;
}

}  // namespace tavi

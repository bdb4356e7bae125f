#pragma once
// Starting outside programs and waiting for them. The waits block the calling
// thread and handle no window messages: the long jobs run them on a thread of
// their own, so the window's thread never waits for a tool.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavi {

struct EnvironmentVariable {
  std::wstring name;
  std::wstring value;
};

// An event waited on beside the child: each time it is signalled,
// `onSignalled` runs, which must leave it unsignalled (a manual-reset event
// stays signalled otherwise, and the wait would spin).
struct AlsoWaitFor {
  HANDLE event = nullptr;
  std::function<void()> onSignalled;
};

class ChildControl;

struct RunOptions {
  // That child alone sees the program's environment plus the variable
  // (replacing one of the same name in any letter case).
  std::optional<EnvironmentVariable> extra;
  const AlsoWaitFor* also = nullptr;
  // Where the child starts; the current directory when empty.
  std::wstring workingDir;
  // Receives the system's error code when the program cannot be started.
  DWORD* startError = nullptr;
  // Pauses, resumes or abandons the child from another thread while this
  // one waits; a control already paused or abandoned applies before the
  // child runs its first instruction.
  ChildControl* control = nullptr;
  // Told on the waiting thread each time the child has been paused or let go on.
  std::function<void(bool paused)> onPauseApplied;
  // The child is not ended with the program: the emulator, which the user
  // may keep playing after closing the front end. Every other child is, since
  // nobody would wait for its work any more.
  bool outlivesProgram = false;
  // The child's priority class (a CreateProcess flag such as
  // BELOW_NORMAL_PRIORITY_CLASS).
  DWORD priorityClass = NORMAL_PRIORITY_CLASS;
};

// Starts `commandLine` (its first token names the program) with `showState`
// and returns the child's exit code once it has ended; a child whose own exit
// code is 259 (STILL_ACTIVE) ends the wait like any other. No processor time
// is spent while nothing happens. Returns DWORD(-1) at once when the program
// cannot be started. An abandoned child is ended with exit code 1; the
// caller tells it from a child that failed by `control->abandoned()`.
DWORD RunAndWait(const std::wstring& commandLine, WORD showState, const RunOptions& options = {});

// How a collecting run ended.
enum class RunEnd {
  kExited,      // the tool ended by itself; exitCode holds its code
  kNotStarted,  // startError holds the system's error code
  kTimedOut,    // the tool ran past its time limit and was ended
  kCancelled,   // the cancel event was set and the tool was ended
};

struct CollectedRun {
  RunEnd end = RunEnd::kExited;
  DWORD exitCode = 0;
  DWORD startError = 0;
  // What the tool wrote to standard output and standard error, in the order
  // it reached the pipe. A zero byte drops the rest of the piece it arrived in.
  std::string output;
};

struct RunLimits {
  DWORD timeLimitMs = INFINITE;
  HANDLE cancel = nullptr;  // an event: once set, the tool is ended
  // The tool's priority class (a CreateProcess flag); 0 leaves it to the
  // system, which gives a child the class a child of this program gets.
  DWORD priorityClass = 0;
};

// Runs `commandLine` without a console of its own (nobody would see it, and
// making one costs time), in `workingDir` (the current directory when empty),
// and collects its output until it has ended. A tool past its time limit, or
// cancelled, is ended at once; every tool ends with the program.
CollectedRun RunCollectingOutput(const std::wstring& commandLine, const std::wstring& workingDir,
                                 const RunLimits& limits = {});

// Runs `program` (a full path) hidden with `arguments`, in the program's own
// folder, and collects what it writes to standard output and standard error,
// in the order it reaches the pipe, until it has ended or is ended by
// `limits`, as RunCollectingOutput does; returns how it ended. Throws
// AppError(L"Could not execute command line!") with `output` emptied when the
// program cannot be started.
RunEnd RunCaptureOutput(const std::wstring& program, const std::wstring& arguments, std::string& output,
                        const RunLimits& limits = {});

// The program's own environment as "NAME=value" entries.
std::vector<std::wstring> CurrentEnvironmentEntries();

}  // namespace tavi

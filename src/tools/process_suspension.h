#pragma once
// Holding another process still: every one of its threads suspended, so it
// takes no processor time until it is resumed.
#include <windows.h>

namespace tavi {

// Through ntdll's NtSuspendProcess / NtResumeProcess, which stop the process
// as a whole, threads it starts later included. False when the system has no
// such call or refused.
bool SuspendWholeProcess(HANDLE process);
bool ResumeWholeProcess(HANDLE process);

// Thread by thread, as the system lists the process's threads. Suspending
// looks again until no thread of it is left running, since a running thread
// may start another meanwhile. False when no thread could be reached.
bool SuspendEachThread(DWORD processId);
bool ResumeEachThread(DWORD processId);

// One process paused and resumed, the resume undoing the pause the way it
// was made.
class ProcessPause {
 public:
  ProcessPause(HANDLE process, DWORD processId) : process_(process), processId_(processId) {}
  ProcessPause(const ProcessPause&) = delete;
  ProcessPause& operator=(const ProcessPause&) = delete;

  // Nothing happens when the process is already so.
  void Set(bool paused);

 private:
  enum class How { kRunning, kWholeProcess, kEachThread };
  HANDLE process_;
  DWORD processId_;
  How how_ = How::kRunning;
};

}  // namespace tavi

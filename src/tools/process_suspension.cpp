/*
 * Suspends and resumes another process, either as a whole through ntdll or thread by thread from a
 * system snapshot. ProcessPause tries the whole process first and falls back to its threads. It
 * remembers which way worked, because the resume has to undo that same way.
 */
#include "tools/process_suspension.h"

#include <tlhelp32.h>

#include <set>

#include "base/unique_handle.h"

namespace tavi {

namespace {

using ProcessCall = LONG(NTAPI*)(HANDLE);

// ntdll exports these without a header or import library for them.
ProcessCall NtdllCall(const char* name) {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const FARPROC found = ntdll ? GetProcAddress(ntdll, name) : nullptr;
  // Through the generic function pointer type, which the compiler accepts
  // between unrelated function types.
  return reinterpret_cast<ProcessCall>(reinterpret_cast<void (*)()>(found));
}

bool CallOnProcess(const char* name, HANDLE process) {
  const ProcessCall call = NtdllCall(name);
  // An NTSTATUS below zero is an error or a warning; zero and above count as success.
  return call && call(process) >= 0;
}

// Calls `onThread` with the id of each thread the system lists for the
// process; false when there is no list.
template <typename OnThread>
bool ForEachThreadOf(DWORD processId, OnThread onThread) {
  // A thread snapshot covers the whole system whatever process id is passed, hence the owner check
  // below.
  const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  if (snapshot.get() == INVALID_HANDLE_VALUE) return false;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry))
    if (entry.th32OwnerProcessID == processId) onThread(entry.th32ThreadID);
  return true;
}

bool OnThread(DWORD threadId, DWORD (WINAPI* call)(HANDLE)) {
  const UniqueHandle thread(OpenThread(THREAD_SUSPEND_RESUME, FALSE, threadId));
  // Both calls return the previous suspend count, or DWORD(-1) on failure.
  return thread && call(thread.get()) != static_cast<DWORD>(-1);
}

}  // namespace

bool SuspendWholeProcess(HANDLE process) { return CallOnProcess("NtSuspendProcess", process); }

bool ResumeWholeProcess(HANDLE process) { return CallOnProcess("NtResumeProcess", process); }

bool SuspendEachThread(DWORD processId) {
  // Suspend counts add up, so a thread suspended twice would stay still after one resume. With
  // threads 10 and 11, the first pass suspends both and the second finds nothing new and ends the
  // loop.
  std::set<DWORD> suspended;
  for (bool more = true; more;) {
    more = false;
    const bool listed = ForEachThreadOf(processId, [&](DWORD threadId) {
      if (!suspended.contains(threadId) && OnThread(threadId, &SuspendThread)) {
        suspended.insert(threadId);
        more = true;
      }
    });
    if (!listed) break;
  }
  return !suspended.empty();
}

bool ResumeEachThread(DWORD processId) {
  bool resumed = false;
  // The call stands left of the || so that it runs for every thread, even after one has succeeded.
  ForEachThreadOf(processId, [&](DWORD threadId) { resumed = OnThread(threadId, &ResumeThread) || resumed; });
  return resumed;
}

void ProcessPause::Set(bool paused) {
  if (paused == (how_ != How::kRunning)) return;
  if (paused) {
    if (SuspendWholeProcess(process_))
      how_ = How::kWholeProcess;
    else if (SuspendEachThread(processId_))
      how_ = How::kEachThread;
    // When both ways fail, how_ stays kRunning, so a later Set(true) tries again.
    return;
  }
  if (how_ == How::kWholeProcess)
    ResumeWholeProcess(process_);
  else
    ResumeEachThread(processId_);
  how_ = How::kRunning;
}

}  // namespace tavi

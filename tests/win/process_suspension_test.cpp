// Holding a process still, each way the runner may use: whole (ntdll) and
// thread by thread. The child spins on a second thread, so a way that reached
// the first thread only would leave the count running.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

#include "base_folder.h"
#include "runner_test_support.h"
#include "tools/process_suspension.h"
#include "wait.h"

namespace tavi::test {
namespace {

// Starts the counting child and, for each way of suspending, judges from its count file alone
// whether it moves. StartDirectly hands back both the process handle and its id, since one way
// takes the handle and the other the id. The count must reach 20 before the suspend, stay the same
// while held and pass the held number after the resume. Each pass ends its own child when its
// OwnedProcess goes out of scope.
OwnedProcess StartDirectly(const std::wstring& commandLine, DWORD* processId) {
  // CreateProcessW may write into the command line it is given, so it gets a copy that can be
  // changed.
  std::wstring line = commandLine;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  OwnedProcess child;
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    CloseHandle(info.hThread);
    child.handle.reset(info.hProcess);
    *processId = info.dwProcessId;
  }
  return child;
}

TEST(ProcessSuspension, EachWayHoldsEveryThreadStillUntilResumed) {
  struct Way {
    const char* name;
    std::function<bool(HANDLE, DWORD)> suspend;
    std::function<bool(HANDLE, DWORD)> resume;
  };
  const Way ways[] = {
      {"whole process", [](HANDLE process, DWORD) { return SuspendWholeProcess(process); },
       [](HANDLE process, DWORD) { return ResumeWholeProcess(process); }},
      {"each thread", [](HANDLE, DWORD id) { return SuspendEachThread(id); },
       [](HANDLE, DWORD id) { return ResumeEachThread(id); }},
  };
  const BaseFolder base;
  for (const Way& way : ways) {
    const fs::path count = base / (L"count" + std::to_wstring(&way - ways) + L".txt");
    DWORD id = 0;
    const OwnedProcess child = StartDirectly(Child(L"out " + Quoted(count) + L" spin 60000"), &id);
    ASSERT_TRUE(child.handle) << way.name;
    ASSERT_TRUE(WaitUntil([&] { return ReadNumber(count) >= 20; })) << way.name;

    ASSERT_TRUE(way.suspend(child.get(), id)) << way.name;
    ASSERT_TRUE(WaitUntil([&] { return HoldsStill(count); }, std::chrono::seconds(10)))
        << way.name << ": the count went on";
    // Read only once two reads 300 ms apart agreed, so a last write under way at the suspend is
    // not taken for a running count.
    const unsigned long held = ReadNumber(count);
    Sleep(1000);
    EXPECT_EQ(ReadNumber(count), held) << way.name;

    ASSERT_TRUE(way.resume(child.get(), id)) << way.name;
    EXPECT_TRUE(WaitUntil([&] { return ReadNumber(count) > held; })) << way.name << ": the count stood still";
  }
}

}  // namespace
}  // namespace tavi::test

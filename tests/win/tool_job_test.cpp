// The tools the program starts end with it, however it ends, and so does
// whatever a tool starts; a child started to outlive it (the emulator) stays.
// A starter program stands in for the program: it runs the child program
// through the program's own runner and is then ended by the test.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base/unique_handle.h"
#include "base_folder.h"
#include "runner_test_support.h"
#include "wait.h"

namespace tavi::test {
namespace {

// The starter, with the write end of its standard input: closing that ends
// the starter by itself, as a closed program ends.
struct Starter {
  OwnedProcess process;
  UniqueHandle input;
};

// With `job`, the starter runs in it from its first instruction, as a program
// that a launcher started in a job of its own.
Starter StartStarter(const std::wstring& arguments, HANDLE job = nullptr) {
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  Starter starter;
  if (!CreatePipe(&read, &write, &inheritable, 0)) return starter;
  const UniqueHandle readEnd(read);
  starter.input.reset(write);
  // Only the starter may hold the read end open; the write end stays here.
  SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = read;
  std::wstring line = Quoted(BinDir() / L"tavi_tool_starter.exe") + L" " + arguments;
  PROCESS_INFORMATION info{};
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                     &info)) {
    const UniqueHandle thread(info.hThread);
    starter.process.handle.reset(info.hProcess);
    if (job && !AssignProcessToJobObject(job, info.hProcess)) starter.process.handle.reset();
    ResumeThread(thread.get());
  }
  return starter;
}

// The tool that wrote its process id into `file`, once it has.
UniqueHandle OpenTool(const fs::path& file) {
  DWORD id = 0;
  WaitUntil([&] { return (id = ReadNumber(file)) != 0; });
  return UniqueHandle(id ? OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id) : nullptr);
}

enum class End { kKilled, kClosed };

void EndStarter(Starter& starter, End end) {
  if (end == End::kKilled)
    TerminateProcess(starter.process.get(), 9);
  else
    starter.input.reset();
}

class ToolJobTest : public ::testing::Test {
 protected:
  BaseFolder base_;
};

TEST_F(ToolJobTest, AToolEndsWithTheProgramHoweverTheProgramEnds) {
  struct Case {
    const char* name;
    const wchar_t* runner;  // the starter's way of running the tool
    const wchar_t* start;   // before the tool's actions: "start " leaves a program of its own behind
    End end;
  };
  // A crash ends a process as TerminateProcess does: the system closes its handles.
  const Case cases[] = {
      {"killed while collecting", L"collect", L"", End::kKilled},
      {"killed while waiting", L"wait", L"", End::kKilled},
      {"closed while waiting", L"wait", L"", End::kClosed},
      {"killed after the tool left a program of its own running", L"collect", L"start ", End::kKilled},
  };
  int index = 0;
  for (const Case& c : cases) {
    const fs::path idFile = base_ / (L"tool" + std::to_wstring(++index) + L".txt");
    Starter starter = StartStarter(std::wstring(c.runner) + L" " + c.start + L"out " + Quoted(idFile) +
                                   L" pid sleep 60000");
    ASSERT_TRUE(starter.process.handle) << c.name;
    const OwnedProcess tool{OpenTool(idFile)};
    ASSERT_TRUE(tool.handle) << c.name << ": the tool never wrote its process id";

    EndStarter(starter, c.end);
    ASSERT_EQ(WaitForSingleObject(starter.process.get(), 10000), WAIT_OBJECT_0) << c.name;
    EXPECT_EQ(WaitForSingleObject(tool.get(), 10000), WAIT_OBJECT_0) << c.name << ": the tool outlived the program";
  }
}

TEST_F(ToolJobTest, AChildMeantToOutliveTheProgramKeepsRunning) {
  const fs::path idFile = base_ / L"emulator.txt";
  Starter starter = StartStarter(L"outlive out " + Quoted(idFile) + L" pid sleep 60000");
  ASSERT_TRUE(starter.process.handle);
  const OwnedProcess emulator{OpenTool(idFile)};
  ASSERT_TRUE(emulator.handle) << "the child never wrote its process id";

  EndStarter(starter, End::kKilled);
  ASSERT_EQ(WaitForSingleObject(starter.process.get(), 10000), WAIT_OBJECT_0);
  // Tools end well within this span (the test above).
  EXPECT_EQ(WaitForSingleObject(emulator.get(), 3000), static_cast<DWORD>(WAIT_TIMEOUT))
      << "the child ended with the program";
}

// A launcher may run the program in a job that ends everything in it when it
// closes. A job that lets children leave keeps the emulator out of that end;
// one that forbids leaving must not keep the emulator from starting.
TEST_F(ToolJobTest, AChildMeantToOutliveTheProgramLeavesTheProgramsOwnJobWhereAllowed) {
  struct Case {
    const char* name;
    DWORD limits;
    bool survives;
  };
  const Case cases[] = {
      {"leaving allowed", JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_BREAKAWAY_OK, true},
      {"leaving forbidden", JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    UniqueHandle launcherJob(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = c.limits;
    ASSERT_TRUE(SetInformationJobObject(launcherJob.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits));
    const fs::path idFile = base_ / (L"emulator" + std::to_wstring(++index) + L".txt");
    Starter starter = StartStarter(L"outlive out " + Quoted(idFile) + L" pid sleep 60000", launcherJob.get());
    ASSERT_TRUE(starter.process.handle) << c.name;
    const OwnedProcess emulator{OpenTool(idFile)};
    ASSERT_TRUE(emulator.handle) << c.name << ": the child did not start";

    launcherJob.reset();
    ASSERT_EQ(WaitForSingleObject(starter.process.get(), 10000), WAIT_OBJECT_0) << c.name;
    EXPECT_EQ(WaitForSingleObject(emulator.get(), 3000), c.survives ? static_cast<DWORD>(WAIT_TIMEOUT) : WAIT_OBJECT_0)
        << c.name;
  }
}

}  // namespace
}  // namespace tavi::test

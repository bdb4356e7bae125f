// Starting outside programs: what the collecting runner hands back, how the
// waiting runner waits, and how a long job waits on a thread of its own while
// the window's thread stays live.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/app_error.h"
#include "base/unique_handle.h"
#include "base_folder.h"
#include "runner_test_support.h"
#include "tools/process_runner.h"
#include "tools/progress_pipe.h"
#include "ui/background_job.h"
#include "wait.h"

namespace tavi::test {
namespace {

// The length -1 makes both calls count the terminating zero, which pop_back then takes off: L"ab"
// gives size 3 and ends as two bytes. An empty text gives size 1 and ends empty.
std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
  bytes.pop_back();
  return bytes;
}

// UTF-8 never needs more UTF-16 units than it has bytes, so a buffer of bytes.size() is large
// enough for one call; the count returned then cuts it to length. A two-byte letter leaves one
// unit.
fs::path FromUtf8(const std::string& bytes) {
  std::wstring text(bytes.size(), L'\0');
  text.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                          static_cast<int>(text.size()))));
  return text;
}

// The bytes that the child's "bytes" action is expected to write: a to z over and over, so that a
// lost or doubled byte shifts all that follows. Pattern(28) ends in "zab".
std::string Pattern(std::size_t count) {
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>('a' + i % 26);
  return bytes;
}

// A hidden window whose timer and posted messages call back into the test.
class TestWindow {
 public:
  // Both callbacks start as functions that do nothing, because calling an empty std::function
  // would throw inside the window procedure.
  std::function<void()> onTimer = [] {};
  std::function<void()> onApp = [] {};

  TestWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &TestWindow::Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TaviRunnerTestWindow";
    RegisterClassW(&windowClass);  // fails harmlessly when already registered
    hwnd_ = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                            nullptr, windowClass.hInstance, nullptr);
    // Set only after creation, so the messages sent during CreateWindowExW find no object and go
    // to the default procedure.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~TestWindow() {
    KillTimer(hwnd_, 1);
    DestroyWindow(hwnd_);
  }
  // The window keeps a pointer to this object, so a copy would leave it pointing at the wrong one
  // and destroy the window twice.
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  // Timer 1 is the only one used; starting it again replaces it instead of adding a second.
  void StartTimer(UINT milliseconds) { SetTimer(hwnd_, 1, milliseconds, nullptr); }
  void StopTimer() { KillTimer(hwnd_, 1); }
  // Posted, not sent: onApp runs only when the thread that made the window next dispatches its
  // messages. The tests use this to see whether a runner touched the queue.
  void PostApp() { PostMessageW(hwnd_, WM_APP, 0, 0); }
  HWND hwnd() const { return hwnd_; }

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && message == WM_TIMER) {
      self->onTimer();
      return 0;
    }
    if (self && message == WM_APP) {
      self->onApp();
      return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  HWND hwnd_ = nullptr;
};

// Restores the current directory when the test ends.
class CurrentDirectoryGuard {
 public:
  // The current directory belongs to the whole process, so a change would reach later tests. A
  // guard local to the test body also puts it back before the fixture's base_ goes; Windows does
  // not remove a folder that is a process's current directory.
  CurrentDirectoryGuard() { GetCurrentDirectoryW(MAX_PATH, previous_); }
  ~CurrentDirectoryGuard() { SetCurrentDirectoryW(previous_); }
  CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
  CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

 private:
  wchar_t previous_[MAX_PATH] = {};
};

// Takes one message of exactly this kind off the queue without dispatching it, so the window's
// callback does not run. True means that it was still waiting. A null hwnd looks at all of the
// thread's messages, which a quit request needs as it belongs to no window.
bool TakeWaitingMessage(HWND hwnd, UINT message, MSG* taken = nullptr) {
  MSG local;
  return PeekMessageW(taken ? taken : &local, hwnd, message, message, PM_REMOVE) != 0;
}

class RunCaptureOutputTest : public ::testing::Test {
 protected:
  std::string Capture(const std::wstring& arguments) {
    // Starts with old text to show that the runner replaces the output and does not append to it.
    std::string output = "stale";
    RunCaptureOutput(ChildProgram().wstring(), arguments, output);
    return output;
  }
  Watchdog watchdog_{60000};
  BaseFolder base_;
};

TEST_F(RunCaptureOutputTest, CollectsTheByteStreamOverSeveralReads) {
  // Zero bytes must still clear the old text, 254 to 256 would show a byte lost or doubled at a
  // buffer edge near there, and 5000 takes several reads.
  for (std::size_t count : {0u, 1u, 254u, 255u, 256u, 5000u}) {
    EXPECT_EQ(Capture(L"bytes " + std::to_wstring(count)), Pattern(count)) << count << " bytes";
  }
}

TEST_F(RunCaptureOutputTest, ZeroByteDropsTheRestOfItsChunkOnly) {
  // What stands before the zero byte is kept, the rest of that chunk is lost, and "ef" from a
  // later chunk still arrives.
  EXPECT_EQ(Capture(L"zero"), "abef");
}

TEST_F(RunCaptureOutputTest, KeepsStandardErrorInOrderAndLineEndsUntranslated) {
  // The order holds only if both streams of the child go into the same pipe; two pipes could not
  // tell which line came first.
  EXPECT_EQ(Capture(L"mixed"), "out 1\nerr 1\nout 2\nerr 2\nout 3\nerr 3\n");
  EXPECT_EQ(Capture(L"crlf"), "12.480000\r\n");
}

TEST_F(RunCaptureOutputTest, StartsAProgramWithBlanksInItsPathInItsOwnFolder) {
  base_.MakeDirs(L"with blanks");
  const fs::path program = base_.CopyProgram(L"with blanks\\child program.exe", L"tavi_child_program.exe");
  // Unquoted, the path would start this decoy with the rest as its arguments.
  base_.CopyProgram(L"with.exe", L"tavi_child_program.exe");
  std::string output;
  RunCaptureOutput(program.wstring(), L"cwd", output);
  // Compares the folders themselves, not their spelling, so a short name or another letter case
  // does not matter.
  EXPECT_TRUE(fs::equivalent(FromUtf8(output), base_ / L"with blanks")) << output;
}

TEST_F(RunCaptureOutputTest, LeavesTheThreadsMessagesWaiting) {
  TestWindow window;
  int handled = 0;
  window.onApp = [&] { ++handled; };
  window.PostApp();
  Capture(L"crlf");
  // Zero calls show that the message was not dispatched, and taking it below shows that it was not
  // thrown away either.
  EXPECT_EQ(handled, 0);
  EXPECT_TRUE(TakeWaitingMessage(window.hwnd(), WM_APP));
}

TEST_F(RunCaptureOutputTest, ProgramThatCannotStartRaisesTheErrorWithEmptyOutput) {
  // The second name holds quotation marks, which no Windows file name can. Put between quotes it
  // would fall apart into several arguments, so it must be refused like the missing program.
  for (const fs::path& program : {base_ / L"missing.exe", base_ / L"x\" crlf \"y.exe"}) {
    std::string output = "stale";
    try {
      RunCaptureOutput(program.wstring(), L"crlf", output);
      ADD_FAILURE() << "no error for " << Utf8(program.wstring());
    } catch (const AppError& error) {
      EXPECT_EQ(error.message(), L"Could not execute command line!");
    }
    // The old text must be gone even when the error is raised, so that a caller cannot take it for
    // this run's output.
    EXPECT_EQ(output, "");
  }
}

// --- Collecting with a time limit and a cancel event ---------------------------

using RunCollectingOutputTest = RunCaptureOutputTest;

TEST_F(RunCollectingOutputTest, EndsAToolPastItsTimeLimitOrOnCancelKeepingWhatItWrote) {
  // A manual-reset event: once set it stays set until ResetEvent.
  const UniqueHandle cancel(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  struct Case {
    const char* name;
    RunLimits limits;
    RunEnd end;
  };
  // Long enough for the child to start and write on a busy machine.
  constexpr DWORD kEndAfterMs = 5000;
  // The canceller sets the event in both rounds, but the first round's limits do not name it, so
  // only the time limit can end that run.
  for (const Case& c : {Case{"time limit", {.timeLimitMs = kEndAfterMs}, RunEnd::kTimedOut},
                        Case{"cancel", {.cancel = cancel.get()}, RunEnd::kCancelled}}) {
    // The round before left the event set. Without the reset the cancel case would end at once,
    // before the child had written its line.
    ResetEvent(cancel.get());
    std::thread canceller([&] {
      Sleep(kEndAfterMs);
      SetEvent(cancel.get());
    });
    // The child writes a line, sleeps 30 s and would write a second one. Exactly one line in the
    // output shows that it was ended during the sleep and that the earlier output was kept.
    const CollectedRun run = RunCollectingOutput(Child(L"crlf sleep 30000 crlf"), L"", c.limits);
    canceller.join();
    EXPECT_EQ(run.end, c.end) << c.name;
    EXPECT_EQ(run.output, "12.480000\r\n") << c.name;
  }
}

TEST_F(RunCollectingOutputTest, RunsInTheFolderAskedForAndSaysWhyAToolDidNotStart) {
  base_.MakeDirs(L"work here");
  const CollectedRun run = RunCollectingOutput(Child(L"cwd exit 3"), (base_ / L"work here").wstring());
  EXPECT_EQ(run.end, RunEnd::kExited);
  EXPECT_EQ(run.exitCode, 3u);
  EXPECT_TRUE(fs::equivalent(FromUtf8(run.output), base_ / L"work here"));

  // A tool that does not start is told in the result, not by an error as RunCaptureOutput does.
  const CollectedRun missing = RunCollectingOutput(Quoted(base_ / L"missing.exe"), L"");
  EXPECT_EQ(missing.end, RunEnd::kNotStarted);
  EXPECT_EQ(missing.startError, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

class RunAndWaitTest : public ::testing::Test {
 protected:
  Watchdog watchdog_{60000};
  BaseFolder base_;
};

TEST_F(RunAndWaitTest, ReturnsTheChildsExitCodeEvenWhenItIsStillActive) {
  // 259 is STILL_ACTIVE, which Windows also reports for a process that is still running; a runner
  // that polled the exit code would wait forever on it. The last code checks that the top bit
  // survives.
  for (DWORD code : {0ul, 7ul, 259ul, 0xC0000005ul}) {
    EXPECT_EQ(RunAndWait(Child(L"exit " + std::to_wstring(code)), SW_HIDE), code);
  }
}

TEST_F(RunAndWaitTest, ChildStartsInTheCurrentDirectory) {
  base_.MakeDirs(L"run here");
  CurrentDirectoryGuard guard;
  ASSERT_TRUE(SetCurrentDirectoryW((base_ / L"run here").c_str()));
  // The report file has a relative name, so finding it in "run here" shows the child's folder as
  // much as its content does.
  EXPECT_EQ(RunAndWait(Child(L"out cwd.txt cwd"), SW_HIDE), 0u);
  EXPECT_TRUE(fs::equivalent(FromUtf8(base_.ReadFile(L"run here\\cwd.txt")), base_ / L"run here"));
}

TEST_F(RunAndWaitTest, ChildStartsInTheFolderAskedFor) {
  base_.MakeDirs(L"run there");
  EXPECT_EQ(RunAndWait(Child(L"out cwd.txt cwd"), SW_HIDE, {.workingDir = (base_ / L"run there").wstring()}), 0u);
  EXPECT_TRUE(fs::equivalent(FromUtf8(base_.ReadFile(L"run there\\cwd.txt")), base_ / L"run there"));
}

TEST_F(RunAndWaitTest, ProgramThatCannotStartReturnsAtOnceWithoutWaiting) {
  TestWindow window;
  // The second command line is empty: it must fail in the same way as a missing program.
  for (const std::wstring& line : {Quoted(base_ / L"missing.exe"), std::wstring()}) {
    window.PostApp();
    DWORD startError = 0;
    EXPECT_EQ(RunAndWait(line, SW_HIDE, {.startError = &startError}), static_cast<DWORD>(-1));
    EXPECT_NE(startError, 0u) << "the system's reason";
    // Still queued: the routine never entered its wait.
    EXPECT_TRUE(TakeWaitingMessage(window.hwnd(), WM_APP)) << Utf8(line);
  }
}

// The wait blocks only its own thread: the messages of the thread's windows,
// a quit request among them, stay for its message loop.
TEST_F(RunAndWaitTest, LeavesTheThreadsMessagesForItsMessageLoop) {
  TestWindow window;
  int ticks = 0;
  window.onTimer = [&] { ++ticks; };
  window.StartTimer(50);
  window.PostApp();
  // Leaves a quit request pending for the wait; a wait that pumped messages would swallow it and
  // the program would never close.
  PostQuitMessage(42);
  EXPECT_EQ(RunAndWait(Child(L"sleep 500 exit 4"), SW_HIDE), 4u);
  window.StopTimer();
  // About ten ticks fall due in the 500 ms, and none may be delivered during the wait.
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(TakeWaitingMessage(window.hwnd(), WM_APP));
  MSG quit{};
  ASSERT_TRUE(TakeWaitingMessage(nullptr, WM_QUIT, &quit));
  EXPECT_EQ(quit.wParam, 42u);
}

// --- A long job on a thread of its own ---------------------------------------

class BackgroundJobTest : public ::testing::Test {
 protected:
  Watchdog watchdog_{60000};
  BaseFolder base_;
  TestWindow window_;
  bool ended_ = false;

  BackgroundJobTest() {
    // WM_APP is the message each job is given to report its end with, so ended_ turns true once
    // the window's thread dispatches it.
    window_.onApp = [this] { ended_ = true; };
  }
};

TEST_F(BackgroundJobTest, TheWindowsTimerKeepsFiringWhileTheJobWaitsForAChild) {
  int ticks = 0;
  window_.onTimer = [&] { ++ticks; };
  window_.StartTimer(50);
  DWORD exitCode = 0;
  ui::BackgroundJob job(window_.hwnd(), WM_APP, [&] { exitCode = RunAndWait(Child(L"sleep 1500 exit 6"), SW_HIDE); });
  // WaitUntil has to dispatch messages here: both the ticks and the job's end reach the test that
  // way.
  ASSERT_TRUE(WaitUntil([&] { return ended_; }));
  job.Finish();
  window_.StopTimer();
  // The job's thread writes exitCode, so it is read only after the end was reported and Finish has
  // returned.
  EXPECT_EQ(exitCode, 6u);
  // 30 are due; a busy machine may coalesce some.
  EXPECT_GE(ticks, 10);
}

TEST_F(BackgroundJobTest, TheJobsErrorReachesTheWindowsThreadAtFinish) {
  // An exception that left a thread's function would end the program; the job has to keep it and
  // raise it again in Finish.
  ui::BackgroundJob job(window_.hwnd(), WM_APP, [] { throw AppError(L"Could not execute command line!"); });
  ASSERT_TRUE(WaitUntil([&] { return ended_; }));
  try {
    job.Finish();
    ADD_FAILURE() << "the error was lost";
  } catch (const AppError& error) {
    EXPECT_EQ(error.message(), L"Could not execute command line!");
  }
}

// A job that asks the window something while the window's thread waits for
// it (the window going away) gets its answer: the wait cannot hang.
TEST_F(BackgroundJobTest, WaitingForAJobAnswersWhatItSendsTheWindow) {
  LRESULT answer = 0;
  {
    // Nothing calls Finish: the end of this block destroys the job and so has to wait for it. The
    // sleep gives the window's thread time to enter that wait before the message is sent.
    ui::BackgroundJob job(window_.hwnd(), WM_APP, [&] {
      Sleep(200);
      // SendMessageW from another thread returns only when the window's thread handles the
      // message. The window's title is empty, so the length is 0, and the added 1 tells an answer
      // from the untouched start value.
      answer = SendMessageW(window_.hwnd(), WM_GETTEXTLENGTH, 0, 0) + 1;
    });
  }
  EXPECT_EQ(answer, 1);
}

// Removes the file after reading, so that a later child that writes nothing cannot pass with the
// report of an earlier one.
std::string ReadAndRemove(const BaseFolder& base, const wchar_t* name) {
  std::string text = base.ReadFile(name);
  fs::remove(base / name);
  return text;
}

TEST_F(RunAndWaitTest, ExtraVariableReachesThatChildOnly) {
  // Clears the variable on every way out, also when an ASSERT leaves the test early.
  struct Unset {
    ~Unset() { SetEnvironmentVariableW(L"TAVI_RUNNER_KEPT", nullptr); }
  } unset;
  ASSERT_TRUE(SetEnvironmentVariableW(L"TAVI_RUNNER_KEPT", L"parent value"));
  // With "out" put in front, one child writes two files: what it sees of the extra variable and
  // what it sees of the program's own.
  const std::wstring report = Quoted(base_ / L"extra.txt") + L" env TAVI_RUNNER_EXTRA out " +
                              Quoted(base_ / L"kept.txt") + L" env TAVI_RUNNER_KEPT";

  // Blanks, backslashes, quotes and percent signs must all arrive unchanged, with nothing expanded
  // or unquoted on the way.
  const std::wstring value = L"file='C:\\a b\\it'\\''s 100%%.log'";
  EXPECT_EQ(RunAndWait(Child(L"out " + report), SW_HIDE, {.extra = EnvironmentVariable{L"TAVI_RUNNER_EXTRA", value}}), 0u);
  EXPECT_EQ(ReadAndRemove(base_, L"extra.txt"), Utf8(value));
  EXPECT_EQ(ReadAndRemove(base_, L"kept.txt"), "parent value");

  // Another letter case replaces the program's own variable for the child.
  EXPECT_EQ(RunAndWait(Child(L"out " + report), SW_HIDE, {.extra = EnvironmentVariable{L"tavi_runner_kept", L"replaced"}}), 0u);
  EXPECT_EQ(ReadAndRemove(base_, L"extra.txt"), "<unset>");
  EXPECT_EQ(ReadAndRemove(base_, L"kept.txt"), "replaced");

  wchar_t own[64] = {};
  // Zero means not found: the extra variable never entered this program's own environment.
  EXPECT_EQ(GetEnvironmentVariableW(L"TAVI_RUNNER_EXTRA", own, 64), 0u);
  ASSERT_GT(GetEnvironmentVariableW(L"TAVI_RUNNER_KEPT", own, 64), 0u);
  EXPECT_STREQ(own, L"parent value");

  // A run without an extra shows that nothing of the two before it stays behind.
  EXPECT_EQ(RunAndWait(Child(L"out " + report), SW_HIDE), 0u);
  EXPECT_EQ(ReadAndRemove(base_, L"extra.txt"), "<unset>");
  EXPECT_EQ(ReadAndRemove(base_, L"kept.txt"), "parent value");
}

// A child writing into the progress pipe by its name: every byte arrives
// through the extra wait, on a thread of its own while the window stays live, whether the child
// writes more than one read takes or opens the pipe not at all.
TEST_F(RunAndWaitTest, AProgressPipeDeliversWhatTheChildWritesWhileTheWindowStaysLive) {
  TestWindow window;
  int ticks = 0;
  window.onTimer = [&] { ++ticks; };
  SetTimer(window.hwnd(), 1, 50, nullptr);
  struct Case {
    const wchar_t* actions;  // after "out <pipe>"; empty: the child never opens the pipe
    std::size_t bytes;
  };
  // The first child writes 10000 bytes, pauses and writes 300 more, so data comes in at least two
  // parts, 10300 in all. The second must end normally although nobody ever connects to the pipe.
  for (const Case& c : {Case{L"bytes 10000 sleep 300 bytes 300", 10300}, Case{L"", 0}}) {
    const std::unique_ptr<ProgressPipe> pipe = ProgressPipe::Create();
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(pipe->name().rfind(L"\\\\.\\pipe\\tavimorunder-progress-", 0), 0u);
    EXPECT_EQ(ProgressPipe::Create()->name() == pipe->name(), false) << "a fresh name each time";
    std::string arrived;
    // RunAndWait calls this on the waiter thread, so the test leaves arrived alone until that
    // thread is joined.
    const AlsoWaitFor reading{pipe->event(), [&] { arrived += pipe->Collect(); }};
    const std::wstring actions = *c.actions ? L"out \"" + pipe->name() + L"\" " + c.actions : L"sleep 300";
    DWORD exitCode = 1;
    std::atomic<bool> ended{false};
    std::thread waiter([&] {
      exitCode = RunAndWait(Child(actions), SW_HIDE, {.also = &reading});
      ended = true;
    });
    const bool endedInTime = WaitUntil([&] { return ended.load(); });
    // Joined before the ASSERT, because leaving the test with an unjoined std::thread would end
    // the whole program.
    waiter.join();
    ASSERT_TRUE(endedInTime);
    EXPECT_EQ(exitCode, 0u);
    // The child may exit before its last bytes were collected, so what is left in the pipe is
    // fetched once more.
    arrived += pipe->Collect();
    EXPECT_EQ(arrived.size(), c.bytes);
    // The bytes follow the a-to-z pattern, so "abc" shows that the beginning was not lost; with no
    // bytes the part is empty.
    EXPECT_EQ(arrived.substr(0, 3), std::string(c.bytes ? "abc" : ""));
  }
  KillTimer(window.hwnd(), 1);
  EXPECT_GT(ticks, 3) << "the window's timer fired while the children ran";
}

}  // namespace
}  // namespace tavi::test

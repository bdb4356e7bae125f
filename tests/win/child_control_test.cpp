// Steering a child that RunAndWait waits for from another thread, as the
// window's thread steers the encoder: paused, it takes no processor time and
// makes no progress; resumed, it carries on to its own end; abandoned, it
// ends at once. The child spins on a thread of its own and writes its count.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "base_folder.h"
#include "runner_test_support.h"
#include "tools/child_control.h"
#include "tools/process_runner.h"
#include "wait.h"

namespace tavi::test {
namespace {

// The child program run with `actions` through RunAndWait on a thread of its
// own, steered by `control`, as a long job runs the encoder.
class SteeredRun {
 public:
  SteeredRun(const std::wstring& actions, ChildControl& control)
      : thread_([this, line = Child(actions), &control] {
          exitCode_ = RunAndWait(line, SW_HIDE, {.control = &control});
          ended_ = true;
        }) {}
  ~SteeredRun() { thread_.join(); }
  SteeredRun(const SteeredRun&) = delete;
  SteeredRun& operator=(const SteeredRun&) = delete;

  bool ended() const { return ended_; }
  DWORD exitCode() const { return exitCode_; }

 private:
  DWORD exitCode_ = 0;  // written before ended_
  std::atomic<bool> ended_{false};
  std::thread thread_;  // last: it uses the others
};

class ChildControlTest : public ::testing::Test {
 protected:
  unsigned long Count() const { return ReadNumber(count_); }
  std::wstring SpinActions(int ticks, int exitCode) const {
    return L"out " + Quoted(count_) + L" spin " + std::to_wstring(ticks) + L" exit " + std::to_wstring(exitCode);
  }
  bool Spinning() const {
    return WaitUntil([&] { return Count() >= 20; });
  }
  // The count stands still, once the pause has reached the child.
  bool Held() const {
    return WaitUntil([&] { return HoldsStill(count_); }, std::chrono::seconds(10));
  }

  // A child that fails to stop still ends by itself within this bound.
  Watchdog watchdog_{120000};
  BaseFolder base_;
  fs::path count_ = base_ / L"count.txt";
};

TEST_F(ChildControlTest, PausedChildMakesNoProgressAndCarriesOnToItsEndWhenResumed) {
  ChildControl control;
  SteeredRun run(SpinActions(3000, 5), control);
  ASSERT_TRUE(Spinning());
  control.SetPaused(true);
  control.SetPaused(true);  // a second pause must not need a second resume
  ASSERT_TRUE(Held()) << "the count went on while paused";
  const unsigned long held = Count();
  Sleep(1500);
  EXPECT_EQ(Count(), held);
  EXPECT_FALSE(run.ended());

  control.SetPaused(false);
  EXPECT_TRUE(WaitUntil([&] { return Count() > held; })) << "the count stood still after the resume";
  ASSERT_TRUE(WaitUntil([&] { return run.ended(); }));
  EXPECT_EQ(run.exitCode(), 5u);
  EXPECT_EQ(Count(), 3000u);
  EXPECT_FALSE(control.abandoned());
}

TEST_F(ChildControlTest, AbandonedChildEndsAtOnceWhetherPausedOrRunning) {
  for (const bool pausedFirst : {true, false}) {
    ChildControl control;
    fs::remove(count_);
    SteeredRun run(SpinActions(30000, 5), control);
    ASSERT_TRUE(Spinning()) << pausedFirst;
    if (pausedFirst) {
      control.SetPaused(true);
      ASSERT_TRUE(Held());
    }
    control.Abandon();
    EXPECT_TRUE(WaitUntil([&] { return run.ended(); }, std::chrono::seconds(5))) << pausedFirst;
    EXPECT_EQ(run.exitCode(), 1u) << pausedFirst;
    EXPECT_TRUE(control.abandoned());
    control.SetPaused(false);
    EXPECT_TRUE(control.abandoned()) << "abandoned for good";
  }
}

TEST_F(ChildControlTest, AControlSetBeforeTheStartAppliesBeforeTheChildRuns) {
  const auto touch = [&](const wchar_t* name) { return L"touch " + Quoted(base_ / name) + L" exit 4"; };
  {
    ChildControl control;
    control.Abandon();
    EXPECT_EQ(RunAndWait(Child(touch(L"abandoned.txt")), SW_HIDE, {.control = &control}), 1u);
    EXPECT_FALSE(base_.Exists(L"abandoned.txt")) << "the abandoned child ran";
  }
  {
    ChildControl control;
    control.SetPaused(true);
    SteeredRun run(touch(L"paused.txt"), control);
    Sleep(2000);
    EXPECT_FALSE(base_.Exists(L"paused.txt")) << "the paused child ran";
    EXPECT_FALSE(run.ended());
    control.SetPaused(false);
    ASSERT_TRUE(WaitUntil([&] { return run.ended(); }));
    EXPECT_EQ(run.exitCode(), 4u);
    EXPECT_TRUE(base_.Exists(L"paused.txt"));
  }
}

}  // namespace
}  // namespace tavi::test

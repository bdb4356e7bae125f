// The batch's controller without a window: it runs the batch on a thread of
// its own against a fake system and reaches the caller only through the task
// poster, on the caller's thread; it pauses, stops and abandons the batch, and
// a controller that goes while its batch runs waits for it.
#include "ui/batch_controller.h"

#include <gtest/gtest.h>

#include <mutex>

#include "base/unique_handle.h"
#include "transcode_test_support.h"

namespace {

using namespace tavi;
using namespace tavi::testing;
using namespace std::chrono_literals;

// Tasks wait here until the test's thread runs them, as the window's queue does.
class TestPoster : public TaskPoster {
 public:
  void Post(std::function<void()> task) override {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    ++posted_;
  }
  // Runs what is queued until `done` holds, for 20 s at the most.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::vector<std::function<void()>> due;
      {
        const std::lock_guard lock(mutex_);
        due.swap(tasks_);
      }
      for (auto& task : due) task();
      Sleep(5);
    }
    return true;
  }
  std::size_t posted() {
    const std::lock_guard lock(mutex_);
    return posted_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
  std::size_t posted_ = 0;
};

// The fake system with an encoder that waits for the test and a pause and
// abandon that it hears of, as the real encoder's runner would.
class SteeredSystem : public FakeSystem {
 public:
  SteeredSystem() {
    encoder = [this](FakeSystem& s, const std::wstring& output, const std::wstring& report) {
      SetEvent(running.get());
      for (int i = 0; i < 200 && runningProgress; ++i) runningProgress->Received("out_time_us=1000000\nprogress=continue\n");
      WaitForSingleObject(release.get(), 20000);
      s.files[output] = "[0-3]";
      s.files[report] = "report\n";
      return 0u;
    };
    probePrints = "3.000000\r\n";
  }
  void SetEncoderPaused(bool paused) override { pauses.push_back(paused); }
  void AbandonEncoder() override {
    abandonRunningEncoder = true;
    SetEvent(release.get());
  }

  UniqueHandle running{CreateEventW(nullptr, TRUE, FALSE, nullptr)};  // an encoder has started
  UniqueHandle release{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  std::vector<bool> pauses;  // from the test's thread
};

class BatchControllerTest : public ::testing::Test {
 protected:
  BatchControllerTest()
      : controller(poster, [this] {
          auto made = std::make_unique<SteeredSystem>();
          system = made.get();
          for (const wchar_t* entry : {L"1.mp4", L"2.mp4"}) made->files[kCapture + L"\\" + entry] = "[0-3]";
          return made;
        }) {
    controller.set_on_ended([this](const TranscodeBatchReport& r, std::exception_ptr) {
      report = r;
      ended = true;
    });
  }
  // Returns once the first file's encoder runs.
  void StartTwoFiles() {
    controller.Start(nullptr, {TestSettings(), {L"1.mp4", L"2.mp4"}, {0, 0}, {0, 0, false, false}});
    ASSERT_EQ(WaitForSingleObject(system->running.get(), 20000), WAIT_OBJECT_0);
  }

  TestPoster poster;
  SteeredSystem* system = nullptr;
  ui::BatchController controller;
  std::optional<TranscodeBatchReport> report;
  bool ended = false;
};

TEST_F(BatchControllerTest, ReportsOnlyThroughThePosterAndEndsOnTheCallersThread) {
  StartTwoFiles();
  ASSERT_TRUE(controller.running());
  Sleep(300);
  EXPECT_FALSE(ended) << "nothing reaches the caller but through the poster";
  // 200 progress reports of the running file, shown as they are taken: far fewer tasks.
  EXPECT_LT(poster.posted(), 10u);
  SetEvent(system->release.get());
  ASSERT_TRUE(poster.RunUntil([&] { return ended; }));
  EXPECT_FALSE(controller.running()) << "the batch's thread is joined before its report is read";
  ASSERT_TRUE(report);
  EXPECT_EQ(report->Jobs.size(), 2u);
  EXPECT_FALSE(report->AnyFailed());
}

TEST_F(BatchControllerTest, APausedBatchIsResumedByAStopAndEndsAfterItsRunningFile) {
  StartTwoFiles();
  controller.SetPaused(true);
  EXPECT_TRUE(controller.paused());
  controller.RequestStop();
  EXPECT_FALSE(controller.paused()) << "a stop lets the paused encoder go on first";
  EXPECT_EQ(system->pauses, (std::vector<bool>{true, false}));
  SetEvent(system->release.get());
  ASSERT_TRUE(poster.RunUntil([&] { return ended; }));
  EXPECT_TRUE(report->Stopped);
  EXPECT_EQ(report->Jobs.size(), 1u);
}

TEST_F(BatchControllerTest, AnAbandonedBatchEndsAtOnceAndKeepsItsJournal) {
  StartTwoFiles();
  controller.SetPaused(true);
  controller.Abandon();
  ASSERT_TRUE(poster.RunUntil([&] { return ended; }));
  EXPECT_TRUE(report->Abandoned);
  EXPECT_TRUE(report->Jobs.empty());
  EXPECT_FALSE(controller.paused());
}

TEST(BatchControllerLifetime, AControllerThatGoesWhileItsBatchRunsWaitsForItAndReportsNothing) {
  TestPoster poster;
  bool ended = false;
  {
    ui::BatchController controller(poster, [&] {
      auto made = std::make_unique<SteeredSystem>();
      made->files[kCapture + L"\\1.mp4"] = "[0-3]";
      return made;
    });
    controller.set_on_ended([&](const TranscodeBatchReport&, std::exception_ptr) { ended = true; });
    controller.Start(nullptr, {TestSettings(), {L"1.mp4"}, {0}, {0, 0, false, false}});
    // Paused: the controller ends it at once rather than wait for the file,
    // whose encoder here would never end by itself.
    controller.SetPaused(true);
  }
  EXPECT_FALSE(ended);
}

}  // namespace

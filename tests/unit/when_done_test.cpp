// What "When done" asks for at a batch's end, and the countdown's words.
#include "ui/when_done.h"

#include <gtest/gtest.h>

namespace {

using namespace tavi;

TEST(WhenDone, OnlyABatchThatRanToItsEndCallsForTheChosenAction) {
  TranscodeBatchReport ranThrough;
  TranscodeBatchReport withAFailedFile;
  // Only the job carries a failure; Stopped and Abandoned are left as they were, so this report
  // differs from the stopped ones in just what the test is about.
  withAFailedFile.Jobs.push_back({L"a.mp4", JobResult::kEncodeFailed, {}, {}, false, L"no log was written"});
  TranscodeBatchReport stopped;
  stopped.Stopped = true;
  TranscodeBatchReport abandoned;
  abandoned.Abandoned = true;
  // The table refers to the reports above instead of copying them, so they must stay in scope
  // until the loop has run.
  const struct {
    const char* what;
    WhenDone chosen;
    const TranscodeBatchReport& report;
    std::optional<PowerAction> action;
  } cases[] = {
      {"sleep", WhenDone::kSleep, ranThrough, PowerAction::kSleep},
      {"shut down", WhenDone::kShutDown, ranThrough, PowerAction::kShutDown},
      {"nothing", WhenDone::kNothing, ranThrough, std::nullopt},
      {"a failed file does not stop the batch", WhenDone::kShutDown, withAFailedFile, PowerAction::kShutDown},
      {"stopped after a file", WhenDone::kSleep, stopped, std::nullopt},
      {"stopped, shut down", WhenDone::kShutDown, stopped, std::nullopt},
      {"closed while paused", WhenDone::kShutDown, abandoned, std::nullopt},
  };
  // An expected nullopt means no action at all: a stopped or abandoned batch must give that even
  // when sleep or shutdown was chosen.
  for (const auto& c : cases) EXPECT_EQ(PowerActionAfter(c.chosen, c.report), c.action) << c.what;
}

TEST(WhenDone, TheCountdownSaysWhatComesAndWhen) {
  // The two calls cover both actions and both word forms: 60 takes "seconds", 1 takes "second".
  EXPECT_EQ(CountdownText(PowerAction::kSleep, 60),
            L"The transcode batch is done. The computer will go to sleep in 60 seconds.");
  EXPECT_EQ(CountdownText(PowerAction::kShutDown, 1),
            L"The transcode batch is done. The computer will shut down in 1 second.");
}

}  // namespace

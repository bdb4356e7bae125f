// Starting the program again at once after closing it: every start shows
// the window or the one-copy box, and every closed copy ends cleanly.
// (tavi_quick_restart_loop runs the same rounds 30 times and counts them.)
#include <gtest/gtest.h>

#include "quick_restart.h"

namespace tavi::test {
namespace {

TEST(QuickRestart, EveryStartShowsTheWindowOrTheOneCopyBox) {
  BaseFolder base;
  base.MakeDirs(L"UNREAL");
  const fs::path exe = base.CopyProgram();
  constexpr int kTries = 5;
  const std::vector<RestartOutcome> outcomes = QuickRestarts(exe, base.path(), kTries);
  ASSERT_EQ(outcomes.size(), static_cast<std::size_t>(kTries));
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    SCOPED_TRACE("try " + std::to_string(i + 1));
    EXPECT_NE(outcomes[i].shown, RestartShown::kNothing);
    EXPECT_TRUE(outcomes[i].closedEnded);
    EXPECT_EQ(outcomes[i].closedExitCode, 0u);
    if (outcomes[i].shown == RestartShown::kOneCopyBox) EXPECT_EQ(outcomes[i].newExitCode, 0u);
  }
}

}  // namespace
}  // namespace tavi::test

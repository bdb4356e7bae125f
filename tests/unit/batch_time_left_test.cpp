// The estimate of a batch's time left, on a fake clock: the batch is walked as
// the window feeds it, a file's start, the encoder's reports, the file's end.
#include "ui/batch_time_left.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace tavi;

constexpr std::int64_t kStartMs = 5'000'000;  // far from 0, so that a clock read as elapsed time shows

struct Reading {
  std::size_t index;
  std::int64_t nowMs;
  std::optional<double> secondsLeft;
};

// Files of one size and length: each spends `setupMs` on the probe and the
// encoder's start, without reports, then encodes for `encodeMs` with a report
// every half second. Returns what the estimate said after every update, and
// sets `endMs` to when the batch ended.
std::vector<Reading> RunEqualFiles(std::size_t count, std::int64_t setupMs, std::int64_t encodeMs,
                                   std::int64_t& endMs) {
  BatchTimeLeft estimate(std::vector<std::uint64_t>(count, 700'000'000), kStartMs);
  std::vector<Reading> readings;
  auto update = [&](std::size_t index, std::optional<double> share, std::int64_t nowMs) {
    estimate.Update(index, share, nowMs);
    readings.push_back({index, nowMs, estimate.SecondsLeft()});
  };
  std::int64_t now = kStartMs;
  for (std::size_t index = 0; index < count; ++index) {
    update(index, std::nullopt, now);
    now += setupMs;
    for (std::int64_t encoded = 500; encoded <= encodeMs; encoded += 500)
      update(index, static_cast<double>(encoded) / static_cast<double>(encodeMs), now + encoded);
    now += encodeMs;
    update(index + 1, std::nullopt, now);
  }
  endMs = now;
  return readings;
}

TEST(BatchTimeLeft, EqualFilesAtAConstantSpeedGiveTheExactTimeLeft) {
  std::int64_t endMs = 0;
  const std::vector<Reading> readings = RunEqualFiles(4, 0, 10'000, endMs);
  EXPECT_FALSE(readings.front().secondsLeft) << "nothing before the first report";
  for (const Reading& r : readings) {
    if (r.nowMs == kStartMs) continue;
    ASSERT_TRUE(r.secondsLeft) << "at " << r.nowMs - kStartMs << " ms";
    EXPECT_NEAR(*r.secondsLeft, static_cast<double>(endMs - r.nowMs) / 1000.0, 1e-6)
        << "at " << r.nowMs - kStartMs << " ms";
  }
}

TEST(BatchTimeLeft, EqualFilesWithTimeBetweenThemStayWithinAFifthFromTheSecondFileOn) {
  std::int64_t endMs = 0;
  for (const Reading& r : RunEqualFiles(8, 1'500, 20'000, endMs)) {
    if (r.index == 0) continue;
    const double actual = static_cast<double>(endMs - r.nowMs) / 1000.0;
    ASSERT_TRUE(r.secondsLeft);
    EXPECT_LE(std::abs(*r.secondsLeft - actual), 0.2 * actual + 1e-9)
        << "file " << r.index + 1 << " at " << r.nowMs - kStartMs << " ms";
  }
}

TEST(BatchTimeLeft, NothingUntilTheEncoderReportsAndWhileNoWorkIsDone) {
  BatchTimeLeft estimate({1000, 1000, 1000}, kStartMs);
  EXPECT_FALSE(estimate.SecondsLeft());
  estimate.Update(0, std::nullopt, kStartMs + 2'000);
  EXPECT_FALSE(estimate.SecondsLeft());
  // The first file failed before the encoder ran: it is done, but an
  // estimate from a failure's quick end would tell nothing.
  estimate.Update(1, std::nullopt, kStartMs + 3'000);
  EXPECT_FALSE(estimate.SecondsLeft());
  estimate.Update(1, 0.5, kStartMs + 6'000);
  ASSERT_TRUE(estimate.SecondsLeft());
  EXPECT_DOUBLE_EQ(*estimate.SecondsLeft(), 6.0);

  BatchTimeLeft notStarted({1000, 1000}, kStartMs);
  notStarted.Update(0, 0.0, kStartMs + 4'000);
  EXPECT_FALSE(notStarted.SecondsLeft()) << "reported, but none of the work is done";

  BatchTimeLeft empty({}, kStartMs);
  empty.Update(0, 0.5, kStartMs + 1'000);
  EXPECT_FALSE(empty.SecondsLeft());
}

TEST(BatchTimeLeft, AStalledShareKeepsGrowingTheEstimate) {
  BatchTimeLeft estimate({1000, 1000, 1000}, kStartMs);
  double last = 0.0;
  for (std::int64_t elapsed : {3'000, 10'000, 60'000}) {
    estimate.Update(1, 0.5, kStartMs + elapsed);
    ASSERT_TRUE(estimate.SecondsLeft());
    EXPECT_GT(*estimate.SecondsLeft(), last);
    EXPECT_DOUBLE_EQ(*estimate.SecondsLeft(), static_cast<double>(elapsed) / 1000.0) << "half of the work is done";
    last = *estimate.SecondsLeft();
  }
}

struct WeightCase {
  const char* what;
  std::vector<std::uint64_t> bytes;
  std::size_t index;
  std::optional<double> share;
  std::int64_t elapsedMs;
  double secondsLeft;
};

class BatchTimeLeftWeights : public ::testing::TestWithParam<WeightCase> {};

TEST_P(BatchTimeLeftWeights, WeighTheWorkBySize) {
  const WeightCase& c = GetParam();
  BatchTimeLeft estimate(c.bytes, kStartMs);
  estimate.Update(0, 0.0, kStartMs);  // the encoder's first report
  estimate.Update(c.index, c.share, kStartMs + c.elapsedMs);
  ASSERT_TRUE(estimate.SecondsLeft()) << c.what;
  EXPECT_DOUBLE_EQ(*estimate.SecondsLeft(), c.secondsLeft) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchTimeLeftWeights,
    ::testing::Values(
        // Counted by files, a third of the big second file would be two thirds of the batch.
        WeightCase{"small file then a big one", {1000, 3000}, 1, 1.0 / 3.0, 2'000, 2.0},
        WeightCase{"big file then a small one", {3000, 1000}, 1, 0.5, 3'500, 0.5},
        WeightCase{"an unknown size weighs the mean of the known", {1000, 0, 3000}, 2, std::nullopt, 3'000, 3.0},
        WeightCase{"no size known: the files weigh alike", {0, 0, 0, 0}, 1, std::nullopt, 5'000, 15.0},
        WeightCase{"a share past the whole counts as the whole", {1000, 1000}, 0, 1.5, 4'000, 4.0},
        WeightCase{"a share below none counts as none", {1000, 1000}, 1, -0.5, 4'000, 4.0},
        WeightCase{"all files done", {1000, 1000}, 2, std::nullopt, 9'000, 0.0},
        WeightCase{"a barely begun batch", {1000}, 0, 1e-300, 1'000, BatchTimeLeft::kLongestSeconds}));

// One file not yet measured whose size stands above the rest lifts the
// estimate to ten times the time so far at most; every case is 2 s into the
// batch, so the bound is 20 s.
struct OneFileCase {
  const char* what;
  std::vector<std::uint64_t> bytes;
  std::size_t index;
  std::optional<double> share;
  double secondsLeft;
};

class BatchTimeLeftOneFile : public ::testing::TestWithParam<OneFileCase> {};

TEST_P(BatchTimeLeftOneFile, LiftsTheEstimateToTenTimesTheTimeSoFarAtMost) {
  const OneFileCase& c = GetParam();
  BatchTimeLeft estimate(c.bytes, kStartMs);
  estimate.Update(0, 0.0, kStartMs);
  estimate.Update(c.index, c.share, kStartMs + 2'000);
  ASSERT_TRUE(estimate.SecondsLeft()) << c.what;
  EXPECT_DOUBLE_EQ(*estimate.SecondsLeft(), c.secondsLeft) << c.what;
}

constexpr std::uint64_t kSparse = 3'221'225'472;  // 3 GiB that take no time at all

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchTimeLeftOneFile,
    ::testing::Values(
        // Uncapped: 2 s * (500 + 3 GiB + 1000) / 500, some 150 days.
        OneFileCase{"a huge file waits behind the running one", {1000, kSparse, 1000}, 0, 0.5, 20.0},
        OneFileCase{"a huge file has started, nothing reported yet", {1000, kSparse, 1000}, 1, std::nullopt, 20.0},
        // Weighing as the next largest file the estimate is 2 s * 3950 / 50 = 158 s.
        OneFileCase{"the other files alone give a longer estimate", {1000, kSparse, 1000, 1000}, 0, 0.05, 158.0},
        OneFileCase{"a large file within the bound counts in full", {1000, 1500}, 0, 0.5, 8.0},
        OneFileCase{"a large file counts in full once it reports", {1000, 1'000'000}, 1, 0.001, 999.0},
        OneFileCase{"two files as large are not one file", {1000, 100'000, 100'000}, 0, 0.5, 800.0 + 2.0},
        OneFileCase{"a running file's report counts in full", {1'000'000}, 0, 0.01, 198.0},
        OneFileCase{"alike files early in a batch are not lifted", {1000, 1000, 1000, 1000}, 0, 0.05, 158.0}));

TEST(BatchTimeLeft, AFileThatFailedUnmeasuredLeavesTheEstimate) {
  // A clip, a sparse file that fails without its duration, an unknown size
  // (which weighed the mean of both), and a clip.
  BatchTimeLeft estimate({1000, kSparse, 0, 1000}, kStartMs);
  estimate.Update(0, 0.5, kStartMs + 5'000);
  estimate.Update(1, std::nullopt, kStartMs + 10'000);
  ASSERT_TRUE(estimate.SecondsLeft());
  EXPECT_DOUBLE_EQ(*estimate.SecondsLeft(), BatchTimeLeft::kLongestSeconds)
      << "the unknown size weighs a third of the sparse file: no one file stands alone";
  estimate.LeaveOut(1);
  estimate.Update(2, std::nullopt, kStartMs + 10'500);
  ASSERT_TRUE(estimate.SecondsLeft());
  EXPECT_DOUBLE_EQ(*estimate.SecondsLeft(), 21.0) << "two clips' work left, one done in 10.5 s";
  estimate.Update(3, 0.5, kStartMs + 25'000);
  EXPECT_DOUBLE_EQ(*estimate.SecondsLeft(), 25.0 * 500 / 2500);

  BatchTimeLeft later({1000, 1000, 1000}, kStartMs);
  later.Update(1, 0.5, kStartMs + 6'000);
  later.LeaveOut(2);
  ASSERT_TRUE(later.SecondsLeft());
  EXPECT_DOUBLE_EQ(*later.SecondsLeft(), 2.0) << "a file yet to come leaves at once";
  later.LeaveOut(7);
  EXPECT_DOUBLE_EQ(*later.SecondsLeft(), 2.0) << "no such file";
}

}  // namespace

// Reading the encoder's progress report and its report's "Duration:" line,
// and the batch's progress as the caption and the taskbar show it.
#include "transcode/encode_progress.h"

#include <gtest/gtest.h>

#include <limits>

#include "ui/batch_progress.h"

namespace {

using namespace tavi;

TEST(EncodeProgressReader, TakesTheLastTimeAndTheEndWhereverThePiecesSplit) {
  EncodeProgressReader reader;
  EXPECT_FALSE(reader.out_time_us());
  // Neither "N/A" nor a negative number counts as a time, so the reader still has none after three
  // whole lines.
  reader.Feed("out_time_us=N/A\nout_time_ms=-5\nprogress=continue\n");
  EXPECT_FALSE(reader.out_time_us()) << "no time before the first frame";
  reader.Feed("out_time_us=12");
  EXPECT_FALSE(reader.out_time_us()) << "a line counts once it is whole";
  // The first bytes finish the line begun above: "12" and "34" make 1234, and the carriage return
  // is dropped. The out_time line with its clock format changes nothing, and "progress=cont" waits
  // for its rest.
  reader.Feed("34\r\nout_time=00:00:00.001234\nprogress=cont");
  EXPECT_EQ(reader.out_time_us(), 1234);
  EXPECT_FALSE(reader.ended());
  // FFmpeg gives out_time_ms in microseconds in spite of its name, so 2000000 is taken as it is
  // and not multiplied. The value ending in "x" after it leaves that time in place.
  reader.Feed("inue\nout_time_ms=2000000\nout_time_us=2000000x\nprogress=end\n");
  EXPECT_EQ(reader.out_time_us(), 2000000) << "a value that is no number is passed over";
  EXPECT_TRUE(reader.ended());
}

// After a mebibyte without a line break, the next break must end the stray line, so that the time
// behind it is read as usual.
TEST(EncodeProgressReader, AStrayLineWithoutEndDoesNotGrowWithoutBound) {
  EncodeProgressReader reader;
  reader.Feed(std::string(1 << 20, 'x'));
  reader.Feed("\nout_time_us=5\n");
  EXPECT_EQ(reader.out_time_us(), 5);
}

struct DurationCase {
  const char* report;
  std::optional<double> seconds;
};

class DurationInReportTest : public ::testing::TestWithParam<DurationCase> {};

// The ASSERT leaves the test when just one side has a value; only then may the line after it read
// both.
TEST_P(DurationInReportTest, ReadsTheInputsDuration) {
  const auto seconds = DurationInReport(GetParam().report);
  ASSERT_EQ(seconds.has_value(), GetParam().seconds.has_value()) << GetParam().report;
  if (seconds) EXPECT_DOUBLE_EQ(*seconds, *GetParam().seconds);
}

// The clock is turned into seconds: 01:02:03.45 is 3600 + 120 + 3.45 = 3723.45. A line with "N/A"
// does not end the search, so the 2.5 seconds of the next one are found. A duration of zero counts
// as unknown.
INSTANTIATE_TEST_SUITE_P(
    Reports, DurationInReportTest,
    ::testing::Values(DurationCase{"Input #0, avi\r\n  Duration: 00:00:10.00, start: 0.000000, bitrate: 1 kb/s\r\n", 10.0},
                      DurationCase{"  Duration: 01:02:03.45, start", 3723.45},
                      DurationCase{"  Duration: N/A, start: 0\n  Duration: 00:00:02.50, start", 2.5},
                      DurationCase{"  Duration: 00:00:00.00, start", std::nullopt},
                      DurationCase{"  Duration: 00:00:0", std::nullopt},  // the report is still being written
                      DurationCase{"Duration: 0:00:10.00", std::nullopt}, DurationCase{"", std::nullopt}));

// 2500000 microseconds of 10 seconds are a quarter. 10040000 would be 1.004 and is held at 1. A
// duration of zero gives no share, as there is nothing to divide by. Once the encoder reports its
// end the share is 1, even when the duration was never known.
TEST(EncodedShare, IsTheTimeAgainstTheDurationUpToTheWholeAndUnknownWithoutADuration) {
  EncodeProgressReader reader;
  EXPECT_FALSE(EncodedShare(reader, 10.0)) << "no time yet";
  reader.Feed("out_time_us=2500000\n");
  EXPECT_DOUBLE_EQ(*EncodedShare(reader, 10.0), 0.25);
  EXPECT_FALSE(EncodedShare(reader, std::nullopt));
  EXPECT_FALSE(EncodedShare(reader, 0.0));
  reader.Feed("out_time_us=10040000\n");
  EXPECT_DOUBLE_EQ(*EncodedShare(reader, 10.0), 1.0) << "the last frame may end past the duration";
  reader.Feed("progress=end\n");
  EXPECT_DOUBLE_EQ(*EncodedShare(reader, std::nullopt), 1.0);
}

struct CaptionCase {
  // The index counts from 0, while the caption shows it from 1.
  std::size_t index, count;
  std::optional<double> share;
  const wchar_t* caption;
  // Progress in thousandths of a file, over the whole batch: each file before the current one
  // counts 1000.
  std::uint64_t units;
};

class BatchCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(BatchCaption, ShowsTheFileAndTheBatchsPercentRoundedDown) {
  const CaptionCase& c = GetParam();
  const BatchProgress progress{c.index, c.count, c.share};
  EXPECT_EQ(CaptionWithProgress(L"Tavimorunder 1.0 (64 bit)", progress), c.caption);
  EXPECT_EQ(progress.done_units(), c.units);
  EXPECT_EQ(progress.total_units(), c.count * 1000);
}

// The percent comes from units done against units in total. The third file of three at 0.999 gives
// 2000 + 999 = 2999 of 3000, which is 99.97 and shows as 99, so 100 appears only when all is done.
// A share outside 0 to 1 is held at the nearer end, and an unknown one counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchCaption,
    ::testing::Values(CaptionCase{0, 3, std::nullopt, L"Tavimorunder 1.0 (64 bit) - file 1 of 3, 0 %", 0},
                      CaptionCase{0, 3, 0.5, L"Tavimorunder 1.0 (64 bit) - file 1 of 3, 16 %", 500},
                      CaptionCase{1, 3, std::nullopt, L"Tavimorunder 1.0 (64 bit) - file 2 of 3, 33 %", 1000},
                      CaptionCase{2, 3, 0.999, L"Tavimorunder 1.0 (64 bit) - file 3 of 3, 99 %", 2999},
                      CaptionCase{2, 3, 1.0, L"Tavimorunder 1.0 (64 bit) - file 3 of 3, 100 %", 3000},
                      CaptionCase{0, 1, 1.7, L"Tavimorunder 1.0 (64 bit) - file 1 of 1, 100 %", 1000},
                      CaptionCase{0, 1, -0.5, L"Tavimorunder 1.0 (64 bit) - file 1 of 1, 0 %", 0}));

// The second file of three at one half is 1500 of 3000 units, hence 50 %. Without an estimate the
// comma before the time goes too.
TEST(BatchCaption, EndsWithTheTimeLeftOnceThereIsAnEstimate) {
  const BatchProgress progress{1, 3, 0.5};
  EXPECT_EQ(CaptionWithProgress(L"Tavimorunder", progress, 7.0), L"Tavimorunder - file 2 of 3, 50 %, 0:07 left");
  EXPECT_EQ(CaptionWithProgress(L"Tavimorunder", progress, 3723.0), L"Tavimorunder - file 2 of 3, 50 %, 1:02:03 left");
  EXPECT_EQ(CaptionWithProgress(L"Tavimorunder", progress, std::nullopt), L"Tavimorunder - file 2 of 3, 50 %");
}

struct TimeLeftCase {
  double seconds;
  const wchar_t* text;
};

class TimeLeftTextTest : public ::testing::TestWithParam<TimeLeftCase> {};

TEST_P(TimeLeftTextTest, ShowsMinutesAndSecondsThenHoursFromOneHourOn) {
  EXPECT_EQ(TimeLeftText(GetParam().seconds), GetParam().text) << GetParam().seconds;
}

// Seconds are rounded to the nearest whole before they are split into fields. So 59.5 becomes 60
// and shows as 1:00, and 3599.5 becomes 3600 and moves on to the form with hours; rounding after
// the split could show 0:60. Hours are not padded or limited to two digits. Negative times and NaN
// show as 0:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeLeftTextTest,
    ::testing::Values(TimeLeftCase{0, L"0:00"}, TimeLeftCase{7, L"0:07"}, TimeLeftCase{59, L"0:59"},
                      TimeLeftCase{59.4, L"0:59"}, TimeLeftCase{59.5, L"1:00"}, TimeLeftCase{60, L"1:00"},
                      TimeLeftCase{725, L"12:05"}, TimeLeftCase{3599, L"59:59"}, TimeLeftCase{3599.5, L"1:00:00"},
                      TimeLeftCase{3600, L"1:00:00"}, TimeLeftCase{3723, L"1:02:03"}, TimeLeftCase{36000, L"10:00:00"},
                      TimeLeftCase{360005, L"100:00:05"}, TimeLeftCase{-3, L"0:00"},
                      TimeLeftCase{std::numeric_limits<double>::quiet_NaN(), L"0:00"}));

}  // namespace

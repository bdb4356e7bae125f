// Which captures a batch leaves out as transcoded already: what a finished
// job records, when a recorded capture still counts, and a record that
// cannot be read.
#include "transcode/transcoded_captures.h"

#include <gtest/gtest.h>

#include "transcode_test_support.h"

namespace {

using namespace tavi;
using namespace tavi::testing;

// FakeSystem::Outputs leaves out this same path, so a change of the name here must be made there
// too.
const std::wstring kRecord = kTranscode + L"\\.tavimorunder-transcoded";

// Each test runs real batches with TranscodeBatchRunner against files in memory, then asks which
// captures are left. Run and Left share `system`, and that is how the record one batch writes
// reaches the next question.
class TranscodedCapturesTest : public ::testing::Test {
 protected:
  // The size of `bytes` ends up in the record: the default text is 9 bytes long, which is the 9
  // that tests expect as the capture's size.
  void AddSource(const std::wstring& entry, const std::string& bytes = "a capture") {
    system.files[kCapture + L"\\" + entry] = bytes;
  }
  TranscodeBatchReport Run(const std::vector<std::wstring>& entries) {
    return runner.Run(settings, entries, system, host);
  }
  // Takes the folders from the same settings as Run, so both look at one record and one set of
  // captures.
  CapturesToTranscode Left(const std::vector<std::wstring>& entries) {
    return LeaveOutTranscoded(entries, settings.Paths, system);
  }

  TranscodeBatchSettings settings = TestSettings();
  FakeSystem system;
  Host host;
  TranscodeBatchRunner runner;
};

TEST_F(TranscodedCapturesTest, AFinishedJobIsRecordedAndItsCaptureLeftOutOfTheNextBatch) {
  AddSource(L"a.mp4");
  AddSource(L"b b.mp4", "a longer capture");
  const TranscodeBatchReport first = Run({L"a.mp4", L"b b.mp4"});
  ASSERT_FALSE(first.AnyFailed());
  // The sizes are the byte counts of the two texts, 9 and 16, and the write time is the fake's
  // default because `lastWrite` has no entry for either path. The fake encoder moves the clock by
  // 2500 ms, while the expected names say 2sec. Vectors compare in order, so the record must keep
  // the order of the jobs.
  EXPECT_EQ(ReadTranscodedRecord(kTranscode, system),
            (std::vector<TranscodedCapture>{
                {L"a.mp4", {9, FakeSystem::kLastWriteTicks}, L"a_07.04.2023_14-05-08_Uptime_2sec.mp4"},
                {L"b b.mp4", {16, FakeSystem::kLastWriteTicks}, L"b b_07.04.2023_14-05-08_Uptime_2sec.mp4"}}));

  // The new capture stands between the two recorded ones, so leaving out only a leading or
  // trailing run of entries would not pass.
  AddSource(L"c.mp4");  // captured in between
  const CapturesToTranscode left = Left({L"a.mp4", L"c.mp4", L"b b.mp4"});
  EXPECT_EQ(left.Entries, std::vector<std::wstring>{L"c.mp4"});
  EXPECT_EQ(left.Skipped, 2u);
}

TEST_F(TranscodedCapturesTest, AFailedJobIsNotRecorded) {
  AddSource(L"a.mp4");
  // Exit code 1 with no output written makes the job fail; the capture must then stay in the next
  // batch.
  system.encoder = [](FakeSystem&, const std::wstring&, const std::wstring&) { return 1u; };
  ASSERT_TRUE(Run({L"a.mp4"}).AnyFailed());
  EXPECT_EQ(Left({L"a.mp4"}).Entries, std::vector<std::wstring>{L"a.mp4"});
}

// A recorded capture counts as transcoded only while its output is there and
// it is the file it was.
TEST_F(TranscodedCapturesTest, WhatMakesARecordedCaptureCountAsNew) {
  const std::wstring source = kCapture + L"\\a.mp4";
  const std::wstring output = kTranscode + L"\\a_07.04.2023_14-05-08_Uptime_2sec.mp4";
  struct Case {
    const char* what;
    std::function<void(FakeSystem&)> change;
    bool transcoded;
  };
  // Each change touches one condition. "a new capture" has 13 bytes against the recorded 9, while
  // the later write keeps the size and moves the time by a single 100 ns step.
  const Case cases[] = {
      {"nothing changed", [](FakeSystem&) {}, true},
      {"replaced by a file of another size", [&](FakeSystem& s) { s.files[source] = "a new capture"; }, false},
      {"replaced by a file of the same size written later",
       [&](FakeSystem& s) { s.lastWrite[source] = FakeSystem::kLastWriteTicks + 1; }, false},
      {"its output removed", [&](FakeSystem& s) { s.files.erase(output); }, false},
      {"its output renamed", [&](FakeSystem& s) { s.MoveWithoutReplacing(output, output + L".old"); }, false},
      {"its output replaced by a folder",
       [&](FakeSystem& s) {
         // PathExists in the fake is true for a folder as well, so a check for mere existence
         // would wrongly count this capture as transcoded.
         s.files.erase(output);
         s.folders.insert(output);
       },
       false},
      {"the record removed", [](FakeSystem& s) { s.files.erase(kRecord); }, false},
  };
  for (const Case& c : cases) {
    FakeSystem fresh;
    // Starts each case from an empty system; otherwise a `lastWrite` entry or a folder at the
    // output's path would carry over from an earlier case.
    system = fresh;
    AddSource(L"a.mp4");
    ASSERT_FALSE(Run({L"a.mp4"}).AnyFailed()) << c.what;
    c.change(system);
    const CapturesToTranscode left = Left({L"a.mp4"});
    EXPECT_EQ(left.Skipped, c.transcoded ? 1u : 0u) << c.what;
    EXPECT_EQ(left.Entries.empty(), c.transcoded) << c.what;
  }
}

TEST_F(TranscodedCapturesTest, AnOutputThatHasGoneLeavesTheRecordWithTheNextJob) {
  AddSource(L"a.mp4");
  AddSource(L"b.mp4");
  Run({L"a.mp4"});
  // Only the output goes; the capture a.mp4 stays in place, so its entry can drop out for no other
  // reason than the missing output.
  system.files.erase(kTranscode + L"\\a_07.04.2023_14-05-08_Uptime_2sec.mp4");
  Run({L"b.mp4"});
  const std::vector<TranscodedCapture> record = ReadTranscodedRecord(kTranscode, system);
  // An assertion that ends the test, since record[0] below needs an element.
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(record[0].Capture, L"b.mp4");
}

TEST(TranscodedRecord, ReadsBackWhatItWroteWhateverTheNamesHold) {
  // Spaces, a quote, a percent sign and characters outside ASCII must survive in names, and sizes
  // must at both ends of the 64-bit range, 0 and 18446744073709551615.
  const std::vector<TranscodedCapture> record{
      {L"x'y 100% \u00e4\u00f6 \u4e2d.mp4", {0, 0}, L"out (2).mp4"},
      {L"b.avi", {18446744073709551615u, 133254051090000000u}, L"b_Uptime_0sec.mp4"}};
  EXPECT_EQ(ParseTranscodedRecord(SerializeTranscodedRecord(record)), record);
  // An empty record is valid and reads as an empty list, unlike unreadable text, which gives no
  // value at all.
  EXPECT_EQ(ParseTranscodedRecord(SerializeTranscodedRecord({})), std::vector<TranscodedCapture>{});
}

// Whatever lies at the record's name, it is read as nothing recorded.
TEST(TranscodedRecord, ATextThatIsNotAWholeRecordIsNothingRecorded) {
  const std::string head = "Tavimorunder transcoded captures 1\n";
  // A capture line holds the size, the last write and then the name; the output line after it
  // completes the pair. Size and time match the files set up at the end of this test.
  const std::string item = "capture 9 133254051090000000 a.mp4\noutput a_Uptime_2sec.mp4\n";
  // The size past 64 bits is one more than the largest that the round trip above accepts. The
  // binary text gives its length of 5 because it begins with a zero byte, at which a plain C
  // string would end and merely repeat the empty case.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"another header", "Tavimorunder batch journal 1\n" + item + "end\n"},
      {"cut short before its end", head + item},
      {"cut short inside a line", head + item + "en"},
      {"a capture without its output", head + "capture 9 1 a.mp4\nend\n"},
      {"an output without its capture", head + "output a.mp4\nend\n"},
      {"a size that is no number", head + "capture nine 1 a.mp4\noutput b.mp4\nend\n"},
      {"a negative size", head + "capture -9 1 a.mp4\noutput b.mp4\nend\n"},
      {"a size past 64 bits", head + "capture 18446744073709551616 1 a.mp4\noutput b.mp4\nend\n"},
      {"no capture name", head + "capture 9 1 \noutput b.mp4\nend\n"},
      {"no output name", head + "capture 9 1 a.mp4\noutput \nend\n"},
      {"an unknown line", head + item + "colour red\nend\n"},
      {"lines after the end", head + item + "end\n" + item},
      {"binary bytes", std::string("\0\xff\xfe\n\n", 5)},
  };
  // The same pieces with their end line do parse, so each failure below comes from what its case
  // alters.
  ASSERT_TRUE(ParseTranscodedRecord(head + item + "end\n").has_value());
  for (const auto& c : cases) EXPECT_FALSE(ParseTranscodedRecord(c.text).has_value()) << c.what;

  FakeSystem system;
  system.files[kCapture + L"\\a.mp4"] = "a capture";
  system.files[kTranscode + L"\\a_Uptime_2sec.mp4"] = "video";
  // Capture, size, time and output all match the entry, so only the missing end line keeps a.mp4
  // from being skipped.
  system.files[kRecord] = head + item;  // cut short
  const CapturesToTranscode left = LeaveOutTranscoded({L"a.mp4"}, TestSettings().Paths, system);
  EXPECT_EQ(left.Entries, std::vector<std::wstring>{L"a.mp4"});
  // A finished job writes a whole record again in its place.
  RecordTranscoded(kTranscode, {L"b.mp4", {1, 2}, L"b.mp4"}, system);
  // Nothing of the cut-short text is carried over: a.mp4 is gone although its output is still
  // there.
  EXPECT_EQ(ReadTranscodedRecord(kTranscode, system), (std::vector<TranscodedCapture>{{L"b.mp4", {1, 2}, L"b.mp4"}}));
}

}  // namespace

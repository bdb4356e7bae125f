// The transcode batch's decisions against a fake system: which files a job
// leaves, renames and removes, and what it reports.
#include "transcode/batch_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "base/app_error.h"
#include "base/utf8_text.h"
#include "transcode/batch_journal.h"
#include "transcode_test_support.h"

namespace {

using namespace tavi;
using namespace tavi::testing;

class BatchRunnerTest : public ::testing::Test {
 protected:
  void AddSource(const std::wstring& entry) {
    system.files[kCapture + L"\\" + entry] = "source of " + std::string(entry.begin(), entry.end());
  }
  TranscodeBatchReport Run(const std::vector<std::wstring>& entries) {
    return runner.Run(settings, entries, system, host);
  }
  TranscodeJobOutcome RunOne() {
    AddSource(L"clip.mp4");
    const TranscodeBatchReport report = Run({L"clip.mp4"});
    EXPECT_EQ(report.Jobs.size(), 1u);
    return report.Jobs.empty() ? TranscodeJobOutcome{} : report.Jobs[0];
  }

  TranscodeBatchSettings settings = TestSettings();
  FakeSystem system;
  Host host;
  TranscodeBatchRunner runner;
};

TEST_F(BatchRunnerTest, AGoodEncodeGetsItsFinalNameAndItsLogLandsBesideIt) {
  host.choices = {{0, 0, true, true}};
  const TranscodeJobOutcome outcome = RunOne();
  EXPECT_FALSE(outcome.failed());
  EXPECT_EQ(outcome.Output, kBase + L"_Uptime_2sec.mp4");
  EXPECT_EQ(outcome.Log, kLog);
  EXPECT_FALSE(outcome.LogKeptTemporaryName);
  EXPECT_EQ(system.Outputs(), (std::map<std::wstring, std::string>{
                                  {L"clip_07.04.2023_14-05-08_Uptime_2sec.mp4", "video"},
                                  {L"clip_07.04.2023_14-05-08.log", "ffmpeg started on 2023-04-07\n"}}));
  // The command line is the one the job has always composed, with the
  // progress report's option added.
  ASSERT_EQ(system.encoderCalls.size(), 1u);
  EXPECT_EQ(system.encoderCalls[0],
            L"\"C:\\Program Files\\Tavi\\ffmpeg\\ffmpeg64\" -report -progress \"\\\\.\\pipe\\progress-1\" "
            L"-i \"C:\\T\\capture_video\\clip.mp4\" "
            L"-filter_complex scale=-2:720,pad=1280:720:(ow-iw)/2:(oh-ih)/2"
            L",fade=type=out:duration=1:start_time=2[v];[0:a]afade=type=out:duration=1:start_time=2[a] "
            L"-map [v] -map [a] -c:v libx264 <fade> \"" + kEncoded + L"\"");
  // The source's duration, then the output's, read back before it takes its name.
  const std::wstring probe =
      L"C:\\T\\ffmpeg\\ffprobe.exe -v quiet -select_streams 0 -show_entries "
      L"stream=duration -of default=noprint_wrappers=1:nokey=1 \"";
  EXPECT_EQ(system.probeCalls, (std::vector<std::wstring>{probe + kSource + L"\"", probe + kEncoded + L"\""}));
  EXPECT_EQ(system.madeFolders, std::vector<std::wstring>{kTranscode});
}

// Whether the encode is taken as a result, by the encoder's exit code and
// what lies at the output's first name before and what the encoder leaves
// at the output's name it was given.
struct EncodeCase {
  const char* name;
  std::uint32_t exitCode;
  std::optional<std::string> before;  // at the output's first name before the batch
  std::optional<std::string> after;   // what the encoder leaves at its output
  bool done;
  std::optional<std::string> leftAtFirstName;  // afterwards
  const wchar_t* reason;  // when the report names no error
};

class EncodeOutcome : public BatchRunnerTest, public ::testing::WithParamInterface<EncodeCase> {};

TEST_P(EncodeOutcome, OnlyAGoodEncodeIsRenamedAndOnlyWhatThisEncodeWroteIsRemoved) {
  const EncodeCase& c = GetParam();
  if (c.before) system.files[kEncoded] = *c.before;
  system.encoder = [&c](FakeSystem& s, const std::wstring& output, const std::wstring& report) {
    if (c.after) s.files[output] = *c.after;
    else s.files.erase(output);
    s.files[report] = "frame= 10\n";
    return c.exitCode;
  };
  const TranscodeJobOutcome outcome = RunOne();
  // A file at the first name sends the job to the next name of its series.
  const std::wstring jobBase = c.before ? kBase + L" (2)" : kBase;
  EXPECT_EQ(outcome.failed(), !c.done);
  EXPECT_EQ(system.FileSize(kEncoded).has_value(), c.leftAtFirstName.has_value());
  if (c.leftAtFirstName) EXPECT_EQ(system.files[kEncoded], *c.leftAtFirstName);
  EXPECT_FALSE(c.before && system.files.count(jobBase + L".mp4")) << "the job's own output is renamed or removed";
  const bool renamed = system.files.count(jobBase + L"_Uptime_2sec.mp4") != 0;
  EXPECT_EQ(renamed, c.done);
  if (c.done) {
    EXPECT_EQ(outcome.Output, jobBase + L"_Uptime_2sec.mp4");
    EXPECT_EQ(system.files[outcome.Output], *c.after);
  } else {
    EXPECT_EQ(outcome.Result, JobResult::kEncodeFailed);
    EXPECT_EQ(outcome.Output, L"");
    EXPECT_EQ(outcome.Reason, c.reason);
  }
  EXPECT_EQ(outcome.Log, jobBase + L".log") << "the log lands at its name either way";
  EXPECT_EQ(system.files[kSource], "source of clip.mp4");
}

INSTANTIATE_TEST_SUITE_P(
    Encodes, EncodeOutcome,
    ::testing::Values(
        EncodeCase{"Finished", 0, {}, "video", true, {}, L""},
        EncodeCase{"ExitZeroButEmpty", 0, {}, "", false, {}, L"the encoder left an empty output"},
        EncodeCase{"ExitZeroButNoOutput", 0, {}, {}, false, {}, L"the encoder left no output"},
        EncodeCase{"ConversionFailedEmpty", 1, {}, "", false, {}, L"the encoder ended with exit code 1"},
        EncodeCase{"KilledMidFile", 1, {}, "partial", false, {}, L"the encoder ended with exit code 1"},
        EncodeCase{"Crashed", 0xC0000005u, {}, "partial", false, {}, L"the encoder ended with exit code 0xC0000005"},
        // A file left at the first name by an earlier run: the encoder never
        // meets it, and it stays as it was whatever the encode does.
        EncodeCase{"FailedBesideAnEarlierFile", 1, "earlier", "", false, "earlier",
                   L"the encoder ended with exit code 1"},
        EncodeCase{"KilledBesideAnEarlierFile", 1, "earlier", "partial", false, "earlier",
                   L"the encoder ended with exit code 1"},
        EncodeCase{"FinishedBesideAnEarlierFile", 0, "earlier", "video", true, "earlier", L""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchRunnerTest, AFailedEncodeGivesTheErrorLineOfItsOwnLog) {
  system.encoder = [](FakeSystem& s, const std::wstring& output, const std::wstring& report) {
    s.files[output] = "";
    s.files[report] = "[h264_nvenc @ 0000000000cf2ac0] Cannot load nvcuda.dll\r\nConversion failed!\r\n";
    return 1u;
  };
  const TranscodeJobOutcome outcome = RunOne();
  EXPECT_EQ(outcome.Reason, L"Cannot load nvcuda.dll");
  EXPECT_EQ(outcome.Log, kLog);
  EXPECT_EQ(system.Outputs().size(), 1u) << "only the log stays";
}

TEST_F(BatchRunnerTest, AnEncoderThatWroteNoLogLeavesNoneAndSaysSo) {
  system.encoder = [](FakeSystem&, const std::wstring&, const std::wstring&) { return 0xFFFFFFFFu; };
  const TranscodeJobOutcome outcome = RunOne();
  EXPECT_EQ(outcome.Reason, L"no log was written");
  EXPECT_EQ(outcome.Log, L"");
  EXPECT_TRUE(system.Outputs().empty()) << "the reserved, empty report name is removed";
}

TEST_F(BatchRunnerTest, TheReportGoesToAFreshAsciiNameAndNeverReplacesALogThatIsThere) {
  // The log's own name, free when the job chose its names, is taken while the encoder runs.
  system.encoder = [](FakeSystem& s, const std::wstring& output, const std::wstring& report) {
    s.files[output] = "video";
    s.files[report] = "ffmpeg started on 2023-04-07\n";
    s.files[kLog] = "the user's own notes";
    return 0u;
  };
  // A report left under a temporary name by an earlier job of the same millisecond.
  system.files[kTranscode + L"\\tavi-report-1002500-1.log"] = "an earlier report";
  // And one left by an earlier run in the job's own folder.
  system.files[kTranscode + L"\\.tavimorunder-job\\run1.log"] = "a report of another job";
  const TranscodeJobOutcome outcome = RunOne();
  const std::wstring temporary = kTranscode + L"\\tavi-report-1002500-2.log";
  // A name of ASCII letters relative to the folder the encoder runs in: the
  // letters of the folders above cannot keep the encoder from opening it.
  EXPECT_EQ(system.ffreports, std::vector<std::wstring>{L"file='.tavimorunder-job/run1.log'"});
  EXPECT_EQ(system.encoderFolders, std::vector<std::wstring>{kTranscode});
  EXPECT_FALSE(outcome.failed());
  EXPECT_EQ(outcome.Log, temporary);
  EXPECT_TRUE(outcome.LogKeptTemporaryName);
  EXPECT_EQ(system.files[temporary], "ffmpeg started on 2023-04-07\n");
  EXPECT_EQ(system.files[kLog], "the user's own notes");
  EXPECT_EQ(system.files[kTranscode + L"\\tavi-report-1002500-1.log"], "an earlier report");
  EXPECT_FALSE(system.PathExists(kTranscode + L"\\.tavimorunder-job")) << "the job's own folder goes with it";
}

TEST_F(BatchRunnerTest, ATakenFinalNameKeepsTheOutputAtItsFirstName) {
  system.files[kBase + L"_Uptime_2sec.mp4"] = "an earlier result";
  const TranscodeJobOutcome outcome = RunOne();
  EXPECT_FALSE(outcome.failed());
  EXPECT_EQ(outcome.Output, kEncoded);
  EXPECT_EQ(system.files[kEncoded], "video");
  EXPECT_EQ(system.files[kBase + L"_Uptime_2sec.mp4"], "an earlier result");
}

struct ProbeCase {
  const char* name;
  std::string prints;
  const wchar_t* reason;
};

class UnreadableDuration : public BatchRunnerTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(UnreadableDuration, FailsThatFileWithoutAnEncodeAndTheBatchGoesOn) {
  host.choices = {{0, 0, true, false}};
  AddSource(L"a.mp4");
  AddSource(L"b.mp4");
  system.probePrintsFor[kCapture + L"\\a.mp4"] = GetParam().prints;
  const TranscodeBatchReport report = Run({L"a.mp4", L"b.mp4"});
  ASSERT_EQ(report.Jobs.size(), 2u);
  EXPECT_EQ(report.Jobs[0].Result, JobResult::kDurationUnreadable);
  EXPECT_EQ(report.Jobs[0].Reason, GetParam().reason);
  EXPECT_EQ(report.Jobs[0].Log, L"");
  EXPECT_FALSE(report.Jobs[1].failed());
  ASSERT_EQ(system.encoderCalls.size(), 1u) << "only the second file is encoded";
  EXPECT_NE(system.encoderCalls[0].find(L"b.mp4"), std::wstring::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Probes, UnreadableDuration,
    ::testing::Values(ProbeCase{"NotAvailable", "N/A\r\n", L"its duration could not be read (the probe printed \"N/A\")"},
                      ProbeCase{"Nothing", "", L"its duration could not be read (the probe printed nothing)"},
                      ProbeCase{"TwoLines", "junk\r\nmore junk\r\n",
                                L"its duration could not be read (the probe printed \"junk more junk\")"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchRunnerTest, AProbeThatDoesNotEndInTimeFailsItsFileAndTheBatchGoesOn) {
  host.choices = {{0, 0, true, false}};
  AddSource(L"a.mp4");
  AddSource(L"b.mp4");
  system.probeTimesOutFor.insert(kCapture + L"\\a.mp4");
  const TranscodeBatchReport report = Run({L"a.mp4", L"b.mp4"});
  ASSERT_EQ(report.Jobs.size(), 2u);
  EXPECT_EQ(report.Jobs[0].Result, JobResult::kDurationUnreadable);
  EXPECT_EQ(report.Jobs[0].Reason, L"its duration could not be read (the probe did not end within 30 s)");
  EXPECT_FALSE(report.Jobs[1].failed());
  EXPECT_EQ(system.encoderCalls.size(), 1u);
}

TEST_F(BatchRunnerTest, AnEncoderThatCannotBeStartedIsTheReasonWithItsPath) {
  system.encoderStartError = L"The system cannot find the file specified";
  const TranscodeJobOutcome outcome = RunOne();
  EXPECT_EQ(outcome.Result, JobResult::kEncodeFailed);
  EXPECT_EQ(outcome.Reason, L"C:\\Program Files\\Tavi\\ffmpeg\\ffmpeg64.exe could not be started: The system cannot find the file specified");
  EXPECT_EQ(outcome.Log, L"");
  EXPECT_TRUE(system.Outputs().empty()) << "the reserved report name goes again";
}

TEST_F(BatchRunnerTest, OneBatchGoesOnPastAVanishedSourceAndAnUnreadableDuration) {
  host.choices = {{0, 0, true, false}};
  for (const wchar_t* entry : {L"1.mp4", L"2.mp4", L"3.mp4"}) AddSource(entry);
  system.probePrintsFor[kCapture + L"\\2.mp4"] = "N/A\r\n";
  const TranscodeBatchReport report = Run({L"1.mp4", L"gone.mp4", L"2.mp4", L"3.mp4"});
  ASSERT_EQ(report.Jobs.size(), 4u);
  EXPECT_EQ(report.Jobs[1].Entry, L"gone.mp4");
  EXPECT_EQ(report.Jobs[1].Result, JobResult::kSourceGone);
  EXPECT_EQ(report.Jobs[1].Reason, L"no longer in the capture folder");
  EXPECT_EQ(report.Jobs[2].Result, JobResult::kDurationUnreadable);
  const auto sourceProbes = std::count_if(system.probeCalls.begin(), system.probeCalls.end(),
                                          [](const std::wstring& call) { return call.find(kCapture) != std::wstring::npos; });
  EXPECT_EQ(sourceProbes, 3) << "a vanished source is not probed";
  EXPECT_EQ(system.encoderCalls.size(), 2u);
  EXPECT_TRUE(report.AnyFailed());
  EXPECT_FALSE(report.Stopped);
  EXPECT_EQ(host.events, (std::vector<std::wstring>{L"start 0/4 1.mp4", L"end 0 done", L"start 1/4 gone.mp4",
                                                     L"end 1 failed", L"start 2/4 2.mp4", L"end 2 failed",
                                                     L"start 3/4 3.mp4", L"end 3 done"}));
}

// A capture another program still writes, or one named as a Windows device
// (its path opens the device, not the file listed), is neither probed nor
// encoded: it fails with its reason, stays as it is for a later batch, and
// the batch goes on.
TEST_F(BatchRunnerTest, ACaptureThatCannotBeReadNowFailsWithItsReasonUntouchedAndTheBatchGoesOn) {
  const struct {
    const wchar_t* entry;
    bool beingWritten;
    JobResult result;
    const wchar_t* reason;
  } cases[] = {{L"recording.mp4", true, JobResult::kStillBeingWritten, L"it is still being written"},
               {L"nul.mp4", false, JobResult::kDeviceName, L"Windows keeps its name for a device"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(EncodeUtf8(c.entry));
    system = FakeSystem();
    const std::wstring path = kCapture + L"\\" + c.entry;
    AddSource(c.entry);
    AddSource(L"done.mp4");
    if (c.beingWritten) system.beingWritten.insert(path);
    const std::string before = system.files[path];
    const TranscodeBatchReport report = Run({c.entry, L"done.mp4"});
    ASSERT_EQ(report.Jobs.size(), 2u);
    EXPECT_EQ(report.Jobs[0].Result, c.result);
    EXPECT_EQ(report.Jobs[0].Reason, c.reason);
    EXPECT_FALSE(report.Jobs[1].failed());
    EXPECT_EQ(system.encoderCalls.size(), 1u);
    for (const std::wstring& call : system.probeCalls) EXPECT_EQ(call.find(c.entry), std::wstring::npos);
    EXPECT_EQ(system.files[path], before);
  }
}

// A transcode folder that cannot take a file (a file of that name, a link
// that leads nowhere, no right to write, a full disk) is each file's reason,
// found before its probe and its encoder, and asked again for every file.
TEST_F(BatchRunnerTest, ATranscodeFolderThatCannotTakeAFileIsEachFilesReason) {
  const struct {
    FolderWriteFailure failure;
    const wchar_t* reason;
  } cases[] = {{{false, L"Access is denied"}, L"the transcode folder cannot be written: Access is denied"},
               {{true, {}}, L"the disk is full"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(EncodeUtf8(c.reason));
    system = FakeSystem();
    AddSource(L"a.mp4");
    AddSource(L"b.mp4");
    system.folderFailure = c.failure;
    const TranscodeBatchReport report = Run({L"a.mp4", L"b.mp4"});
    ASSERT_EQ(report.Jobs.size(), 2u);
    for (const TranscodeJobOutcome& job : report.Jobs) {
      EXPECT_EQ(job.Result, JobResult::kOutputFolderUnusable);
      EXPECT_EQ(job.Reason, c.reason);
      EXPECT_EQ(job.Log, L"");
    }
    EXPECT_EQ(system.writeChecks, (std::vector<std::wstring>{kTranscode, kTranscode}));
    EXPECT_TRUE(system.probeCalls.empty());
    EXPECT_TRUE(system.encoderCalls.empty());
  }
}

// An encode that fails for want of room says so, whether FFmpeg could still
// write that into its report or the disk took not even that; a failure with
// room left is told as before.
TEST_F(BatchRunnerTest, AnEncodeThatRanOutOfRoomSaysTheDiskIsFull) {
  const struct {
    const char* name;
    std::string report;
    std::uint64_t freeAfter;
    std::wstring log, reason;
  } cases[] = {
      {"FfmpegSaysSo", "[mp4 @ 00a] av_interleaved_write_frame(): No space left on device\nConversion failed!\n",
       50'000'000'000, kLog, L"the disk is full"},
      {"NoRoomForTheReport", "", 4096, L"", L"the disk is full"},
      {"RoomLeft", "", 2 << 20, L"", L"no log was written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    system = FakeSystem();
    system.encoder = [&c](FakeSystem& s, const std::wstring& output, const std::wstring& report) {
      s.files[output] = "part of a video";
      s.files[report] = c.report;
      s.freeBytes = c.freeAfter;
      return 1u;
    };
    const TranscodeJobOutcome outcome = RunOne();
    EXPECT_EQ(outcome.Result, JobResult::kEncodeFailed);
    EXPECT_EQ(outcome.Reason, c.reason);
    EXPECT_EQ(outcome.Log, c.log);
    EXPECT_FALSE(system.files.count(kEncoded)) << "what the failed encode wrote is removed";
  }
}

// The capture folder removed while a file's probe or its encode runs: that
// file, and every one after it, is no longer in the capture folder, however
// the tools put it.
TEST_F(BatchRunnerTest, ACaptureFolderRemovedDuringAJobGivesItAndEveryLaterFileThatReason) {
  const auto removeCaptureFolder = [](FakeSystem& s) {
    std::erase_if(s.files, [](const auto& file) { return file.first.starts_with(kCapture + L"\\"); });
  };
  for (const bool whileEncoding : {false, true}) {
    SCOPED_TRACE(whileEncoding ? "while encoding" : "while probing");
    system = FakeSystem();
    host.choices = {{0, 0, true, false}};
    for (const wchar_t* entry : {L"a.mp4", L"b.mp4", L"c.mp4"}) AddSource(entry);
    if (whileEncoding) {
      system.encoder = [&](FakeSystem& s, const std::wstring&, const std::wstring& report) {
        removeCaptureFolder(s);
        s.files[report] = "C:\\T\\capture_video\\a.mp4: No such file or directory\n";
        return 1u;
      };
    } else {
      system.probePrints = "";
      system.whileProbing = removeCaptureFolder;
    }
    const TranscodeBatchReport report = Run({L"a.mp4", L"b.mp4", L"c.mp4"});
    ASSERT_EQ(report.Jobs.size(), 3u);
    for (const TranscodeJobOutcome& job : report.Jobs) {
      EXPECT_EQ(job.Result, JobResult::kSourceGone) << EncodeUtf8(job.Entry);
      EXPECT_EQ(job.Reason, L"no longer in the capture folder") << EncodeUtf8(job.Entry);
    }
    EXPECT_EQ(report.Jobs[0].Log, whileEncoding ? kBase.substr(0, kBase.rfind(L'\\') + 1) + L"a_07.04.2023_14-05-08.log"
                                                : L"")
        << "the encoder's report stays";
    EXPECT_EQ(system.encoderCalls.size(), whileEncoding ? 1u : 0u);
  }
}

// A capture whose output would have a path longer than the tools open fails
// with that length before anything opens it, its own name or a number after
// it; one just short of it is transcoded and named as any other.
TEST_F(BatchRunnerTest, AnOutputPathLongerThanTheToolsOpenIsTheReason) {
  // "C:\T\transcode_video\" + stem + "_07.04.2023_14-05-08" + "_Uptime_999999sec.mp4"
  const std::size_t fittingStem = 259 - kTranscode.size() - 1 - 20 - 21;
  const std::wstring fits(fittingStem, L'f'), longer(fittingStem + 1, L'l'), numbered(fittingStem - 3, L'n');
  const std::wstring numberedBase = kTranscode + L"\\" + numbered + L"_07.04.2023_14-05-08";
  system.files[numberedBase + L".mp4"] = "an earlier result";  // its next name takes " (2)"
  for (const std::wstring& stem : {longer, fits, numbered}) AddSource(stem + L".mp4");
  const TranscodeBatchReport report = Run({longer + L".mp4", fits + L".mp4", numbered + L".mp4"});
  ASSERT_EQ(report.Jobs.size(), 3u);
  const std::wstring reason = L" characters long; Windows tools open at most 259";
  EXPECT_EQ(report.Jobs[0].Result, JobResult::kPathTooLong);
  EXPECT_EQ(report.Jobs[0].Reason, L"the output's path would be 260" + reason);
  EXPECT_FALSE(report.Jobs[1].failed()) << EncodeUtf8(report.Jobs[1].Reason);
  EXPECT_EQ(report.Jobs[1].Output, kTranscode + L"\\" + fits + L"_07.04.2023_14-05-08_Uptime_2sec.mp4");
  EXPECT_EQ(report.Jobs[2].Result, JobResult::kPathTooLong);
  EXPECT_EQ(report.Jobs[2].Reason, L"the output's path would be 260" + reason);
  ASSERT_EQ(system.encoderCalls.size(), 1u);
  EXPECT_EQ(system.probeCalls.size(), 3u) << "the source and the output of the one that fits, and the numbered one";
  EXPECT_EQ(system.files[numberedBase + L".mp4"], "an earlier result");
}

TEST_F(BatchRunnerTest, AMissingProbeEndsTheBatch) {
  host.choices = {{0, 0, true, false}};
  AddSource(L"1.mp4");
  AddSource(L"2.mp4");
  system.probeMissing = true;
  try {
    Run({L"1.mp4", L"2.mp4"});
    FAIL() << "the batch went on";
  } catch (const AppError& error) {
    EXPECT_EQ(error.message(), L"Could not execute command line!");
  }
  EXPECT_TRUE(system.encoderCalls.empty());
}

// Dates the packed file date cannot hold are named to the second; the
// others keep its even seconds.
TEST_F(BatchRunnerTest, AnyFileDateIsTranscodedAndNamedWithItsOwnDate) {
  const struct {
    const wchar_t* entry;
    CalendarTime written;
    const wchar_t* base;
  } cases[] = {
      {L"a.mp4", {1979, 12, 31, 23, 59, 59, 500}, L"a_31.12.1979_23-59-59"},
      {L"b.mp4", {2023, 4, 7, 14, 5, 9, 0}, L"b_07.04.2023_14-05-08"},
      {L"c.mp4", {2110, 1, 1, 0, 0, 1, 0}, L"c_01.01.2110_00-00-01"},
  };
  std::vector<std::wstring> entries;
  for (const auto& c : cases) {
    AddSource(c.entry);
    system.writtenAt[kCapture + L"\\" + c.entry] = c.written;
    entries.push_back(c.entry);
  }
  const TranscodeBatchReport report = Run(entries);
  ASSERT_EQ(report.Jobs.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::wstring base = kTranscode + L"\\" + cases[i].base;
    EXPECT_FALSE(report.Jobs[i].failed()) << report.Jobs[i].Reason;
    EXPECT_EQ(report.Jobs[i].Output, base + L"_Uptime_2sec.mp4");
    EXPECT_EQ(report.Jobs[i].Log, base + L".log");
  }
}

// The first base of the series whose .mp4 and .log are both free, a file or a
// folder taking a name alike; everything the job writes follows that base,
// and what was there stays.
struct TakenCase {
  const char* name;
  std::vector<std::wstring> files;    // names in the transcode folder before the batch
  std::vector<std::wstring> folders;  // likewise
  const wchar_t* base;                // the job's base
};

class FirstFreeBase : public BatchRunnerTest, public ::testing::WithParamInterface<TakenCase> {};

TEST_P(FirstFreeBase, NamesTheOutputTheLogAndTheFinalName) {
  const TakenCase& c = GetParam();
  for (const std::wstring& name : c.files) system.files[kTranscode + L"\\" + name] = "earlier";
  for (const std::wstring& name : c.folders) system.folders.insert(kTranscode + L"\\" + name);
  const std::map<std::wstring, std::string> before = system.Outputs();
  const TranscodeJobOutcome outcome = RunOne();
  const std::wstring base = kTranscode + L"\\" + c.base;
  EXPECT_FALSE(outcome.failed()) << outcome.Reason;
  ASSERT_EQ(system.encoderCalls.size(), 1u);
  EXPECT_TRUE(system.encoderCalls[0].ends_with(L" -c:v libx264 <nofade> \"" + base + L".mp4\""))
      << "the command line keeps its form";
  EXPECT_EQ(outcome.Output, base + L"_Uptime_2sec.mp4");
  EXPECT_EQ(outcome.Log, base + L".log");
  EXPECT_FALSE(outcome.LogKeptTemporaryName);
  std::map<std::wstring, std::string> after = system.Outputs();
  EXPECT_EQ(after.size(), before.size() + 2) << "the result and its log, nothing else";
  for (const auto& [name, bytes] : before) EXPECT_EQ(after[name], bytes);
  for (const std::wstring& folder : c.folders) EXPECT_TRUE(system.folders.count(kTranscode + L"\\" + folder));
}

INSTANTIATE_TEST_SUITE_P(
    Names, FirstFreeBase,
    ::testing::Values(
        TakenCase{"OutputTakenByAFile",
                  {L"clip_07.04.2023_14-05-08.mp4"}, {}, L"clip_07.04.2023_14-05-08 (2)"},
        TakenCase{"OutputTakenByAFolder", {}, {L"clip_07.04.2023_14-05-08.mp4"}, L"clip_07.04.2023_14-05-08 (2)"},
        TakenCase{"LogOnly", {L"clip_07.04.2023_14-05-08.log"}, {}, L"clip_07.04.2023_14-05-08 (2)"},
        TakenCase{"LogTakenByAFolder", {}, {L"clip_07.04.2023_14-05-08.log"}, L"clip_07.04.2023_14-05-08 (2)"},
        // Two earlier runs: the first with its result renamed, the second kept at its first name.
        TakenCase{"TwoEarlierRuns",
                  {L"clip_07.04.2023_14-05-08.log", L"clip_07.04.2023_14-05-08_Uptime_2sec.mp4",
                   L"clip_07.04.2023_14-05-08 (2).mp4", L"clip_07.04.2023_14-05-08 (2).log"},
                  {},
                  L"clip_07.04.2023_14-05-08 (3)"},
        // A gap in the series is filled.
        TakenCase{"Gap",
                  {L"clip_07.04.2023_14-05-08.mp4", L"clip_07.04.2023_14-05-08 (3).mp4"}, {},
                  L"clip_07.04.2023_14-05-08 (2)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchRunnerTest, WhenEveryNameOfTheSeriesIsTakenThatFileFailsAndTheBatchGoesOn) {
  for (int number = 1; number <= 10000; ++number)
    system.files[kBase + (number == 1 ? L"" : L" (" + std::to_wstring(number) + L")") + L".log"] = "";
  AddSource(L"clip.mp4");
  AddSource(L"other.mp4");
  const TranscodeBatchReport report = Run({L"clip.mp4", L"other.mp4"});
  ASSERT_EQ(report.Jobs.size(), 2u);
  EXPECT_EQ(report.Jobs[0].Result, JobResult::kNoFreeName);
  EXPECT_EQ(report.Jobs[0].Reason,
            L"no free name for its output (\"clip_07.04.2023_14-05-08.mp4\" to "
            L"\"clip_07.04.2023_14-05-08 (10000).mp4\" or their logs are all taken)");
  EXPECT_EQ(report.Jobs[0].Log, L"");
  EXPECT_FALSE(report.Jobs[1].failed());
  ASSERT_EQ(system.encoderCalls.size(), 1u) << "no encoder for the file without a name";
  EXPECT_NE(system.encoderCalls[0].find(L"other.mp4"), std::wstring::npos);
  EXPECT_EQ(system.Outputs().size(), 10000u + 2) << "no report left behind";
}

TEST_F(BatchRunnerTest, ChoicesAreReadAsEachJobStartsAndOnesWithoutARowKeepTheLastJobsValues) {
  for (const wchar_t* entry : {L"1.mp4", L"2.mp4", L"3.mp4"}) AddSource(entry);
  // 4K H.265; then sizes and codecs without a row; then HD with 16:9.
  host.choices = {{2, 1, false, false}, {7, -1, false, false}, {0, 5, false, true}};
  Run({L"1.mp4", L"2.mp4"});
  Run({L"3.mp4"});  // a later batch still has the values of the last job
  ASSERT_EQ(system.encoderCalls.size(), 3u);
  EXPECT_NE(system.encoderCalls[0].find(L"scale=-2:2160 <x265> <nofade>"), std::wstring::npos);
  EXPECT_NE(system.encoderCalls[1].find(L"scale=-2:2160 <x265> <nofade>"), std::wstring::npos);
  EXPECT_NE(system.encoderCalls[2].find(L"scale=-2:720,pad=1280:720:(ow-iw)/2:(oh-ih)/2 <x265> <nofade>"),
            std::wstring::npos);
}

TEST_F(BatchRunnerTest, AStopRequestEndsTheBatchBeforeTheNextFile) {
  for (const wchar_t* entry : {L"1.mp4", L"2.mp4", L"3.mp4"}) AddSource(entry);
  host.stopBefore = 1;
  const TranscodeBatchReport report = Run({L"1.mp4", L"2.mp4", L"3.mp4"});
  EXPECT_TRUE(report.Stopped);
  EXPECT_EQ(report.EntryCount, 3u);
  ASSERT_EQ(report.Jobs.size(), 1u);
  EXPECT_FALSE(report.Jobs[0].failed()) << "the running file finished and was named";
  EXPECT_EQ(system.encoderCalls.size(), 1u);
}

TEST_F(BatchRunnerTest, AnEmptyListDoesNothing) {
  const TranscodeBatchReport report = Run({});
  EXPECT_TRUE(report.Jobs.empty());
  EXPECT_FALSE(report.AnyFailed());
  EXPECT_TRUE(system.madeFolders.empty());
  EXPECT_TRUE(system.awake.empty()) << "no file, no reason to keep the system awake";
}

// The running file's share, from the encoder's progress report against the
// clip's duration: the probe says 4 s; where it cannot be read (without
// fade-out) the encoder's report says 8 s; the pieces split lines anywhere.
struct ProgressCase {
  const char* name;
  bool fade;
  std::string probePrints;
  std::string reportStart;
  std::vector<double> shares;
};

class JobProgress : public BatchRunnerTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(JobProgress, FollowsTheEncodersReportAgainstTheClipsDuration) {
  host.choices = {{0, 0, GetParam().fade, false}};
  system.probePrints = GetParam().probePrints;
  system.reportStart = GetParam().reportStart;
  system.progressPieces = {"frame=10\nout_time_us=-23220\nprogress=continue\nout_time_us=1000000\nprogr",
                           "ess=continue\nout_time_ms=2000000\r\nout_", "time=00:00:02.000000\nprogress=continue\n",
                           "out_time_us=9000000\nprogress=end\n"};
  RunOne();
  std::vector<double> shares;
  for (const Host::Progress& p : host.progress) {
    EXPECT_EQ(p.index, 0u);
    EXPECT_EQ(p.count, 1u);
    shares.push_back(p.share);
  }
  EXPECT_EQ(shares, GetParam().shares);
}

const std::string kReportHead =
    "ffmpeg started on 2023-04-07\nInput #0, mov,mp4, from 'clip.mp4':\n  Duration: 00:00:08.00, start: 0.000000\n";

INSTANTIATE_TEST_SUITE_P(
    Durations, JobProgress,
    ::testing::Values(ProgressCase{"FromTheProbe", true, "4.000000\r\n", kReportHead, {0.25, 0.5, 0.5, 1.0}},
                      ProgressCase{"FromTheEncodersReport", false, "", kReportHead, {0.125, 0.25, 0.25, 1.0}},
                      // Unknown until the end: the host shows the files done only.
                      ProgressCase{"Unknown", false, "", "Input #0\n  Duration: N/A, bitrate: N/A\n", {1.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchRunnerTest, WithoutAProgressChannelTheEncoderGetsNoProgressOption) {
  system.progressChannel.reset();
  system.progressPieces = {"out_time_us=1000000\nprogress=end\n"};
  EXPECT_FALSE(RunOne().failed());
  ASSERT_EQ(system.encoderCalls.size(), 1u);
  EXPECT_EQ(system.encoderCalls[0].find(L"-progress"), std::wstring::npos);
  EXPECT_TRUE(host.progress.empty());
}

// Awake from the first file until the batch returns, whichever way it returns.
struct AwakeCase {
  const char* name;
  std::size_t stopBefore;
  bool probeMissing;
};

class SystemAwake : public BatchRunnerTest, public ::testing::WithParamInterface<AwakeCase> {};

TEST_P(SystemAwake, IsAskedForOnceAndReleasedOnEveryWayOut) {
  for (const wchar_t* entry : {L"1.mp4", L"2.mp4"}) AddSource(entry);
  host.choices = {{0, 0, /*fade=*/true, false}};
  host.stopBefore = GetParam().stopBefore;
  system.probeMissing = GetParam().probeMissing;
  try {
    Run({L"1.mp4", L"2.mp4"});
  } catch (const AppError&) {
    EXPECT_TRUE(GetParam().probeMissing);
  }
  EXPECT_EQ(system.awake, (std::vector<bool>{true, false}));
}

INSTANTIATE_TEST_SUITE_P(WaysOut, SystemAwake,
                         ::testing::Values(AwakeCase{"End", SIZE_MAX, false}, AwakeCase{"Stop", 1, false},
                                           AwakeCase{"Error", SIZE_MAX, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An output counts only when its duration reads back as its source's, within
// a second; any other is removed as incomplete, its log kept.
struct ReadBackCase {
  const char* name;
  std::string source;                // what the probe prints for the source
  std::optional<std::string> output;  // for the output; nothing: the probe does not end in time
  bool done;
};

class OutputReadBack : public BatchRunnerTest, public ::testing::WithParamInterface<ReadBackCase> {};

TEST_P(OutputReadBack, OnlyAnOutputAsLongAsItsSourceIsKept) {
  const ReadBackCase& c = GetParam();
  system.probePrints = c.source;
  if (c.output) system.probePrintsFor[kEncoded] = *c.output;
  else system.probeTimesOutFor.insert(kEncoded);
  const TranscodeJobOutcome outcome = RunOne();
  EXPECT_EQ(outcome.failed(), !c.done);
  EXPECT_FALSE(system.PathExists(kEncoded));
  if (c.done) {
    EXPECT_EQ(outcome.Output, kBase + L"_Uptime_2sec.mp4");
  } else {
    EXPECT_EQ(outcome.Reason, L"the output is incomplete");
    EXPECT_EQ(outcome.Output, L"");
    EXPECT_FALSE(system.PathExists(kBase + L"_Uptime_2sec.mp4"));
  }
  EXPECT_EQ(outcome.Log, kLog);
  EXPECT_EQ(system.Outputs().size(), c.done ? 2u : 1u) << "the result and its log, or the log alone";
}

INSTANTIATE_TEST_SUITE_P(
    Durations, OutputReadBack,
    ::testing::Values(ReadBackCase{"Same", "3.000000\r\n", "3.000000\r\n", true},
                      ReadBackCase{"ASecondShort", "3.000000\r\n", "2.000000\r\n", true},
                      ReadBackCase{"LongerWithinASecond", "3.000000\r\n", "3.960000\r\n", true},
                      ReadBackCase{"MoreThanASecondShort", "3.000000\r\n", "1.990000\r\n", false},
                      ReadBackCase{"MoreThanASecondLong", "3.000000\r\n", "4.010000\r\n", false},
                      ReadBackCase{"Unreadable", "3.000000\r\n", "N/A\r\n", false},
                      ReadBackCase{"NothingPrinted", "3.000000\r\n", "", false},
                      ReadBackCase{"ProbeDidNotEnd", "3.000000\r\n", std::nullopt, false},
                      // Without the source's duration any readable one will do,
                      // but an output that reads as nothing is still no output.
                      ReadBackCase{"SourceUnknown", "N/A\r\n", "7.000000\r\n", true},
                      ReadBackCase{"BothUnknown", "N/A\r\n", "N/A\r\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchRunnerTest, AJoinedOutputCountsOnlyWhenItHoldsTheWholeSource) {
  const struct {
    const char* what;
    std::string joined;
    bool done;
  } cases[] = {{"last part lost", MediaSpan(0, 60) + MediaSpan(60, 120), false},
               {"last frames lost", MediaSpan(0, 60) + MediaSpan(60, 120) + MediaSpan(120, 149.2), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    system = FakeSystem();
    system.files[kSource] = MediaSpan(0, 150);
    system.encoder = FfmpegLike{};
    system.join = [&c](FakeSystem& s, const std::wstring& line, const std::wstring& dir) {
      ConcatLike{}(s, line, dir);
      s.files[kEncoded] = c.joined;
      return ToolRun{};
    };
    const TranscodeBatchReport report = Run({L"clip.mp4"});
    ASSERT_EQ(report.Jobs.size(), 1u);
    ASSERT_EQ(system.toolCalls.size(), 1u) << "encoded in parts and joined";
    EXPECT_EQ(report.Jobs[0].failed(), !c.done);
    if (!c.done) {
      EXPECT_EQ(report.Jobs[0].Reason, L"the output is incomplete");
    }
    EXPECT_FALSE(system.PathExists(kEncoded));
    EXPECT_EQ(system.PathExists(report.Jobs[0].Output), c.done);
    EXPECT_FALSE(system.PathExists(kTranscode + L"\\.tavimorunder-job"));
    EXPECT_TRUE(FilesUnder(system, kTranscode + L"\\.tavimorunder-job").empty());
  }
}

TEST_F(BatchRunnerTest, APausedEncoderLetsTheSystemSleepUntilItGoesOn) {
  system.encoder = [](FakeSystem& s, const std::wstring& output, const std::wstring& report) {
    s.runningProgress->PauseApplied(true);
    s.runningProgress->PauseApplied(false);
    s.files[output] = "video";
    s.files[report] = "report\n";
    return 0u;
  };
  EXPECT_FALSE(RunOne().failed());
  EXPECT_EQ(system.awake, (std::vector<bool>{true, false, true, false}));
}

TEST_F(BatchRunnerTest, AnAbandonedEncoderEndsTheBatchAtOnceAndLeavesItsWorkForALaterStart) {
  system.files[kCapture + L"\\a.mp4"] = MediaSpan(0, 3);
  system.files[kCapture + L"\\long.mp4"] = MediaSpan(0, 150);
  system.files[kCapture + L"\\c.mp4"] = MediaSpan(0, 3);
  system.encoder = FfmpegLike{2};  // abandoned before a third part
  system.join = ConcatLike{};
  const TranscodeBatchReport report = Run({L"a.mp4", L"long.mp4", L"c.mp4"});

  EXPECT_TRUE(report.Abandoned);
  EXPECT_FALSE(report.Stopped);
  ASSERT_EQ(report.Jobs.size(), 1u) << "the abandoned job has no outcome";
  EXPECT_FALSE(report.Jobs[0].failed());
  EXPECT_EQ(system.encoderCalls.size(), 2u) << "the file after it is not started";
  EXPECT_TRUE(system.toolCalls.empty());
  EXPECT_EQ(system.awake, (std::vector<bool>{true, false}));

  const std::wstring job = kTranscode + L"\\.tavimorunder-job";
  const std::wstring longBase = kTranscode + L"\\long_07.04.2023_14-05-08";
  const std::optional<BatchJournal> journal = ParseJournal(system.files[kTranscode + L"\\.tavimorunder-batch"]);
  ASSERT_TRUE(journal && journal->Running);
  EXPECT_EQ(journal->Running->Index, 1u);
  EXPECT_EQ(journal->Running->OutputBase, longBase);
  EXPECT_EQ(journal->Running->Runs, 1);
  EXPECT_EQ(journal->Files[0].State, JournalFileState::kDone);
  EXPECT_EQ(journal->Files[2].State, JournalFileState::kWaiting);
  EXPECT_TRUE(system.folders.count(job));
  EXPECT_EQ(system.files[job + L"\\part00001.mp4"], MediaSpan(60, 120));
  EXPECT_EQ(system.files[job + L"\\run1.log"], "run from 0 s\n");
  EXPECT_FALSE(system.PathExists(longBase + L".mp4"));
  EXPECT_FALSE(system.PathExists(longBase + L".log")) << "the log is placed when the job ends";
  for (const auto& [name, bytes] : system.Outputs()) EXPECT_FALSE(name.starts_with(L"c_")) << EncodeUtf8(name);
}

// Abandoned between two files, where no encoder runs: the batch still ends
// at once and is not taken for one that was stopped and has ended.
TEST(BatchRunnerAbandon, BetweenFilesTheBatchEndsAtOnceAndKeepsItsJournal) {
  TranscodeBatchRunner runner;
  FakeSystem files;
  for (const wchar_t* entry : {L"1.mp4", L"2.mp4"}) files.files[kCapture + L"\\" + entry] = "[0-3]";
  struct AbandoningHost : Host {
    bool AbandonRequested() override { return started_ > 0; }
    void JobStarting(std::size_t index, std::size_t count, const std::wstring& entry) override {
      Host::JobStarting(index, count, entry);
      ++started_;
    }
    int started_ = 0;
  } host;
  const TranscodeBatchReport result = runner.Run(TestSettings(), {L"1.mp4", L"2.mp4"}, files, host);
  EXPECT_TRUE(result.Abandoned);
  EXPECT_FALSE(result.Stopped);
  EXPECT_EQ(result.Jobs.size(), 1u);
  EXPECT_TRUE(files.PathExists(JournalPath(kTranscode)));
}

}  // namespace

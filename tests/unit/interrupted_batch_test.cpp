// A batch cut off by a crash, a kill or a power cut: what the next start
// tidies, what it offers to continue, and that continuing ends where an
// uninterrupted batch would have.
#include "transcode/interrupted_batch.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/utf8_text.h"
#include "transcode/batch_journal.h"
#include "transcode/encoder_report.h"
#include "transcode/output_names.h"
#include "transcode_test_support.h"

namespace {

using namespace tavi;
using namespace tavi::testing;

const std::wstring kJournal = kTranscode + L"\\.tavimorunder-batch";
const std::wstring kJobFolder = kTranscode + L"\\.tavimorunder-job";

// The output base every file of these tests gets: sources are all written at kWritten.
std::wstring BaseOf(const std::wstring& stem) { return kTranscode + L"\\" + stem + L"_07.04.2023_14-05-08"; }

void AddMedia(FakeSystem& system, const std::wstring& entry, double seconds) {
  system.files[kCapture + L"\\" + entry] = MediaSpan(0, seconds);
}

std::string Listing(const FakeSystem& system) {
  std::string listing;
  for (const auto& [path, bytes] : system.files) listing += "  " + EncodeUtf8(path) + " = " + bytes + "\n";
  return listing;
}

// What the next start does when the user continues: tidy, then run what is
// left with the interrupted batch's choices and a runner of its own.
// False when there was no batch to continue.
bool ContinueAfterInterruption(FakeSystem& system, std::vector<std::wstring>* entriesRun = nullptr) {
  const std::optional<InterruptedBatch> batch = TidyInterruptedBatch(kTranscode, system);
  if (!batch) return false;
  const BatchContinuation next = ContinuationOf(*batch, kCapture, system);
  if (entriesRun) *entriesRun = next.Entries;
  if (next.Entries.empty()) {
    // As the window does: nothing to run, nothing to keep.
    ForgetInterruptedBatch(kTranscode, system);
    return true;
  }
  Host host;
  host.choices = {next.Choices};
  TranscodeBatchRunner runner;
  runner.Run(TestSettings(), next.Entries, system, host, next.FirstGoesOn);
  return true;
}

// ---------------------------------------------------------------------------
// A crash at any moment of a batch.

// The system stops dead at its `crashAt`-th change: that change and every
// one after it never happen, and the files stay as they were. Every change
// counts: the program's own and each step of the encoder's and the join's
// work. The program is not stopped (a crash can fall inside a destructor,
// which no exception may leave), but nothing it does lands any more, so the
// files are those a crash at that moment would leave.
class CrashingSystem : public FakeSystem {
 public:
  long long crashAt = std::numeric_limits<long long>::max();
  long long changes = 0;

  bool CreateNewFile(const std::wstring& path) override { return !Dead() && FakeSystem::CreateNewFile(path); }
  bool MoveWithoutReplacing(const std::wstring& from, const std::wstring& to) override {
    return !Dead() && FakeSystem::MoveWithoutReplacing(from, to);
  }
  void RemoveFile(const std::wstring& path) override {
    if (!Dead()) FakeSystem::RemoveFile(path);
  }
  void MakeFolder(const std::wstring& path) override {
    if (!Dead()) FakeSystem::MakeFolder(path);
  }
  bool WriteFileAtomically(const std::wstring& path, const std::string& bytes) override {
    return !Dead() && FakeSystem::WriteFileAtomically(path, bytes);
  }
  void MakeHiddenFolder(const std::wstring& path) override {
    if (!Dead()) FakeSystem::MakeHiddenFolder(path);
  }
  void RemoveFolder(const std::wstring& path) override {
    if (!Dead()) FakeSystem::RemoveFolder(path);
  }
  bool AppendFiles(const std::vector<std::wstring>& from, const std::wstring& to) override {
    return !Dead() && FakeSystem::AppendFiles(from, to);
  }
  EncoderExit RunEncoder(const std::wstring& commandLine, const std::wstring& ffreport, const std::wstring& workingDir,
                         EncoderProgressSink& progress) override {
    if (Dead()) return {1, L"", true};
    try {
      return FakeSystem::RunEncoder(commandLine, ffreport, workingDir, progress);
    } catch (const Stopped&) {
      return {1, L"", true};
    }
  }
  ToolRun RunTool(const std::wstring& commandLine, const std::wstring& workingDir) override {
    if (Dead()) return {1, L"", ""};
    try {
      return FakeSystem::RunTool(commandLine, workingDir);
    } catch (const Stopped&) {
      return {1, L"", ""};
    }
  }
  // The encoder's and the join's own work stops at the crash.
  void Effect() override {
    if (Dead()) throw Stopped{};
  }
  bool crashed() const { return crashed_; }

 private:
  struct Stopped {};
  bool Dead() {
    if (!crashed_ && ++changes == crashAt) crashed_ = true;
    return crashed_;
  }
  bool crashed_ = false;
};

struct Capture {
  const wchar_t* entry;
  const wchar_t* stem;
  double seconds;
};
// The middle file is long enough to be encoded in parts, three of them.
const Capture kBatch[] = {{L"a.mp4", L"a", 3}, {L"b.mp4", L"b", 150}, {L"c.mp4", L"c", 3}};

void SetUpBatch(FakeSystem& system) {
  for (const Capture& capture : kBatch) AddMedia(system, capture.entry, capture.seconds);
  system.encoder = FfmpegLike{};
  system.join = ConcatLike{};
}

// What is wrong with the folders after a batch, one line each; empty when
// every capture has its one whole result and nothing of the batch is left.
std::string WhatIsNotWhole(const FakeSystem& system, const std::map<std::wstring, std::string>& captures) {
  std::ostringstream wrong;
  if (FilesUnder(system, kCapture) != captures) wrong << "the capture folder changed\n";
  std::size_t videos = 0;
  for (const auto& [path, bytes] : FilesUnder(system, kTranscode)) {
    const std::wstring name = path.substr(kTranscode.size() + 1);
    if (name.ends_with(L".mp4")) ++videos;
    // The record of what was transcoded stays on purpose, for later batches.
    if (name.starts_with(L".tavimorunder") && name != L".tavimorunder-transcoded")
      wrong << "left behind: " << EncodeUtf8(name) << "\n";
    if (name.starts_with(L"tavi-report-") && bytes.empty()) wrong << "an empty report: " << EncodeUtf8(name) << "\n";
  }
  if (system.folders.count(kJobFolder)) wrong << "the job folder is left\n";
  for (const Capture& capture : kBatch) {
    std::size_t results = 0;
    for (const auto& [path, bytes] : FilesUnder(system, kTranscode)) {
      if (!path.starts_with(BaseOf(capture.stem) + L"_Uptime_") || !path.ends_with(L"sec.mp4")) continue;
      ++results;
      if (MediaSeconds(bytes) != capture.seconds) wrong << EncodeUtf8(path) << " is not whole: " << bytes << "\n";
    }
    if (results != 1) wrong << EncodeUtf8(capture.entry) << " has " << results << " results\n";
  }
  if (videos != std::size(kBatch)) wrong << videos << " videos in the transcode folder\n";
  return wrong.str();
}

TEST(CrashedBatch, ACrashAtAnyMomentLeavesABatchThatContinuesToAWholeResult) {
  const std::vector<std::wstring> entries = {L"a.mp4", L"b.mp4", L"c.mp4"};
  CrashingSystem whole;
  SetUpBatch(whole);
  const std::map<std::wstring, std::string> captures = FilesUnder(whole, kCapture);
  Host host;
  TranscodeBatchRunner().Run(TestSettings(), entries, whole, host);
  ASSERT_EQ(WhatIsNotWhole(whole, captures), "") << "without a crash\n" << Listing(whole);
  ASSERT_EQ(whole.encoderCalls.size(), 3u);
  ASSERT_EQ(whole.toolCalls.size(), 1u) << "the long file is joined from its parts";

  for (long long crashAt = 1; crashAt <= whole.changes; ++crashAt) {
    CrashingSystem crashing;
    crashing.crashAt = crashAt;
    SetUpBatch(crashing);
    Host crashingHost;
    TranscodeBatchRunner().Run(TestSettings(), entries, crashing, crashingHost);
    ASSERT_TRUE(crashing.crashed()) << crashAt;
    // The next start finds the files as the crash left them, a while later.
    FakeSystem next;
    SetUpBatch(next);
    next.files = crashing.files;
    next.folders = crashing.folders;
    next.now = crashing.now + 3'600'000;
    std::vector<std::wstring> continued;
    if (!ContinueAfterInterruption(next, &continued)) {
      // Nothing offered: that loses no work only if no encode had begun.
      EXPECT_TRUE(crashing.encoderCalls.empty() || WhatIsNotWhole(next, captures).empty())
          << "crash at change " << crashAt << " left nothing to continue, after the encoder had run; it left\n"
          << Listing(crashing);
      for (const auto& [path, bytes] : FilesUnder(next, kTranscode))
        EXPECT_FALSE(path.ends_with(L".mp4") && path.find(L"_Uptime_") == std::wstring::npos)
            << "a partial output: " << EncodeUtf8(path);
      continue;
    }
    EXPECT_EQ(WhatIsNotWhole(next, captures), "")
        << "crash at change " << crashAt << " of " << whole.changes << "; it left\n"
        << Listing(crashing) << "and the continue ran " << continued.size() << " files";
  }
}

// ---------------------------------------------------------------------------
// An encode in parts that goes on.

class ResumedJob : public ::testing::Test {
 protected:
  ResumedJob() { system.join = ConcatLike{&joinLists}; }

  // Runs until the encoder is abandoned after `partsBeforeKill` more parts.
  TranscodeBatchReport RunKilledAfter(int partsBeforeKill, const std::optional<InterruptedJob>& goOn = {}) {
    system.encoder = FfmpegLike{partsBeforeKill, &partsWritten.emplace_back()};
    Host host;
    return TranscodeBatchRunner().Run(settings, {L"long.mp4"}, system, host, goOn);
  }
  std::optional<BatchJournal> Journal() { return ParseJournal(system.ReadFileHead(kJournal, 1 << 20)); }

  TranscodeBatchSettings settings = TestSettings();
  FakeSystem system;
  std::deque<std::vector<std::wstring>> partsWritten;  // by run
  std::vector<std::string> joinLists;
  const std::wstring base = BaseOf(L"long");
};

TEST_F(ResumedJob, AJobKilledAfterTwoWholePartsGoesOnFromTheThird) {
  AddMedia(system, L"long.mp4", 150);
  ASSERT_TRUE(RunKilledAfter(2).Abandoned);
  const std::optional<BatchJournal> left = Journal();
  ASSERT_TRUE(left && left->Running);
  // 2.5 s to start, then 20 s for each whole minute it kept.
  EXPECT_EQ(left->Running->ElapsedMilliseconds, 42'500);

  const std::optional<InterruptedBatch> batch = TidyInterruptedBatch(kTranscode, system);
  ASSERT_TRUE(batch);
  EXPECT_EQ(ContinueQuestion(*batch), L"The last transcode batch was interrupted after 0 of 1 files. Continue it?");
  const BatchContinuation next = ContinuationOf(*batch, kCapture, system);
  ASSERT_EQ(next.Entries, std::vector<std::wstring>{L"long.mp4"});
  ASSERT_TRUE(next.FirstGoesOn);
  EXPECT_EQ(next.FirstGoesOn->OutputBase, base);

  system.encoder = FfmpegLike{std::nullopt, &partsWritten.emplace_back()};
  Host host;
  host.choices = {next.Choices};
  const TranscodeBatchReport report =
      TranscodeBatchRunner().Run(settings, next.Entries, system, host, next.FirstGoesOn);

  ASSERT_EQ(system.encoderCalls.size(), 2u);
  EXPECT_EQ(OptionValue(system.encoderCalls[0], L"-ss"), std::nullopt);
  EXPECT_EQ(OptionValue(system.encoderCalls[0], L"-segment_start_number"), L"0");
  EXPECT_EQ(OptionValue(system.encoderCalls[1], L"-ss"), L"120");
  EXPECT_EQ(OptionValue(system.encoderCalls[1], L"-segment_start_number"), L"2");
  EXPECT_EQ(partsWritten[1], std::vector<std::wstring>{L"part00002.mp4"}) << "the kept parts are not encoded again";
  ASSERT_EQ(joinLists.size(), 1u);
  EXPECT_EQ(joinLists[0], "ffconcat version 1.0\nstream\nexact_stream_id 1\nfile 'part00000.mp4'\ninpoint 0\nduration 60\n"
            "file 'part00001.mp4'\ninpoint 0\nduration 60\nfile 'part00002.mp4'\ninpoint 0\n");

  ASSERT_EQ(report.Jobs.size(), 1u);
  EXPECT_FALSE(report.Jobs[0].failed()) << report.Jobs[0].Reason;
  // The first run's 42.5 s and this one's 2.5 s to start and 10 s for the last half minute.
  EXPECT_EQ(report.Jobs[0].Output, base + L"_Uptime_55sec.mp4");
  EXPECT_EQ(MediaSeconds(system.files[report.Jobs[0].Output]), 150.0);
  EXPECT_EQ(system.files[base + L".log"], "run from 0 s\nrun from 120 s\n") << "both runs' reports, in order";
  std::vector<double> shares;
  for (const Host::Progress& progress : host.progress) shares.push_back(progress.share);
  EXPECT_EQ(shares, (std::vector<double>{0.8, 1.0, 1.0})) << "from the 120 s of 150 kept on";
  EXPECT_FALSE(system.PathExists(kJournal));
  EXPECT_FALSE(system.PathExists(kJobFolder));
  EXPECT_TRUE(FilesUnder(system, kJobFolder).empty());
}

// The second run's list counts its times from where that run started, as
// FFmpeg's does; its whole parts are kept like the first run's.
TEST_F(ResumedJob, AJobKilledTwiceKeepsTheWholePartsOfBothRuns) {
  AddMedia(system, L"long.mp4", 250);
  ASSERT_TRUE(RunKilledAfter(2).Abandoned);
  std::optional<InterruptedBatch> batch = TidyInterruptedBatch(kTranscode, system);
  ASSERT_TRUE(batch);
  BatchContinuation next = ContinuationOf(*batch, kCapture, system);
  ASSERT_TRUE(RunKilledAfter(1, next.FirstGoesOn).Abandoned);
  ASSERT_EQ(partsWritten[1], std::vector<std::wstring>{L"part00002.mp4"});

  batch = TidyInterruptedBatch(kTranscode, system);
  ASSERT_TRUE(batch);
  next = ContinuationOf(*batch, kCapture, system);
  ASSERT_TRUE(next.FirstGoesOn);
  EXPECT_EQ(next.FirstGoesOn->Runs, 2);
  system.encoder = FfmpegLike{std::nullopt, &partsWritten.emplace_back()};
  Host host;
  host.choices = {next.Choices};
  const TranscodeBatchReport report =
      TranscodeBatchRunner().Run(settings, next.Entries, system, host, next.FirstGoesOn);

  ASSERT_EQ(system.encoderCalls.size(), 3u);
  EXPECT_EQ(OptionValue(system.encoderCalls[2], L"-ss"), L"180");
  EXPECT_EQ(OptionValue(system.encoderCalls[2], L"-segment_start_number"), L"3");
  EXPECT_EQ(partsWritten[2], (std::vector<std::wstring>{L"part00003.mp4", L"part00004.mp4"}));
  ASSERT_EQ(report.Jobs.size(), 1u);
  EXPECT_FALSE(report.Jobs[0].failed()) << report.Jobs[0].Reason;
  EXPECT_EQ(MediaSeconds(system.files[report.Jobs[0].Output]), 250.0);
  EXPECT_EQ(system.files[base + L".log"], "run from 0 s\nrun from 120 s\nrun from 180 s\n");
}

// The join takes the parts' own sound only when one encode made them all; a
// run resumed after whole parts makes the sound anew from the capture.
TEST_F(ResumedJob, TheJoinCopiesThePartsSoundOnlyWhenOneEncodeMadeEveryPart) {
  const struct {
    const char* what;
    std::optional<int> firstRunParts;  // whole parts before the first run was killed; none: not killed
    bool soundFromParts;
  } cases[] = {{"uninterrupted", std::nullopt, true},
               {"killed before its first whole part", 0, true},
               {"killed after two whole parts", 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    system = FakeSystem();
    system.join = ConcatLike{&joinLists};
    joinLists.clear();
    AddMedia(system, L"long.mp4", 150);
    std::optional<InterruptedJob> goOn;
    if (c.firstRunParts) {
      ASSERT_TRUE(RunKilledAfter(*c.firstRunParts).Abandoned);
      const std::optional<InterruptedBatch> batch = TidyInterruptedBatch(kTranscode, system);
      ASSERT_TRUE(batch);
      goOn = ContinuationOf(*batch, kCapture, system).FirstGoesOn;
      ASSERT_TRUE(goOn);
    }
    system.encoder = FfmpegLike{};
    Host host;
    const TranscodeBatchReport report = TranscodeBatchRunner().Run(settings, {L"long.mp4"}, system, host, goOn);
    ASSERT_EQ(report.Jobs.size(), 1u);
    EXPECT_FALSE(report.Jobs[0].failed()) << report.Jobs[0].Reason;
    ASSERT_EQ(system.toolCalls.size(), 1u);
    ASSERT_EQ(joinLists.size(), 1u);
    const std::wstring& join = system.toolCalls[0];
    const bool readsCapture = join.find(L"-i \"" + kCapture + L"\\long.mp4\"") != std::wstring::npos;
    if (c.soundFromParts) {
      EXPECT_NE(join.find(L" -map 0:v -map 0:a? -c copy -copyts "), std::wstring::npos) << EncodeUtf8(join);
      EXPECT_FALSE(readsCapture);
      EXPECT_EQ(joinLists[0].find("stream"), std::string::npos) << "every stream of the parts";
    } else {
      EXPECT_TRUE(readsCapture) << EncodeUtf8(join);
      EXPECT_NE(join.find(L" -map 0:v -c:v copy "), std::wstring::npos) << EncodeUtf8(join);
      EXPECT_TRUE(joinLists[0].starts_with("ffconcat version 1.0\nstream\nexact_stream_id 1\n"));
    }
  }
}

// ---------------------------------------------------------------------------
// What the next start tidies, asks and forgets.

class TidyAfterInterruption : public ::testing::Test {
 protected:
  // A batch of a (done), b (running) and c (waiting), as the journal tells it.
  BatchJournal Interrupted(int runs, const std::wstring& finalOutput = {}) {
    BatchJournal journal;
    journal.Choices = {1, 2, true, true};
    journal.Files = {{L"a.mp4", JournalFileState::kDone}, {L"b.mp4"}, {L"c.mp4"}};
    journal.Running = RunningJob{1, bBase, runs, 70'000, finalOutput};
    return journal;
  }
  void Leave(const BatchJournal& journal) { system.files[kJournal] = SerializeJournal(journal); }
  std::optional<BatchJournal> JournalLeft() {
    return system.PathExists(kJournal) ? ParseJournal(system.files[kJournal]) : std::nullopt;
  }

  FakeSystem system;
  const std::wstring bBase = BaseOf(L"b");
  const std::wstring kept = kJobFolder + L"\\part00000.mp4";
};

TEST_F(TidyAfterInterruption, RemovesThePartialOutputAndGathersTheRunsReportsIntoTheLog) {
  // Whether or not the job had come as far as choosing its final name.
  for (const std::wstring& finalOutput : {std::wstring(), bBase + L"_Uptime_70sec.mp4"}) {
    SCOPED_TRACE(EncodeUtf8(finalOutput));
    system = FakeSystem();
    Leave(Interrupted(1, finalOutput));
    system.folders.insert(kJobFolder);
    system.files[bBase + L".mp4"] = "[0-60][60-1";
    system.files[kJobFolder + L"\\run1.log"] = "run 1\n";
    system.files[kept] = "[0-60]";
    system.files[kJobFolder + L"\\run1.csv"] = "part00000.mp4,0.000000,60.000000\n";

    const std::optional<InterruptedBatch> batch = TidyInterruptedBatch(kTranscode, system);
    ASSERT_TRUE(batch);
    EXPECT_EQ(ContinueQuestion(*batch), L"The last transcode batch was interrupted after 1 of 3 files. Continue it?");
    EXPECT_FALSE(system.PathExists(bBase + L".mp4"));
    EXPECT_EQ(system.files[bBase + L".log"], "run 1\n");
    EXPECT_FALSE(system.PathExists(kJobFolder + L"\\run1.log"));
    EXPECT_EQ(system.files[kept], "[0-60]") << "whole parts stay for the continue";
    EXPECT_TRUE(system.PathExists(kJobFolder + L"\\run1.csv"));
    for (const auto& [path, bytes] : FilesUnder(system, kTranscode))
      EXPECT_FALSE(path.starts_with(kTranscode + L"\\tavi-report-")) << "the log's own name was free";
    const std::optional<BatchJournal> journal = JournalLeft();
    ASSERT_TRUE(journal && journal->Running);
    EXPECT_EQ(journal->Running->Runs, 1);
    EXPECT_EQ(journal->Running->ElapsedMilliseconds, 70'000);
    EXPECT_EQ(journal->Running->FinalOutput, L"") << "the output that was to take it is gone";
  }
}

TEST_F(TidyAfterInterruption, AddsALaterRunsReportToTheLogAnEarlierTidyBegan) {
  Leave(Interrupted(2));
  system.files[bBase + L".log"] = "run 1\n";
  system.files[kJobFolder + L"\\run2.log"] = "run 2\n";
  ASSERT_TRUE(TidyInterruptedBatch(kTranscode, system));
  EXPECT_EQ(system.files[bBase + L".log"], "run 1\nrun 2\n");
  EXPECT_FALSE(system.PathExists(kJobFolder + L"\\run2.log"));
}

TEST_F(TidyAfterInterruption, ALogThatCannotBeWrittenLeavesTheReportsUnderAFreeReportName) {
  Leave(Interrupted(2));
  system.files[bBase + L".log"] = "someone's file";
  system.unwritable.insert(bBase + L".log");
  system.files[kJobFolder + L"\\run1.log"] = "run 1\n";
  system.files[kJobFolder + L"\\run2.log"] = "";  // started, but wrote nothing
  const std::wstring taken = TemporaryReportPath(kTranscode, system.now, 1);
  system.files[taken] = "another job's report";
  ASSERT_TRUE(TidyInterruptedBatch(kTranscode, system));
  EXPECT_EQ(system.files[bBase + L".log"], "someone's file");
  EXPECT_EQ(system.files[taken], "another job's report");
  EXPECT_EQ(system.files[TemporaryReportPath(kTranscode, system.now, 2)], "run 1\n");
  EXPECT_TRUE(FilesUnder(system, kJobFolder).empty());
}

TEST_F(TidyAfterInterruption, AJobWhoseOutputHadTakenItsFinalNameCountsAsDone) {
  const std::wstring finalOutput = bBase + L"_Uptime_75sec.mp4";
  Leave(Interrupted(1, finalOutput));
  system.files[finalOutput] = "[0-150]";
  system.files[kJobFolder + L"\\run1.log"] = "run 1\n";
  system.files[kept] = "[0-60]";
  system.folders.insert(kJobFolder);
  AddMedia(system, L"b.mp4", 150);
  AddMedia(system, L"c.mp4", 3);

  const std::optional<InterruptedBatch> batch = TidyInterruptedBatch(kTranscode, system);
  ASSERT_TRUE(batch);
  EXPECT_EQ(ContinueQuestion(*batch), L"The last transcode batch was interrupted after 2 of 3 files. Continue it?");
  EXPECT_EQ(system.files[finalOutput], "[0-150]");
  EXPECT_EQ(system.files[bBase + L".log"], "run 1\n");
  EXPECT_FALSE(system.PathExists(kJobFolder));
  EXPECT_TRUE(FilesUnder(system, kJobFolder).empty());
  const std::optional<BatchJournal> journal = JournalLeft();
  ASSERT_TRUE(journal);
  EXPECT_FALSE(journal->Running);
  EXPECT_EQ(journal->Files[1].State, JournalFileState::kDone);
  const BatchContinuation next = ContinuationOf(*batch, kCapture, system);
  EXPECT_EQ(next.Entries, std::vector<std::wstring>{L"c.mp4"});
  EXPECT_FALSE(next.FirstGoesOn);
}

TEST_F(TidyAfterInterruption, AJournalThatCannotBeReadIsRemovedAndNothingElseTouched) {
  const std::string whole = SerializeJournal(Interrupted(1));
  system.files[bBase + L".mp4"] = "[0-60]";
  system.files[kJobFolder + L"\\run1.log"] = "run 1\n";
  system.files[kept] = "[0-60]";
  system.folders.insert(kJobFolder);
  const FakeSystem before = system;
  for (const std::string& text : {whole.substr(0, whole.size() - 1), std::string("\xFF\xFE garbage")}) {
    system.files[kJournal] = text;
    EXPECT_FALSE(TidyInterruptedBatch(kTranscode, system));
    EXPECT_EQ(system.files, before.files);
    EXPECT_EQ(system.folders, before.folders);
  }
  EXPECT_FALSE(TidyInterruptedBatch(kTranscode, system)) << "no journal, no batch";
  EXPECT_EQ(system.files, before.files);
}

TEST_F(TidyAfterInterruption, ContinuingRunsTheFilesLeftThatAreStillThereTheRunningOneFirst) {
  BatchJournal journal;
  journal.Choices = {1, 2, true, false};
  journal.Files = {{L"a.mp4", JournalFileState::kDone},
                   {L"b.mp4", JournalFileState::kFailed},
                   {L"gone.mp4"},
                   {L"d.mp4"},
                   {L"e.mp4"}};
  journal.Running = RunningJob{3, BaseOf(L"d"), 2, 9'000, {}};
  for (const wchar_t* entry : {L"a.mp4", L"b.mp4", L"d.mp4", L"e.mp4"}) AddMedia(system, entry, 3);
  const BatchContinuation next = ContinuationOf(InterruptedBatch{journal, 2, 5}, kCapture, system);
  EXPECT_EQ(next.Entries, (std::vector<std::wstring>{L"d.mp4", L"e.mp4"}));
  EXPECT_EQ(next.Choices, journal.Choices);
  ASSERT_TRUE(next.FirstGoesOn);
  EXPECT_EQ(next.FirstGoesOn->OutputBase, BaseOf(L"d"));
  EXPECT_EQ(next.FirstGoesOn->Runs, 2);
  EXPECT_EQ(next.FirstGoesOn->ElapsedMilliseconds, 9'000);

  // A running file that has gone since is not gone on with.
  system.RemoveFile(kCapture + L"\\d.mp4");
  const BatchContinuation without = ContinuationOf(InterruptedBatch{journal, 2, 5}, kCapture, system);
  EXPECT_EQ(without.Entries, std::vector<std::wstring>{L"e.mp4"});
  EXPECT_FALSE(without.FirstGoesOn);
}

// A batch cut off after its last file ended, or whose files left have all
// gone from the capture folder: there is nothing to run, and once the user
// has continued it the question must not come back.
TEST_F(TidyAfterInterruption, ABatchWithNothingLeftToRunIsNotLeftBehindByItsContinue) {
  BatchJournal allEnded;
  allEnded.Choices = {0, 0, false, false};
  allEnded.Files = {{L"a.mp4", JournalFileState::kDone}, {L"b.mp4", JournalFileState::kFailed}};
  BatchJournal sourcesGone = allEnded;
  sourcesGone.Files.push_back({L"gone.mp4"});
  for (const BatchJournal* journal : {&allEnded, &sourcesGone}) {
    system = FakeSystem();
    Leave(*journal);
    ContinueAfterInterruption(system);
    EXPECT_FALSE(system.PathExists(kJournal)) << journal->Files.size() << " files";
  }
}

TEST_F(TidyAfterInterruption, ForgettingRemovesTheJournalAndTheJobFolderOnly) {
  Leave(Interrupted(1));
  system.folders.insert(kJobFolder);
  system.files[kept] = "[0-60]";
  system.files[kJobFolder + L"\\run1.csv"] = "part00000.mp4,0.000000,60.000000\n";
  system.files[bBase + L".log"] = "run 1\n";
  system.files[BaseOf(L"a") + L"_Uptime_3sec.mp4"] = "[0-3]";
  system.files[kTranscode + L"\\.hidden by the user"] = "theirs";
  AddMedia(system, L"b.mp4", 150);
  std::map<std::wstring, std::string> expected = system.files;
  expected.erase(kJournal);
  expected.erase(kept);
  expected.erase(kJobFolder + L"\\run1.csv");
  ForgetInterruptedBatch(kTranscode, system);
  EXPECT_EQ(system.files, expected);
  EXPECT_FALSE(system.PathExists(kJobFolder));
}

}  // namespace

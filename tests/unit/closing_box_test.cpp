#include "ui/closing_box.h"

#include <gtest/gtest.h>

namespace {

using namespace tavi;

TranscodeJobOutcome Done(const std::wstring& entry, const std::wstring& log, bool temporary = false) {
  TranscodeJobOutcome job;
  job.Entry = entry;
  job.Output = L"C:\\T\\transcode_video\\" + entry;
  job.Log = log;
  job.LogKeptTemporaryName = temporary;
  return job;
}

TranscodeJobOutcome Failed(const std::wstring& entry, JobResult result, const std::wstring& reason,
                           const std::wstring& log = L"") {
  TranscodeJobOutcome job;
  job.Entry = entry;
  job.Result = result;
  job.Reason = reason;
  job.Log = log;
  job.LogKeptTemporaryName = log.find(L"tavi-report") != std::wstring::npos;
  return job;
}

TEST(ClosingBox, AllDoneIsTheBareMessageWithTheInformationIcon) {
  TranscodeBatchReport report;
  report.Jobs = {Done(L"a.mp4", L"C:\\T\\a.log"), Done(L"b.mp4", L"")};
  const ClosingBox box = ClosingBoxFor(report);
  EXPECT_EQ(box.text, L"Render is FINISHED!!!");
  EXPECT_FALSE(box.warning);
  EXPECT_EQ(ClosingBoxFor(TranscodeBatchReport{}).text, L"Render is FINISHED!!!") << "an empty batch";
}

TEST(ClosingBox, ListsEveryFailedFileInOneFormatWithAWarning) {
  TranscodeBatchReport report;
  report.Jobs = {
      Done(L"good.mp4", L"C:\\T\\good.log"),
      Failed(L"text.mp4", JobResult::kEncodeFailed, L"Invalid data found when processing input", L"C:\\T\\text.log"),
      Failed(L"gone.mp4", JobResult::kSourceGone, L"no longer in the capture folder"),
      Failed(L"zero.mp4", JobResult::kDurationUnreadable, L"its duration could not be read (the probe printed nothing)"),
      Failed(L"nv.mp4", JobResult::kEncodeFailed, L"Cannot load nvcuda.dll", L"C:\\T\\tavi-report-5-1.log"),
      Failed(L"dead.mp4", JobResult::kEncodeFailed, L"no log was written")};
  const ClosingBox box = ClosingBoxFor(report);
  EXPECT_TRUE(box.warning);
  EXPECT_EQ(box.text,
            L"Render is FINISHED!!!\n\n"
            L"These files were not transcoded:\n"
            L"text.mp4: Invalid data found when processing input (log: C:\\T\\text.log)\n"
            L"gone.mp4: no longer in the capture folder\n"
            L"zero.mp4: its duration could not be read (the probe printed nothing)\n"
            L"nv.mp4: Cannot load nvcuda.dll (log: C:\\T\\tavi-report-5-1.log)\n"
            L"dead.mp4: no log was written");
}

TEST(ClosingBox, SaysWhereTheLogsOfFinishedFilesAreWhenTheirNameWasTaken) {
  TranscodeBatchReport report;
  report.Jobs = {Done(L"a.mp4", L"C:\\T\\tavi-report-7-1.log", true), Done(L"b.mp4", L"C:\\T\\b.log"),
                 Failed(L"c.mp4", JobResult::kSourceGone, L"no longer in the capture folder")};
  const ClosingBox box = ClosingBoxFor(report);
  EXPECT_TRUE(box.warning);
  EXPECT_EQ(box.text,
            L"Render is FINISHED!!!\n\n"
            L"These files were not transcoded:\n"
            L"c.mp4: no longer in the capture folder\n\n"
            L"These logs kept a temporary name, since their own name was taken:\n"
            L"a.mp4: C:\\T\\tavi-report-7-1.log");
  report.Jobs.pop_back();
  EXPECT_FALSE(ClosingBoxFor(report).warning) << "a log under another name is no failure";
}

TEST(ClosingBox, AStoppedBatchSaysHowManyOfItsFilesWereDoneAboveTheFailures) {
  TranscodeBatchReport report;
  report.EntryCount = 3;
  report.Stopped = true;
  report.Jobs = {Done(L"a.mp4", L"C:\\T\\a.log")};
  ClosingBox box = ClosingBoxFor(report);
  EXPECT_EQ(box.text, L"Render is FINISHED!!!\n\nStopped after 1 of 3 files.");
  EXPECT_FALSE(box.warning);
  report.Jobs.push_back(Failed(L"b.mp4", JobResult::kEncodeFailed, L"no log was written"));
  box = ClosingBoxFor(report);
  EXPECT_EQ(box.text,
            L"Render is FINISHED!!!\n\nStopped after 2 of 3 files.\n\n"
            L"These files were not transcoded:\n"
            L"b.mp4: no log was written");
  EXPECT_TRUE(box.warning);
}

TEST(ClosingBox, SelectsTheLastOutputTheBatchMade) {
  TranscodeBatchReport report;
  report.Jobs = {Done(L"a.mp4", L""), Done(L"b.mp4", L""),
                 Failed(L"c.mp4", JobResult::kEncodeFailed, L"no log was written")};
  EXPECT_EQ(ClosingBoxFor(report).lastOutput, L"C:\\T\\transcode_video\\b.mp4") << "a failed file made none";
  report.Jobs = {Failed(L"c.mp4", JobResult::kSourceGone, L"no longer in the capture folder")};
  EXPECT_EQ(ClosingBoxFor(report).lastOutput, L"") << "no output: the folder opens without a selection";
  EXPECT_EQ(ClosingBoxFor(TranscodeBatchReport{}).lastOutput, L"");
}

TEST(ClosingBox, SaysHowManyCapturesWereSkippedAsTranscodedAlready) {
  TranscodeBatchReport report;
  report.EntryCount = 3;
  report.Stopped = true;
  report.SkippedAsTranscoded = 2;
  report.Jobs = {Done(L"a.mp4", L"C:\\T\\a.log"), Failed(L"b.mp4", JobResult::kEncodeFailed, L"no log was written")};
  EXPECT_EQ(ClosingBoxFor(report).text,
            L"Render is FINISHED!!!\n\nStopped after 2 of 3 files.\n\n"
            L"2 captures already transcoded were skipped.\n\n"
            L"These files were not transcoded:\n"
            L"b.mp4: no log was written");
  report = {};
  report.SkippedAsTranscoded = 1;
  EXPECT_EQ(ClosingBoxFor(report).text, L"Render is FINISHED!!!\n\n1 capture already transcoded was skipped.");
}

}  // namespace

/*
 * Checks the message shown when a transcode batch ends, built by ClosingBoxFor from a report of
 * its jobs. The text comes in a fixed order: the finished line, how far a stopped batch got, the
 * captures skipped, the failed files, and last the logs left under a temporary name. The box
 * limits how many files it names, while fullText keeps them all for a text file. AddWholeListPlace
 * then runs on the finished box and appends where that file is, or that it could not be written.
 */
#include "ui/closing_box.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace tavi;

// Result is left at its default, which has to count as done for these jobs to stay out of the
// failure list.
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
  // Set from the log's name, so a failed job with such a log carries the flag without a further
  // argument.
  job.LogKeptTemporaryName = log.find(L"tavi-report") != std::wstring::npos;
  return job;
}

TEST(ClosingBox, AllDoneIsTheBareMessageWithTheInformationIcon) {
  TranscodeBatchReport report;
  // The empty log path of b.mp4 adds no line to the text.
  report.Jobs = {Done(L"a.mp4", L"C:\\T\\a.log"), Done(L"b.mp4", L"")};
  const ClosingBox box = ClosingBoxFor(report);
  EXPECT_EQ(box.text, L"Render is FINISHED!!!");
  EXPECT_FALSE(box.warning);
  EXPECT_EQ(ClosingBoxFor(TranscodeBatchReport{}).text, L"Render is FINISHED!!!") << "an empty batch";
}

// The log's place follows in brackets if there is a log. The temporary log of nv.mp4 is named on
// its failure line alone and opens no second list.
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
  // Takes the failed file away, so that the note about the log is all that remains besides the
  // finished line.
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
  // The failed file counts too: one done and one failed make 2 of 3.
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
  // The failed c.mp4 comes after b.mp4 in the report and must not take its place.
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
  // Clears the stop and the jobs as well, so the skipped line stands alone, now in the singular.
  report = {};
  report.SkippedAsTranscoded = 1;
  EXPECT_EQ(ClosingBoxFor(report).text, L"Render is FINISHED!!!\n\n1 capture already transcoded was skipped.");
}

// Failed files named f0001.mp4, f0002.mp4, ..., each with a log.
TranscodeBatchReport FailedFiles(std::size_t count, const std::wstring& reason = L"Invalid data found") {
  TranscodeBatchReport report;
  for (std::size_t i = 1; i <= count; ++i) {
    std::wstring number = std::to_wstring(i);
    // Pads to four digits: "7" gets three zeros. The min keeps the unsigned subtraction from
    // wrapping once a number has more than four digits.
    number.insert(0, 4 - std::min<std::size_t>(4, number.size()), L'0');
    report.Jobs.push_back(
        Failed(L"f" + number + L".mp4", JobResult::kEncodeFailed, reason, L"C:\\T\\f" + number + L".log"));
  }
  return report;
}

std::size_t Lines(const std::wstring& text) { return static_cast<std::size_t>(std::ranges::count(text, L'\n')) + 1; }

TEST(ClosingBox, NamesAtMostTwentyFailedFilesAndCountsTheRest) {
  struct Case {
    std::size_t failed;
    std::size_t mostNamed;
    const wchar_t* lastLine;  // of the box's text
  };
  // Twenty is the limit itself, so its last line is still a file; 21 is the first count with a
  // rest, and 9995 - 20 leaves 9975. A limit of 0 names no file and counts all 5.
  for (const Case c : {Case{20, kClosingBoxMostNamed, L"f0020.mp4: Invalid data found (log: C:\\T\\f0020.log)"},
                       Case{21, kClosingBoxMostNamed, L"\u2026 and 1 more."},
                       Case{9995, kClosingBoxMostNamed, L"\u2026 and 9975 more."},
                       Case{5, 2, L"\u2026 and 3 more."}, Case{5, 0, L"\u2026 and 5 more."}}) {
    const ClosingBox box = ClosingBoxFor(FailedFiles(c.failed), c.mostNamed);
    const std::size_t named = std::min(c.failed, c.mostNamed);
    EXPECT_EQ(box.text.substr(box.text.rfind(L'\n') + 1), c.lastLine) << c.failed << " failed";
    // The 3 are the finished line, the blank line and the heading. With 21 failed that makes 3 +
    // 20 + 1 = 24 lines.
    EXPECT_EQ(Lines(box.text), 3 + named + (named < c.failed ? 1 : 0)) << c.failed << " failed";
    EXPECT_EQ(box.leavesOut, named < c.failed) << c.failed << " failed";
    EXPECT_TRUE(box.warning);
    // The text file's text names every one, as the box would without a limit.
    EXPECT_EQ(box.fullText, ClosingBoxFor(FailedFiles(c.failed), c.failed).text) << c.failed << " failed";
  }
}

TEST(ClosingBox, ThousandsOfFailuresKeepTheBoxShortAndTheTextFileWhole) {
  // Names and reasons as long as they come: a name of 200 letters, a reason cut at its limit.
  const std::wstring reason(160, L'r');
  TranscodeBatchReport report = FailedFiles(9995, reason);
  // "f0001.mp4" has 9 letters, so 191 more make the 200 that the longest line below reckons with.
  for (TranscodeJobOutcome& job : report.Jobs) job.Entry.insert(0, 191, L'n');
  const ClosingBox box = ClosingBoxFor(report);
  const std::size_t longestLine = 200 + 2 + reason.size() + std::wstring(L" (log: C:\\T\\f0001.log)").size();
  // The + 1 is each line's break; the 200 in front leaves room for the headings and the line that
  // counts the rest.
  EXPECT_LE(box.text.size(), 200 + kClosingBoxMostNamed * (longestLine + 1)) << "the box holds twenty lines";
  std::wstring every = L"Render is FINISHED!!!\n\nThese files were not transcoded:";
  // The break goes before each entry, so the expected text ends without one.
  for (const TranscodeJobOutcome& job : report.Jobs) every += L"\n" + job.Entry + L": " + reason + L" (log: " + job.Log + L")";
  // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both texts on a failure, some 3.8
  // million letters each.
  EXPECT_TRUE(box.fullText == every) << "the text file lists every file with its reason and log";
}

// The limit holds for each list by itself: the one failed file is named and uses up none of the
// twenty places for logs, so 22 logs leave 2.
TEST(ClosingBox, CountsTheLogsUnderTemporaryNamesBeyondTwentyToo) {
  TranscodeBatchReport report;
  for (int i = 0; i < 22; ++i)
    report.Jobs.push_back(Done(L"d" + std::to_wstring(i) + L".mp4", L"C:\\T\\tavi-report-1-" + std::to_wstring(i) + L".log", true));
  report.Jobs.push_back(Failed(L"gone.mp4", JobResult::kSourceGone, L"no longer in the capture folder"));
  const ClosingBox box = ClosingBoxFor(report);
  EXPECT_TRUE(box.leavesOut);
  EXPECT_NE(box.text.find(L"gone.mp4: no longer in the capture folder\n\nThese logs kept"), std::wstring::npos);
  EXPECT_EQ(box.text.substr(box.text.rfind(L'\n') + 1), L"\u2026 and 2 more.");
  // Numbering starts at 0, so d21 is the last of the 22 and lies beyond what the box names.
  EXPECT_NE(box.fullText.find(L"d21.mp4: C:\\T\\tavi-report-1-21.log"), std::wstring::npos);
}

TEST(ClosingBox, AddsWhereTheWholeListIsOrThatItCouldNotBeWritten) {
  ClosingBox box = ClosingBoxFor(FailedFiles(21));
  // Copied before the call, which appends to the box's text in place; for the same reason the
  // second case starts from a new box.
  const std::wstring listed = box.text;
  AddWholeListPlace(box, L"C:\\T\\transcode_video\\Transcode batch 07.04.2023_14-05-09.txt");
  EXPECT_EQ(box.text, listed + L"\n\nThe whole list is in C:\\T\\transcode_video\\Transcode batch 07.04.2023_14-05-09.txt");
  box = ClosingBoxFor(FailedFiles(21));
  AddWholeListPlace(box, std::nullopt);
  EXPECT_EQ(box.text, listed + L"\n\nThe whole list could not be written to the transcode folder.");
  EXPECT_EQ(box.fullText.find(L"whole list"), std::wstring::npos) << "the file itself is the whole list";
}

}  // namespace

/*
 * Turns a batch report into the text of the closing box. One pass over the jobs sorts them into a
 * list of failures and a list of kept logs. Each non-empty list is then added twice, cut to
 * `mostNamed` lines for the box and whole for `fullText`. When `leavesOut` comes back true,
 * AddWholeListPlace can end the box text with where the rest is.
 */
#include "ui/closing_box.h"

#include <vector>

namespace tavi {

namespace {

// A list of the box: its heading and one line per file.
struct FileList {
  std::wstring heading;
  std::vector<std::wstring> lines;

  // The list with its first `mostNamed` lines; the rest are counted.
  std::wstring Text(std::size_t mostNamed) const {
    std::wstring text = L"\n\n" + heading;
    // With 25 lines and a limit of 20, 20 are named and "5 more" follows; a limit of 0 leaves just
    // the heading and the count.
    const std::size_t named = lines.size() < mostNamed ? lines.size() : mostNamed;
    for (std::size_t i = 0; i < named; ++i) text += L"\n" + lines[i];
    if (named < lines.size()) text += L"\n\u2026 and " + std::to_wstring(lines.size() - named) + L" more.";
    return text;
  }
};

}  // namespace

ClosingBox ClosingBoxFor(const TranscodeBatchReport& report, std::size_t mostNamed) {
  ClosingBox box{L"Render is FINISHED!!!", report.AnyFailed(), {}, {}, false};
  if (report.Stopped)
    box.text += L"\n\nStopped after " + std::to_wstring(report.Jobs.size()) + L" of " +
                std::to_wstring(report.EntryCount) + (report.EntryCount == 1 ? L" file." : L" files.");
  if (const std::size_t skipped = report.SkippedAsTranscoded)
    box.text += L"\n\n" + std::to_wstring(skipped) +
                (skipped == 1 ? L" capture already transcoded was skipped." : L" captures already transcoded were skipped.");

  FileList failed{L"These files were not transcoded:", {}};
  FileList keptLogs{L"These logs kept a temporary name, since their own name was taken:", {}};
  for (const TranscodeJobOutcome& job : report.Jobs) {
    if (job.failed()) {
      failed.lines.push_back(job.Entry + L": " + job.Reason + (job.Log.empty() ? L"" : L" (log: " + job.Log + L")"));
    } else {
      if (job.LogKeptTemporaryName) keptLogs.lines.push_back(job.Entry + L": " + job.Log);
      // Each finished job with an output overwrites the one before, so the last in report order
      // stays; failed jobs never set it.
      if (!job.Output.empty()) box.lastOutput = job.Output;
    }
  }
  // Copied before the lists are added, so both texts open alike.
  box.fullText = box.text;
  for (const FileList* list : {&failed, &keptLogs}) {
    if (list->lines.empty()) continue;
    box.text += list->Text(mostNamed);
    // The list's own size as the limit leaves no remainder to count.
    box.fullText += list->Text(list->lines.size());
    box.leavesOut = box.leavesOut || list->lines.size() > mostNamed;
  }
  return box;
}

void AddWholeListPlace(ClosingBox& box, const std::optional<std::wstring>& textFile) {
  box.text += textFile ? L"\n\nThe whole list is in " + *textFile
                       : std::wstring(L"\n\nThe whole list could not be written to the transcode folder.");
}

}  // namespace tavi

#include "ui/closing_box.h"

namespace tavi {

ClosingBox ClosingBoxFor(const TranscodeBatchReport& report) {
  ClosingBox box{L"Render is FINISHED!!!", report.AnyFailed(), {}};
  if (report.Stopped)
    box.text += L"\n\nStopped after " + std::to_wstring(report.Jobs.size()) + L" of " +
                std::to_wstring(report.EntryCount) + (report.EntryCount == 1 ? L" file." : L" files.");
  if (const std::size_t skipped = report.SkippedAsTranscoded)
    box.text += L"\n\n" + std::to_wstring(skipped) +
                (skipped == 1 ? L" capture already transcoded was skipped." : L" captures already transcoded were skipped.");
  if (box.warning) {
    box.text += L"\n\nThese files were not transcoded:";
    for (const TranscodeJobOutcome& job : report.Jobs) {
      if (!job.failed()) continue;
      box.text += L"\n" + job.Entry + L": " + job.Reason;
      if (!job.Log.empty()) box.text += L" (log: " + job.Log + L")";
    }
  }
  bool headed = false;
  for (const TranscodeJobOutcome& job : report.Jobs) {
    if (job.failed() || !job.LogKeptTemporaryName) continue;
    if (!headed) box.text += L"\n\nThese logs kept a temporary name, since their own name was taken:";
    headed = true;
    box.text += L"\n" + job.Entry + L": " + job.Log;
  }
  for (const TranscodeJobOutcome& job : report.Jobs)
    if (!job.failed() && !job.Output.empty()) box.lastOutput = job.Output;
  return box;
}

}  // namespace tavi

#include "transcode/interrupted_batch.h"

#include "transcode/encoder_report.h"
#include "transcode/output_names.h"
#include "transcode/transcode_job.h"

namespace tavi {

namespace {

// A journal is a few lines a file; one larger than this is not ours.
constexpr std::size_t kJournalBytes = 16 << 20;

constexpr int kReportNameAttempts = 100;

// The reports of the interrupted runs, in order, into the job's log: its own
// name, which the job chose free (and an earlier tidy of the same job may
// have begun), else a free temporary one.
void KeepReports(const RunningJob& running, const std::wstring& transcodeDir, TranscodePlatform& platform) {
  std::vector<std::wstring> reports;
  for (const std::wstring& report : RunReports(transcodeDir, running.Runs)) {
    const std::optional<std::uint64_t> size = platform.FileSize(report);
    if (size && *size > 0) reports.push_back(report);
  }
  if (!reports.empty() && !platform.AppendFiles(reports, running.OutputBase + L".log")) {
    const auto stamp = static_cast<unsigned long long>(platform.MillisecondsNow());
    for (int attempt = 1; attempt <= kReportNameAttempts; ++attempt) {
      const std::wstring name = TemporaryReportPath(transcodeDir, stamp, attempt);
      if (platform.CreateNewFile(name)) {
        platform.AppendFiles(reports, name);
        break;
      }
    }
  }
  for (const std::wstring& report : RunReports(transcodeDir, running.Runs)) platform.RemoveFile(report);
}

}  // namespace

std::optional<InterruptedBatch> TidyInterruptedBatch(const std::wstring& transcodeDir, TranscodePlatform& platform) {
  const std::wstring path = JournalPath(transcodeDir);
  if (!platform.PathExists(path)) return std::nullopt;
  std::optional<BatchJournal> journal = ParseJournal(platform.ReadFileHead(path, kJournalBytes));
  if (!journal) {
    platform.RemoveFile(path);
    return std::nullopt;
  }
  if (journal->Running) {
    RunningJob& running = *journal->Running;
    const std::wstring partial = EncodedOutputPath(running.OutputBase);
    KeepReports(running, transcodeDir, platform);
    if (!running.FinalOutput.empty() && platform.PathExists(running.FinalOutput)) {
      // It had finished and taken its name; only the journal did not say so yet.
      journal->Files[running.Index].State = JournalFileState::kDone;
      journal->Running.reset();
      platform.RemoveFolder(JobFolder(transcodeDir));
    } else {
      // Nothing lay at this name when the job chose it: what is there, the job wrote.
      platform.RemoveFile(partial);
      running.FinalOutput.clear();
    }
    platform.WriteFileAtomically(path, SerializeJournal(*journal));
  }
  InterruptedBatch batch{*std::move(journal), 0, 0};
  if (batch.Journal.EndedCount() == batch.Journal.Files.size()) {
    // It had ended all its files; only its journal was left to go.
    ForgetInterruptedBatch(transcodeDir, platform);
    return std::nullopt;
  }
  batch.Ended = batch.Journal.EndedCount();
  batch.Count = batch.Journal.Files.size();
  return batch;
}

std::wstring ContinueQuestion(const InterruptedBatch& batch) {
  return L"The last transcode batch was interrupted after " + std::to_wstring(batch.Ended) + L" of " +
         std::to_wstring(batch.Count) + L" files. Continue it?";
}

BatchContinuation ContinuationOf(const InterruptedBatch& batch, const std::wstring& captureDir,
                                 TranscodePlatform& platform) {
  BatchContinuation continuation;
  continuation.Choices = batch.Journal.Choices;
  const auto& files = batch.Journal.Files;
  const std::optional<RunningJob>& running = batch.Journal.Running;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].State != JournalFileState::kWaiting) continue;
    if (!platform.PathExists(TranscodeInputPath(captureDir, files[i].Entry))) continue;
    const bool goesOn = running && running->Index == i;
    if (goesOn) {
      continuation.Entries.insert(continuation.Entries.begin(), files[i].Entry);
      continuation.FirstGoesOn = InterruptedJob{running->OutputBase, running->Runs, running->ElapsedMilliseconds};
    } else {
      continuation.Entries.push_back(files[i].Entry);
    }
  }
  return continuation;
}

void ForgetInterruptedBatch(const std::wstring& transcodeDir, TranscodePlatform& platform) {
  platform.RemoveFolder(JobFolder(transcodeDir));
  platform.RemoveFile(JournalPath(transcodeDir));
}

}  // namespace tavi

#include "transcode/batch_runner.h"

#include <variant>

#include "transcode/batch_journal.h"
#include "transcode/encode_parts.h"
#include "transcode/encode_progress.h"
#include "transcode/output_names.h"
#include "transcode/transcode_job.h"
#include "transcode/transcoded_captures.h"

namespace tavi {

namespace {

// FFmpeg describes its input near the start of its report; a report that
// has grown past this without a "Duration:" line will not show one later.
constexpr std::size_t kReportHeadBytes = 256 * 1024;

// A batch keeps the system awake from its first job until it returns, by
// whatever way it returns, but not while its encoder is paused.
class SystemAwake {
 public:
  explicit SystemAwake(TranscodePlatform& platform) : platform_(platform) { Set(true); }
  ~SystemAwake() { Set(false); }
  SystemAwake(const SystemAwake&) = delete;
  SystemAwake& operator=(const SystemAwake&) = delete;

  void Set(bool on) {
    if (on == on_) return;
    on_ = on;
    platform_.KeepSystemAwake(on);
  }

 private:
  TranscodePlatform& platform_;
  bool on_ = false;
};

// The journal as the batch writes it: every change is written at once, and
// a change that cannot be written leaves the batch going without one.
class Journal {
 public:
  Journal(TranscodePlatform& platform, const std::wstring& transcodeDir, const std::vector<std::wstring>& entries)
      : platform_(platform), path_(JournalPath(transcodeDir)) {
    for (const std::wstring& entry : entries) state_.Files.push_back({entry, JournalFileState::kWaiting});
  }
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  BatchJournal& state() { return state_; }
  void Write() { platform_.WriteFileAtomically(path_, SerializeJournal(state_)); }
  void Remove() { platform_.RemoveFile(path_); }

 private:
  TranscodePlatform& platform_;
  std::wstring path_;
  BatchJournal state_;
};

// Tells the host how much of the running file is done, as the encoder
// reports it, measured against the source's duration where the probe read
// it, else against what the encoder wrote about its input into its report.
// Each whole part the encode passes is noted in the journal with the time
// spent so far, which a later run of the file counts on.
class ProgressRelay : public EncoderProgressSink {
 public:
  ProgressRelay(TranscodePlatform& platform, TranscodeBatchHost& host, std::size_t index, std::size_t count,
                const PreparedJob& job, SystemAwake& awake, std::function<void(long long)> partPassed)
      : platform_(platform),
        host_(host),
        index_(index),
        count_(count),
        job_(job),
        duration_(job.Duration),
        awake_(awake),
        partPassed_(std::move(partPassed)),
        startMs_(platform.MillisecondsNow()) {}

  void Received(std::string_view bytes) override {
    reader_.Feed(bytes);
    if (!duration_ && !reportSearched_) {
      const std::string head = platform_.ReadFileHead(job_.ReportPath, kReportHeadBytes);
      duration_ = DurationInReport(head);
      reportSearched_ = head.size() >= kReportHeadBytes;
    }
    const double startSecond = static_cast<double>(job_.StartSecond);
    if (const std::optional<double> share = EncodedShare(reader_, duration_, startSecond))
      host_.JobProgress(index_, count_, *share);
    if (job_.InParts && reader_.out_time_us()) {
      const long long parts = (job_.StartSecond + *reader_.out_time_us() / 1'000'000) / kPartSeconds;
      if (parts > partsPassed_) {
        partsPassed_ = parts;
        partPassed_(platform_.MillisecondsNow() - startMs_);
      }
    }
  }
  void PauseApplied(bool paused) override { awake_.Set(!paused); }

 private:
  TranscodePlatform& platform_;
  TranscodeBatchHost& host_;
  std::size_t index_;
  std::size_t count_;
  const PreparedJob& job_;
  std::optional<double> duration_;
  SystemAwake& awake_;
  std::function<void(long long)> partPassed_;
  long long startMs_;
  long long partsPassed_ = 0;
  bool reportSearched_ = false;
  EncodeProgressReader reader_;
};

// Nothing when the job's encoder was abandoned.
std::optional<TranscodeJobOutcome> RunJob(const TranscodeBatchSettings& settings, const std::vector<std::wstring>& entries,
                                          std::size_t index, TranscodeJobValues& values, TranscodePlatform& platform,
                                          TranscodeBatchHost& host, const std::optional<InterruptedJob>& interrupted,
                                          Journal& journal, SystemAwake& awake) {
  // Taken before the encode: the output is made from the capture as it is now.
  const std::optional<FileStamp> sourceStamp =
      platform.StampOf(TranscodeInputPath(settings.Paths.CaptureDir, entries[index]));
  std::optional<JobResumption> resumption;
  if (interrupted)
    resumption = JobResumption{interrupted->OutputBase, interrupted->Runs, interrupted->ElapsedMilliseconds};
  auto prepared = PrepareJob(settings, entries[index], values, platform, host, resumption);
  if (auto* failed = std::get_if<TranscodeJobOutcome>(&prepared)) return std::move(*failed);
  const PreparedJob& job = std::get<PreparedJob>(prepared);

  BatchJournal& state = journal.state();
  state.Choices = job.Choices;
  state.Running = RunningJob{index, job.OutputBase, job.Run, job.EarlierMilliseconds, {}};
  journal.Write();
  ProgressRelay progress(platform, host, index, entries.size(), job, awake, [&](long long runMs) {
    state.Running->ElapsedMilliseconds = job.EarlierMilliseconds + runMs;
    journal.Write();
  });
  const EncodeRun run = RunEncode(job, platform, progress);
  awake.Set(true);
  if (run.Abandoned) return std::nullopt;
  TranscodeJobOutcome outcome = JudgeEncode(job, run, platform, [&](const std::wstring& finalPath) {
    state.Running->FinalOutput = finalPath;
    journal.Write();
  });
  if (!outcome.failed() && sourceStamp) {
    const std::wstring outputName = outcome.Output.substr(outcome.Output.find_last_of(L'\\') + 1);
    RecordTranscoded(settings.Paths.TranscodeDir, {entries[index], *sourceStamp, outputName}, platform);
  }
  return outcome;
}

}  // namespace

bool TranscodeBatchReport::AnyFailed() const {
  for (const TranscodeJobOutcome& job : Jobs)
    if (job.failed()) return true;
  return false;
}

TranscodeBatchReport TranscodeBatchRunner::Run(const TranscodeBatchSettings& settings,
                                               const std::vector<std::wstring>& entries, TranscodePlatform& platform,
                                               TranscodeBatchHost& host,
                                               const std::optional<InterruptedJob>& goOnWithFirst) {
  TranscodeBatchReport report;
  report.EntryCount = entries.size();
  if (entries.empty()) return report;
  platform.MakeFolder(settings.Paths.TranscodeDir);
  Journal journal(platform, settings.Paths.TranscodeDir, entries);
  // However the batch ends, its journal goes with it, unless the batch was
  // abandoned for a later start to go on from.
  struct JournalRemover {
    Journal& journal;
    const bool& keep;
    ~JournalRemover() {
      if (!keep) journal.Remove();
    }
  } remover{journal, report.Abandoned};
  SystemAwake awake(platform);
  for (std::size_t index = 0; index < entries.size(); ++index) {
    if (host.AbandonRequested()) {
      report.Abandoned = true;
      break;
    }
    if (host.StopRequested()) {
      report.Stopped = true;
      break;
    }
    host.JobStarting(index, entries.size(), entries[index]);
    std::optional<TranscodeJobOutcome> outcome =
        RunJob(settings, entries, index, values_, platform, host, index == 0 ? goOnWithFirst : std::nullopt, journal,
               awake);
    if (!outcome) {
      report.Abandoned = true;
      break;
    }
    report.Jobs.push_back(*std::move(outcome));
    journal.state().Files[index].State =
        report.Jobs.back().failed() ? JournalFileState::kFailed : JournalFileState::kDone;
    journal.state().Running.reset();
    journal.Write();
    host.JobEnded(index, entries.size(), report.Jobs.back());
  }
  return report;
}

}  // namespace tavi

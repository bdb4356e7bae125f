#include "transcode/batch_runner.h"

#include <variant>

#include "transcode/encode_progress.h"
#include "transcode/transcode_job.h"

namespace tavi {

namespace {

// FFmpeg describes its input near the start of its report; a report that
// has grown past this without a "Duration:" line will not show one later.
constexpr std::size_t kReportHeadBytes = 256 * 1024;

// Tells the host how much of the running file is done, as the encoder
// reports it, measured against the duration of the fade's probe where one
// ran, else against what the encoder wrote about its input into its report.
class ProgressRelay : public EncoderProgressSink {
 public:
  ProgressRelay(TranscodePlatform& platform, TranscodeBatchHost& host, std::size_t index, std::size_t count,
                const std::wstring& reportPath, std::optional<double> duration)
      : platform_(platform), host_(host), index_(index), count_(count), reportPath_(reportPath), duration_(duration) {}

  void Received(std::string_view bytes) override {
    reader_.Feed(bytes);
    if (!duration_ && !reportSearched_) {
      const std::string head = platform_.ReadFileHead(reportPath_, kReportHeadBytes);
      duration_ = DurationInReport(head);
      reportSearched_ = head.size() >= kReportHeadBytes;
    }
    if (const std::optional<double> share = EncodedShare(reader_, duration_)) host_.JobProgress(index_, count_, *share);
  }

 private:
  TranscodePlatform& platform_;
  TranscodeBatchHost& host_;
  std::size_t index_;
  std::size_t count_;
  const std::wstring& reportPath_;
  std::optional<double> duration_;
  bool reportSearched_ = false;
  EncodeProgressReader reader_;
};

// A batch keeps the system awake from its first job until it returns, by
// whatever way it returns.
class SystemAwake {
 public:
  explicit SystemAwake(TranscodePlatform& platform) : platform_(platform) { platform_.KeepSystemAwake(true); }
  ~SystemAwake() { platform_.KeepSystemAwake(false); }
  SystemAwake(const SystemAwake&) = delete;
  SystemAwake& operator=(const SystemAwake&) = delete;

 private:
  TranscodePlatform& platform_;
};

}  // namespace

bool TranscodeBatchReport::AnyFailed() const {
  for (const TranscodeJobOutcome& job : Jobs)
    if (job.failed()) return true;
  return false;
}

TranscodeBatchReport TranscodeBatchRunner::Run(const TranscodeBatchSettings& settings,
                                               const std::vector<std::wstring>& entries, TranscodePlatform& platform,
                                               TranscodeBatchHost& host) {
  TranscodeBatchReport report;
  report.EntryCount = entries.size();
  if (entries.empty()) return report;
  platform.MakeFolder(settings.Paths.TranscodeDir);
  const SystemAwake awake(platform);
  for (std::size_t index = 0; index < entries.size(); ++index) {
    if (host.StopRequested()) {
      report.Stopped = true;
      break;
    }
    host.JobStarting(index, entries.size(), entries[index]);
    report.Jobs.push_back(RunJob(settings, entries, index, platform, host));
    host.JobEnded(index, entries.size(), report.Jobs.back());
  }
  return report;
}

TranscodeJobOutcome TranscodeBatchRunner::RunJob(const TranscodeBatchSettings& settings,
                                                 const std::vector<std::wstring>& entries, std::size_t index,
                                                 TranscodePlatform& platform, TranscodeBatchHost& host) {
  auto prepared = PrepareJob(settings, entries[index], values_, platform, host);
  if (auto* failed = std::get_if<TranscodeJobOutcome>(&prepared)) return std::move(*failed);
  const PreparedJob& job = std::get<PreparedJob>(prepared);
  ProgressRelay progress(platform, host, index, entries.size(), job.ReportPath, job.Duration);
  const EncodeRun run = RunEncode(job, platform, progress);
  return JudgeEncode(job, run, platform);
}

}  // namespace tavi

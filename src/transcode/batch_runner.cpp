#include "transcode/batch_runner.h"

#include "base/app_error.h"
#include "base/utf8_text.h"
#include "tools/ffmpeg_commands.h"
#include "transcode/encode_progress.h"
#include "transcode/encoder_report.h"
#include "transcode/fade_filter.h"
#include "transcode/output_names.h"

namespace tavi {

namespace {

// Enough tries to step past names left by earlier jobs in the same
// millisecond; beyond them the folder itself refuses new files.
constexpr int kReportNameAttempts = 100;

// FFmpeg describes its input near the start of its report; a report that
// has grown past this without a "Duration:" line will not show one later.
constexpr std::size_t kReportHeadBytes = 256 * 1024;

TranscodeJobOutcome Failed(const std::wstring& entry, JobResult result, std::wstring reason) {
  TranscodeJobOutcome outcome;
  outcome.Entry = entry;
  outcome.Result = result;
  outcome.Reason = std::move(reason);
  return outcome;
}

std::wstring ProbeFailureReason(const std::string& printed) {
  const std::wstring text = OneShortLine(DecodeUtf8(printed));
  return L"its duration could not be read (the probe printed " + (text.empty() ? L"nothing" : L"\"" + text + L"\"") +
         L")";
}

// Crash codes read better in the hexadecimal form they are documented in.
std::wstring ExitCodeText(std::uint32_t code) {
  if (code < 0x80000000u) return std::to_wstring(code);
  static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  std::wstring hex;
  for (int shift = 28; shift >= 0; shift -= 4) hex += kDigits[(code >> shift) & 0xFu];
  return L"0x" + hex;
}

// A report name no file has: created empty here, so that the encoder, which
// opens it for writing, can never replace a file that was there.
std::wstring ReserveReportName(const std::wstring& transcodeDir, TranscodePlatform& platform) {
  const auto stamp = static_cast<unsigned long long>(platform.MillisecondsNow());
  std::wstring path;
  for (int attempt = 1; attempt <= kReportNameAttempts; ++attempt) {
    path = TemporaryReportPath(transcodeDir, stamp, attempt);
    if (platform.CreateNewFile(path)) break;
  }
  return path;
}

struct PlacedLog {
  std::wstring path;  // empty: no log was written
  bool keptTemporaryName = false;
};

// The report gets its own name beside the output unless that name is taken;
// an empty report is no log.
PlacedLog PlaceLog(const std::wstring& reportPath, const std::wstring& outputBase, TranscodePlatform& platform) {
  const std::optional<std::uint64_t> size = platform.FileSize(reportPath);
  if (!size) return {};
  if (*size == 0) {
    platform.RemoveFile(reportPath);
    return {};
  }
  const std::wstring ownName = outputBase + L".log";
  if (platform.MoveWithoutReplacing(reportPath, ownName)) return {ownName, false};
  return {reportPath, true};
}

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
  const std::wstring& entry = entries[index];
  const std::wstring input = TranscodeInputPath(settings.Paths.CaptureDir, entry);
  const std::optional<CalendarTime> written = platform.LastWriteLocalTime(input);
  if (!written) return Failed(entry, JobResult::kSourceGone, L"no longer in the capture folder");
  const std::optional<CalendarTime> captureTime = PackedFileDateTime(*written);
  if (!captureTime) throw AppError(L"Invalid argument to date encode");
  const std::wstring outputBase = OutputBase(settings.Paths.TranscodeDir, entry, *captureTime);

  const TranscodeChoices choices = host.CurrentChoices();
  std::optional<double> duration;
  if (choices.FadeOut) {
    const std::string printed =
        platform.RunDurationProbe(DurationProbeProgram(settings.Paths.FfmpegDir), DurationProbeArguments(input));
    std::optional<std::wstring> fade = TryFadeFilterFromProbeOutput(printed);
    if (!fade) return Failed(entry, JobResult::kDurationUnreadable, ProbeFailureReason(printed));
    values_.FadeFilter = *std::move(fade);
    duration = ParseStrictFloat(ProbeOutputText(printed));
  } else {
    values_.FadeFilter.clear();
  }
  values_.ApplyCodec(choices.CodecItem, settings.Presets);
  values_.ApplyAudio(choices.FadeOut, entry, settings.Presets);
  values_.ApplyResolution(choices.ResolutionItem);

  TranscodeCommand command;
  command.ExecutableFolder = settings.ExecutableFolder;
  command.FfmpegName = settings.FfmpegName;
  command.Report = settings.Report;
  command.Input = input;
  command.ScaleFilter = values_.ScaleFilter(choices.Pad16x9);
  command.FadeFilter = values_.FadeFilter;
  command.VideoArgs = values_.VideoArgs;
  command.AudioArgs = values_.AudioArgs;
  command.OutputBase = outputBase;
  command.ProgressUrl = platform.OpenProgressChannel().value_or(L"");

  const std::wstring reportPath = ReserveReportName(settings.Paths.TranscodeDir, platform);
  const std::wstring encoded = EncodedOutputPath(outputBase);
  // Only what this encode wrote may be removed when it fails.
  const bool outputWasThere = platform.FileSize(encoded).has_value();
  const long long encodeStart = platform.MillisecondsNow();
  ProgressRelay progress(platform, host, index, entries.size(), reportPath, duration);
  const std::uint32_t exitCode =
      platform.RunEncoder(TranscodeCommandLine(command), FfreportValueForFile(reportPath), progress);
  const long long elapsed = platform.MillisecondsNow() - encodeStart;

  TranscodeJobOutcome outcome;
  outcome.Entry = entry;
  const std::optional<std::uint64_t> outputSize = platform.FileSize(encoded);
  const bool encodedWell = exitCode == 0 && outputSize && *outputSize > 0;
  if (encodedWell) {
    // Never replaces a file: when the final name exists, the output keeps its first name.
    const std::wstring finalPath = FinalOutputPath(outputBase, elapsed);
    outcome.Output = platform.MoveWithoutReplacing(encoded, finalPath) ? finalPath : encoded;
  } else if (outputSize && !outputWasThere) {
    platform.RemoveFile(encoded);
  }

  const PlacedLog log = PlaceLog(reportPath, outputBase, platform);
  outcome.Log = log.path;
  outcome.LogKeptTemporaryName = log.keptTemporaryName;
  if (encodedWell) return outcome;

  outcome.Result = JobResult::kEncodeFailed;
  if (outcome.Log.empty()) {
    outcome.Reason = L"no log was written";
  } else if (auto line = ReportErrorLine(platform.ReadFileTail(outcome.Log, kReportTailBytes), input, encoded)) {
    outcome.Reason = *std::move(line);
  } else if (exitCode != 0) {
    outcome.Reason = L"the encoder ended with exit code " + ExitCodeText(exitCode);
  } else {
    outcome.Reason = outputSize ? L"the encoder left an empty output" : L"the encoder left no output";
  }
  return outcome;
}

}  // namespace tavi

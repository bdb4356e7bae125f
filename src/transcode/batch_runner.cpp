#include "transcode/batch_runner.h"

#include "base/app_error.h"
#include "base/utf8_text.h"
#include "tools/ffmpeg_commands.h"
#include "transcode/encoder_report.h"
#include "transcode/fade_filter.h"
#include "transcode/output_names.h"

namespace tavi {

namespace {

// Enough tries to step past names left by earlier jobs in the same
// millisecond; beyond them the folder itself refuses new files.
constexpr int kReportNameAttempts = 100;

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
  for (std::size_t index = 0; index < entries.size(); ++index) {
    if (host.StopRequested()) {
      report.Stopped = true;
      break;
    }
    host.JobStarting(index, entries.size(), entries[index]);
    report.Jobs.push_back(RunJob(settings, entries[index], platform, host));
    host.JobEnded(index, entries.size(), report.Jobs.back());
  }
  return report;
}

TranscodeJobOutcome TranscodeBatchRunner::RunJob(const TranscodeBatchSettings& settings, const std::wstring& entry,
                                                 TranscodePlatform& platform, TranscodeBatchHost& host) {
  const std::wstring input = TranscodeInputPath(settings.Paths.CaptureDir, entry);
  const std::optional<CalendarTime> written = platform.LastWriteLocalTime(input);
  if (!written) return Failed(entry, JobResult::kSourceGone, L"no longer in the capture folder");
  const std::optional<CalendarTime> captureTime = PackedFileDateTime(*written);
  if (!captureTime) throw AppError(L"Invalid argument to date encode");
  const std::wstring outputBase = OutputBase(settings.Paths.TranscodeDir, entry, *captureTime);

  const TranscodeChoices choices = host.CurrentChoices();
  if (choices.FadeOut) {
    const std::string printed =
        platform.RunDurationProbe(DurationProbeProgram(settings.Paths.FfmpegDir), DurationProbeArguments(input));
    std::optional<std::wstring> fade = TryFadeFilterFromProbeOutput(printed);
    if (!fade) return Failed(entry, JobResult::kDurationUnreadable, ProbeFailureReason(printed));
    values_.FadeFilter = *std::move(fade);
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

  const std::wstring reportPath = ReserveReportName(settings.Paths.TranscodeDir, platform);
  const std::wstring encoded = EncodedOutputPath(outputBase);
  // Only what this encode wrote may be removed when it fails.
  const bool outputWasThere = platform.FileSize(encoded).has_value();
  const long long encodeStart = platform.MillisecondsNow();
  const std::uint32_t exitCode = platform.RunEncoder(TranscodeCommandLine(command), FfreportValueForFile(reportPath));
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
  } else if (auto line = ReportErrorLine(platform.ReadFileTail(outcome.Log, kReportTailBytes), input)) {
    outcome.Reason = *std::move(line);
  } else if (exitCode != 0) {
    outcome.Reason = L"the encoder ended with exit code " + ExitCodeText(exitCode);
  } else {
    outcome.Reason = outputSize ? L"the encoder left an empty output" : L"the encoder left no output";
  }
  return outcome;
}

}  // namespace tavi

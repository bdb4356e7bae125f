#include "transcode/transcode_job.h"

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

// Far more runs of one clip with one capture time than anyone makes; the
// bound keeps a folder that answers "taken" to every name from holding up
// the batch.
constexpr int kOutputBaseAttempts = 10000;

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
  std::wstring name;
  for (int attempt = 1; attempt <= kReportNameAttempts; ++attempt) {
    name = TemporaryReportName(stamp, attempt);
    if (platform.CreateNewFile(transcodeDir + L"\\" + name)) break;
  }
  return name;
}

// The first base of the job's series whose output and log names are both
// free, so that the encoder never meets a file it would ask to replace and
// nothing that is there is touched; nothing when every one is taken.
std::optional<std::wstring> FirstFreeOutputBase(const std::wstring& outputBase, TranscodePlatform& platform) {
  for (int number = 1; number <= kOutputBaseAttempts; ++number) {
    std::wstring candidate = NumberedOutputBase(outputBase, number);
    if (!platform.PathExists(EncodedOutputPath(candidate)) && !platform.PathExists(candidate + L".log"))
      return candidate;
  }
  return std::nullopt;
}

std::wstring NoFreeNameReason(const std::wstring& outputBase) {
  const std::wstring first = outputBase.substr(outputBase.rfind(L'\\') + 1);
  return L"no free name for its output (\"" + first + L".mp4\" to \"" +
         NumberedOutputBase(first, kOutputBaseAttempts) + L".mp4\" or their logs are all taken)";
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

std::variant<PreparedJob, TranscodeJobOutcome> PrepareJob(const TranscodeBatchSettings& settings,
                                                          const std::wstring& entry, TranscodeJobValues& values,
                                                          TranscodePlatform& platform, TranscodeBatchHost& host) {
  PreparedJob job;
  job.Entry = entry;
  job.Input = TranscodeInputPath(settings.Paths.CaptureDir, entry);
  const std::optional<CalendarTime> written = platform.LastWriteLocalTime(job.Input);
  if (!written) return Failed(entry, JobResult::kSourceGone, L"no longer in the capture folder");
  const std::wstring firstBase = OutputBase(settings.Paths.TranscodeDir, entry, CaptureTimeForNames(*written));

  const TranscodeChoices choices = host.CurrentChoices();
  if (choices.FadeOut) {
    const DurationProbeRun probe =
        platform.RunDurationProbe(DurationProbeProgram(settings.Paths.FfmpegDir), DurationProbeArguments(job.Input));
    if (probe.TimedOut)
      return Failed(entry, JobResult::kDurationUnreadable,
                    L"its duration could not be read (the probe did not end within " +
                        std::to_wstring(kDurationProbeLimitSeconds) + L" s)");
    const std::string& printed = probe.Printed;
    std::optional<std::wstring> fade = TryFadeFilterFromProbeOutput(printed);
    if (!fade) return Failed(entry, JobResult::kDurationUnreadable, ProbeFailureReason(printed));
    values.FadeFilter = *std::move(fade);
    job.Duration = ParseStrictFloat(ProbeOutputText(printed));
  } else {
    values.FadeFilter.clear();
  }
  values.ApplyCodec(choices.CodecItem, settings.Presets);
  values.ApplyAudio(choices.FadeOut, entry, settings.Presets);
  values.ApplyResolution(choices.ResolutionItem);

  // Chosen as late as may be, so that little can take the name before the encoder starts.
  std::optional<std::wstring> freeBase = FirstFreeOutputBase(firstBase, platform);
  if (!freeBase) return Failed(entry, JobResult::kNoFreeName, NoFreeNameReason(firstBase));
  job.OutputBase = *std::move(freeBase);
  job.Encoded = EncodedOutputPath(job.OutputBase);

  TranscodeCommand command;
  command.ExecutableFolder = settings.ExecutableFolder;
  command.FfmpegName = settings.FfmpegName;
  command.Report = settings.Report;
  command.Input = job.Input;
  command.ScaleFilter = values.ScaleFilter(choices.Pad16x9);
  command.FadeFilter = values.FadeFilter;
  command.VideoArgs = values.VideoArgs;
  command.AudioArgs = values.AudioArgs;
  command.OutputBase = job.OutputBase;
  command.ProgressUrl = platform.OpenProgressChannel().value_or(L"");
  job.CommandLine = TranscodeCommandLine(command);

  job.Program = TranscodeEncoderPath(settings.ExecutableFolder, settings.FfmpegName);
  job.WorkingDir = settings.Paths.TranscodeDir;
  job.ReportName = ReserveReportName(job.WorkingDir, platform);
  job.ReportPath = job.WorkingDir + L"\\" + job.ReportName;
  return job;
}

EncodeRun RunEncode(const PreparedJob& job, TranscodePlatform& platform, EncoderProgressSink& progress) {
  const long long start = platform.MillisecondsNow();
  EncoderExit exit =
      platform.RunEncoder(job.CommandLine, FfreportValueForFile(job.ReportName), job.WorkingDir, progress);
  return {exit.Code, platform.MillisecondsNow() - start, std::move(exit.StartError)};
}

TranscodeJobOutcome JudgeEncode(const PreparedJob& job, const EncodeRun& run, TranscodePlatform& platform) {
  TranscodeJobOutcome outcome;
  outcome.Entry = job.Entry;
  const std::optional<std::uint64_t> outputSize = platform.FileSize(job.Encoded);
  const bool encodedWell = run.ExitCode == 0 && outputSize && *outputSize > 0;
  if (encodedWell) {
    // Never replaces a file: when the final name exists, the output keeps its first name.
    const std::wstring finalPath = FinalOutputPath(job.OutputBase, run.ElapsedMilliseconds);
    outcome.Output = platform.MoveWithoutReplacing(job.Encoded, finalPath) ? finalPath : job.Encoded;
  } else if (outputSize) {
    // Nothing lay at this name when the job chose it: what is there, this encode wrote.
    platform.RemoveFile(job.Encoded);
  }

  const PlacedLog log = PlaceLog(job.ReportPath, job.OutputBase, platform);
  outcome.Log = log.path;
  outcome.LogKeptTemporaryName = log.keptTemporaryName;
  if (encodedWell) return outcome;

  outcome.Result = JobResult::kEncodeFailed;
  if (!run.StartError.empty()) {
    outcome.Reason = job.Program + L" could not be started: " + run.StartError;
  } else if (outcome.Log.empty()) {
    outcome.Reason = L"no log was written";
  } else if (auto line =
                 ReportErrorLine(platform.ReadFileTail(outcome.Log, kReportTailBytes), job.Input, job.Encoded)) {
    outcome.Reason = *std::move(line);
  } else if (run.ExitCode != 0) {
    outcome.Reason = L"the encoder ended with exit code " + ExitCodeText(run.ExitCode);
  } else {
    outcome.Reason = outputSize ? L"the encoder left an empty output" : L"the encoder left no output";
  }
  return outcome;
}

}  // namespace tavi

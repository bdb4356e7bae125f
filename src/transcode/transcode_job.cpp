#include "transcode/transcode_job.h"

#include <cmath>
#include <string_view>

#include "base/utf8_text.h"
#include "tools/ffmpeg_commands.h"
#include "transcode/encode_parts.h"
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

// How far an output's duration may lie from its source's: the encoder's
// frame rate and the audio's last frame move it by less.
constexpr double kReadBackToleranceSeconds = 1.0;

// Less room than this left after an encode failed means the disk ran full:
// FFmpeg writes in pieces of this order, and the disk is left with less than
// the piece that did not fit.
constexpr std::uint64_t kNearlyFullBytes = 1 << 20;

constexpr wchar_t kDiskFullReason[] = L"the disk is full";
constexpr wchar_t kSourceGoneReason[] = L"no longer in the capture folder";

TranscodeJobOutcome Failed(const std::wstring& entry, JobResult result, std::wstring reason) {
  TranscodeJobOutcome outcome;
  outcome.Entry = entry;
  outcome.Result = result;
  outcome.Reason = std::move(reason);
  return outcome;
}

TranscodeJobOutcome SourceGone(const std::wstring& entry) {
  return Failed(entry, JobResult::kSourceGone, kSourceGoneReason);
}

std::wstring FolderWriteReason(const FolderWriteFailure& failure) {
  return failure.DiskFull ? kDiskFullReason : L"the transcode folder cannot be written: " + failure.SystemText;
}

// Whether an encode that failed ran out of room: FFmpeg said so in its
// report, or the disk holding the output has next to nothing left. (A full
// disk may not take the report's last lines either.)
bool RanOutOfRoom(std::string_view reportTail, std::optional<std::uint64_t> freeBytes) {
  return reportTail.find("No space left on device") != std::string_view::npos ||
         (freeBytes && *freeBytes < kNearlyFullBytes);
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

std::optional<double> DurationFromProbe(const DurationProbeRun& probe) {
  if (probe.TimedOut) return std::nullopt;
  const std::optional<double> seconds = ParseStrictFloat(ProbeOutputText(probe.Printed));
  if (!seconds || !(*seconds > 0)) return std::nullopt;
  return seconds;
}

std::wstring PartListName(int run) { return std::wstring(kJobFolderName) + L"\\run" + std::to_wstring(run) + L".csv"; }

// The parts of every run so far, each run's list taking over from its first
// part on: the later run encoded them again.
std::vector<EncodedPart> ListedParts(const std::wstring& transcodeDir, int runs, TranscodePlatform& platform) {
  constexpr std::size_t kListBytes = 1 << 20;
  std::vector<EncodedPart> merged;
  for (int run = 1; run <= runs; ++run) {
    // A run that started into the file counts its parts' times from where it started.
    std::optional<double> shift;
    for (EncodedPart& part : ParsePartList(platform.ReadFileHead(transcodeDir + L"\\" + PartListName(run), kListBytes))) {
      std::size_t number = merged.size();
      for (std::size_t i = 0; i <= merged.size(); ++i)
        if (part.Name == PartFileName(i)) number = i;
      if (!shift) shift = static_cast<double>(number) * kPartSeconds - part.Start;
      part.Start += *shift;
      part.End += *shift;
      merged.resize(std::min(number, merged.size()));
      merged.push_back(std::move(part));
    }
  }
  return merged;
}

struct PlacedLog {
  std::wstring path;  // empty: no log was written
  bool keptTemporaryName = false;
};

// The report gets its own name beside the output unless that name is taken;
// an empty report is no log. A job that goes on from an interrupted run adds
// its report to the log its earlier runs left.
PlacedLog PlaceLog(const PreparedJob& job, TranscodePlatform& platform) {
  const std::wstring ownName = job.OutputBase + L".log";
  const std::optional<std::uint64_t> size = platform.FileSize(job.ReportPath);
  if (job.Run > 1 && platform.PathExists(ownName)) {
    if (size && *size > 0) platform.AppendFiles({job.ReportPath}, ownName);
    return {ownName, false};
  }
  if (!size) return {};
  if (*size == 0) return {};
  if (platform.MoveWithoutReplacing(job.ReportPath, ownName)) return {ownName, false};
  const auto stamp = static_cast<unsigned long long>(platform.MillisecondsNow());
  for (int attempt = 1; attempt <= kReportNameAttempts; ++attempt) {
    const std::wstring name = TemporaryReportPath(job.WorkingDir, stamp, attempt);
    if (platform.MoveWithoutReplacing(job.ReportPath, name)) return {name, true};
  }
  return {};
}

// Joins the parts of an encode that ended well into the job's output.
std::wstring JoinParts(const PreparedJob& job, TranscodePlatform& platform) {
  const std::vector<EncodedPart> parts = ListedParts(job.WorkingDir, job.Run, platform);
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].Name != PartFileName(i)) return L"its parts are not all there (part " + std::to_wstring(i + 1) + L")";
  if (parts.empty()) return L"the encoder left no parts";
  // FFmpeg finds the parts beside the list by its last forward slash.
  const std::wstring list = std::wstring(kJobFolderName) + L"/join.ffconcat";
  // A run that began at the file's start made every part.
  const bool oneEncode = job.FirstPart == 0;
  const JoinedStreams streams = oneEncode ? JoinedStreams::kAll : JoinedStreams::kVideoOnly;
  if (!platform.WriteFileAtomically(job.JobDir + L"\\join.ffconcat", JoinListText(parts.size(), streams)))
    return L"its parts could not be listed for the join";
  const ToolRun join = platform.RunTool(JoinPartsCommandLine({.EncoderPath = job.Program,
                                                              .ListFile = list,
                                                              .SoundFromParts = oneEncode,
                                                              .Input = job.Input,
                                                              .AudioArgs = job.AudioArgs,
                                                              .FadeStartSecond = job.FadeStartSecond,
                                                              .Movflags = job.Movflags,
                                                              .Output = job.Encoded}),
                                        job.WorkingDir);
  if (!join.StartError.empty()) return job.Program + L" could not be started: " + join.StartError;
  if (join.Code != 0) {
    const std::wstring said = OneShortLine(DecodeUtf8(join.Printed));
    return L"its parts could not be joined" + (said.empty() ? std::wstring() : L" (" + said + L")");
  }
  return {};
}

}  // namespace

std::vector<std::wstring> RunReports(const std::wstring& transcodeDir, int runs) {
  std::vector<std::wstring> reports;
  for (int run = 1; run <= runs; ++run) {
    std::wstring name = EncoderRunReportName(run);
    for (wchar_t& c : name)
      if (c == L'/') c = L'\\';
    reports.push_back(transcodeDir + L"\\" + name);
  }
  return reports;
}

std::variant<PreparedJob, TranscodeJobOutcome> PrepareJob(const TranscodeBatchSettings& settings,
                                                          const std::wstring& entry, TranscodeJobValues& values,
                                                          TranscodePlatform& platform, TranscodeBatchHost& host,
                                                          const std::optional<JobResumption>& resumption) {
  PreparedJob job;
  job.Entry = entry;
  job.Input = TranscodeInputPath(settings.Paths.CaptureDir, entry);
  // Such a file lists like any other, but its path opens the device, which
  // neither this program nor the tools can read as a video.
  if (IsDeviceName(entry)) return Failed(entry, JobResult::kDeviceName, L"Windows keeps its name for a device");
  const std::wstring& transcodeDir = settings.Paths.TranscodeDir;
  const std::optional<CalendarTime> written = platform.LastWriteLocalTime(job.Input);
  // Before anything opens the source: a path the tools cannot open would
  // fail them in ways that name another cause (a source "not found", a log
  // or a final name silently not given). The capture time's digits are as
  // many whatever the time, so a source that cannot be read is measured too.
  const std::wstring firstBase = OutputBase(transcodeDir, entry, CaptureTimeForNames(written.value_or(CalendarTime{})));
  if (std::optional<std::wstring> tooLong = PathTooLongReason(transcodeDir, firstBase))
    return Failed(entry, JobResult::kPathTooLong, *std::move(tooLong));
  if (!written) return SourceGone(entry);
  // A capture still being recorded or copied would be transcoded only as far
  // as it had got, and look done; it stays for a later batch.
  if (platform.IsBeingWritten(job.Input))
    return Failed(entry, JobResult::kStillBeingWritten, L"it is still being written");
  // Else the encoder would meet it first, and say only that it could not
  // start in that folder, or could not write, or nothing at all.
  if (const std::optional<FolderWriteFailure> failure = platform.WriteFailureIn(transcodeDir))
    return Failed(entry, JobResult::kOutputFolderUnusable, FolderWriteReason(*failure));

  const TranscodeChoices choices = host.CurrentChoices();
  job.Choices = choices;
  // The duration times the fade-out, decides on parts and is what the
  // output must read back as.
  job.ProbeProgram = DurationProbeProgram(settings.Paths.FfmpegDir);
  const DurationProbeRun probe = platform.RunDurationProbe(job.ProbeProgram, DurationProbeArguments(job.Input));
  if (choices.FadeOut) {
    if (probe.TimedOut)
      return Failed(entry, JobResult::kDurationUnreadable,
                    L"its duration could not be read (the probe did not end within " +
                        std::to_wstring(kDurationProbeLimitSeconds) + L" s)");
    std::optional<std::wstring> fade = TryFadeFilterFromProbeOutput(probe.Printed);
    // The capture, or its whole folder, may have gone while the probe ran.
    if (!fade && !platform.PathExists(job.Input)) return SourceGone(entry);
    if (!fade) return Failed(entry, JobResult::kDurationUnreadable, ProbeFailureReason(probe.Printed));
    values.FadeFilter = *std::move(fade);
  } else {
    values.FadeFilter.clear();
  }
  job.Duration = DurationFromProbe(probe);
  values.ApplyCodec(choices.CodecItem, settings.Presets);
  values.ApplyAudio(choices.FadeOut, entry, settings.Presets);
  values.ApplyResolution(choices.ResolutionItem);

  job.WorkingDir = transcodeDir;
  job.JobDir = JobFolder(job.WorkingDir);
  job.InParts = EncodesInParts(job.Duration);
  if (resumption) {
    job.OutputBase = resumption->OutputBase;
    job.Run = resumption->Runs + 1;
    job.EarlierMilliseconds = resumption->ElapsedMilliseconds;
  } else {
    // Chosen as late as may be, so that little can take the name before the encoder starts.
    std::optional<std::wstring> freeBase = FirstFreeOutputBase(firstBase, platform);
    if (!freeBase) return Failed(entry, JobResult::kNoFreeName, NoFreeNameReason(firstBase));
    // A number after the name makes it longer.
    if (std::optional<std::wstring> tooLong = PathTooLongReason(transcodeDir, *freeBase))
      return Failed(entry, JobResult::kPathTooLong, *std::move(tooLong));
    job.OutputBase = *std::move(freeBase);
  }
  job.Encoded = EncodedOutputPath(job.OutputBase);
  if (resumption && job.InParts) {
    const ResumePoint point =
        ChooseResumePoint(ListedParts(job.WorkingDir, resumption->Runs, platform), [&](const std::wstring& name) {
          const std::optional<std::uint64_t> size = platform.FileSize(job.JobDir + L"\\" + name);
          return size && *size > 0;
        });
    job.FirstPart = point.KeptParts;
    job.StartSecond = point.StartSecond;
  } else {
    platform.RemoveFolder(job.JobDir);
  }
  platform.MakeHiddenFolder(job.JobDir);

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
  if (job.InParts)
    command.PartsOutput = EncodePartsArguments(kPartSeconds, PartListName(job.Run),
                                               std::wstring(kJobFolderName) + L"\\part%05d.mp4", job.FirstPart,
                                               job.StartSecond);
  job.CommandLine = TranscodeCommandLine(command);
  job.Movflags = MovflagsArgument(values.VideoArgs);
  job.AudioArgs = values.AudioArgs;
  if (choices.FadeOut && job.Duration) job.FadeStartSecond = static_cast<long long>(std::trunc(*job.Duration)) - 1;

  job.Program = TranscodeEncoderPath(settings.ExecutableFolder, settings.FfmpegName);
  job.ReportName = EncoderRunReportName(job.Run);
  job.ReportPath = RunReports(job.WorkingDir, job.Run).back();
  // Made empty here, in the job's own folder, so that the encoder, which
  // opens it for writing, never meets a report of an earlier run.
  platform.RemoveFile(job.ReportPath);
  platform.CreateNewFile(job.ReportPath);
  return job;
}

EncodeRun RunEncode(const PreparedJob& job, TranscodePlatform& platform, EncoderProgressSink& progress) {
  const long long start = platform.MillisecondsNow();
  EncoderExit exit =
      platform.RunEncoder(job.CommandLine, FfreportValueForFile(job.ReportName), job.WorkingDir, progress);
  EncodeRun run{exit.Code, 0, std::move(exit.StartError), exit.Abandoned, {}};
  if (!run.Abandoned && run.StartError.empty() && run.ExitCode == 0 && job.InParts) run.JoinError = JoinParts(job, platform);
  run.ElapsedMilliseconds = platform.MillisecondsNow() - start;
  return run;
}

TranscodeJobOutcome JudgeEncode(const PreparedJob& job, const EncodeRun& run, TranscodePlatform& platform,
                                const std::function<void(const std::wstring&)>& beforeRename) {
  TranscodeJobOutcome outcome;
  outcome.Entry = job.Entry;
  const std::optional<std::uint64_t> outputSize = platform.FileSize(job.Encoded);
  bool encodedWell = run.StartError.empty() && run.JoinError.empty() && run.ExitCode == 0 && outputSize && *outputSize > 0;
  bool incomplete = false;
  if (encodedWell) {
    // An encoder ended from outside can leave a file of the right name that no player opens.
    const DurationProbeRun readBack =
        platform.RunDurationProbe(job.ProbeProgram, DurationProbeArguments(job.Encoded));
    const std::optional<double> duration = DurationFromProbe(readBack);
    incomplete = !duration || (job.Duration && std::fabs(*duration - *job.Duration) > kReadBackToleranceSeconds);
    encodedWell = !incomplete;
  }
  // Before a failed output is removed, which gives its room back.
  const std::optional<std::uint64_t> freeBytes =
      encodedWell ? std::nullopt : platform.FreeBytes(job.WorkingDir);
  if (encodedWell) {
    // Never replaces a file: when the final name exists, the output keeps its first name.
    const std::wstring finalPath =
        FinalOutputPath(job.OutputBase, job.EarlierMilliseconds + run.ElapsedMilliseconds);
    if (beforeRename) beforeRename(finalPath);
    outcome.Output = platform.MoveWithoutReplacing(job.Encoded, finalPath) ? finalPath : job.Encoded;
  } else if (outputSize) {
    // Nothing lay at this name when the job chose it: what is there, this job wrote.
    platform.RemoveFile(job.Encoded);
  }

  const PlacedLog log = PlaceLog(job, platform);
  platform.RemoveFolder(job.JobDir);
  outcome.Log = log.path;
  outcome.LogKeptTemporaryName = log.keptTemporaryName;
  if (encodedWell) return outcome;

  outcome.Result = JobResult::kEncodeFailed;
  const std::string reportTail = outcome.Log.empty() ? std::string() : platform.ReadFileTail(outcome.Log, kReportTailBytes);
  if (!run.StartError.empty()) {
    outcome.Reason = job.Program + L" could not be started: " + run.StartError;
  } else if (RanOutOfRoom(reportTail, freeBytes)) {
    outcome.Reason = kDiskFullReason;
  } else if (!platform.PathExists(job.Input)) {
    // Its folder may have gone with it: the encoder's own words would only say it found no file.
    outcome.Result = JobResult::kSourceGone;
    outcome.Reason = kSourceGoneReason;
  } else if (!run.JoinError.empty()) {
    outcome.Reason = run.JoinError;
  } else if (incomplete) {
    outcome.Reason = L"the output is incomplete";
  } else if (outcome.Log.empty()) {
    outcome.Reason = L"no log was written";
  } else if (auto line = ReportErrorLine(reportTail, job.Input, job.Encoded)) {
    outcome.Reason = *std::move(line);
  } else if (run.ExitCode != 0) {
    outcome.Reason = L"the encoder ended with exit code " + ExitCodeText(run.ExitCode);
  } else {
    outcome.Reason = outputSize ? L"the encoder left an empty output" : L"the encoder left no output";
  }
  return outcome;
}

}  // namespace tavi

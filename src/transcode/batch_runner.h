#pragma once
// The transcode batch: one job per captured video, in list order, each
// re-encoding its source into the transcode folder and naming the result
// after the encode. The runner decides; the system's side (files, the probe,
// the encoder) and the window's side (the choices, stop requests, progress)
// come in through the two interfaces below.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/calendar_time.h"
#include "settings/presets.h"
#include "tools/folder_layout.h"
#include "transcode/transcode_job_values.h"

namespace tavi {

// The window's transcode choices, read afresh as each job starts.
struct TranscodeChoices {
  int ResolutionItem = -1;  // "Resolution for transcode"
  int CodecItem = -1;       // "Codec for transcode"
  bool FadeOut = false;
  bool Pad16x9 = false;
};

// What stays the same for the whole batch.
struct TranscodeBatchSettings {
  FolderLayout Paths;
  TranscodePresets Presets;
  std::wstring FfmpegName;
  std::wstring ExecutableFolder;  // the program's own folder, ending in "\"
  bool Report = false;            // "-report" on the encoder's command line
};

enum class JobResult {
  kDone,
  kSourceGone,          // not in the capture folder when its turn came
  kDurationUnreadable,  // the duration probe gave no number (fade-out only)
  kEncodeFailed,        // the encoder failed, or left no output or an empty one
  kNoFreeName,          // every output name of its series was taken
};

struct TranscodeJobOutcome {
  std::wstring Entry;
  JobResult Result = JobResult::kDone;
  // The output when done: its final name, or the name the encoder wrote
  // when the final name was taken. Empty otherwise.
  std::wstring Output;
  // Where the job's log is; empty when none was written.
  std::wstring Log;
  // The log stayed at its temporary name because its own name was taken.
  bool LogKeptTemporaryName = false;
  // Why the job failed, one short line; empty when done.
  std::wstring Reason;

  bool failed() const { return Result != JobResult::kDone; }
};

struct TranscodeBatchReport {
  std::size_t EntryCount = 0;  // the entries the batch was given
  std::vector<TranscodeJobOutcome> Jobs;  // the jobs that ran, in order
  bool Stopped = false;  // a stop request ended the batch before its last entry

  bool AnyFailed() const;
};

// Takes the encoder's progress report as it arrives, in pieces of any size.
class EncoderProgressSink {
 public:
  virtual ~EncoderProgressSink() = default;
  virtual void Received(std::string_view bytes) = 0;
};

// How long a duration probe may run: a capture on a share that stopped
// answering must not hold the batch.
inline constexpr int kDurationProbeLimitSeconds = 30;

struct DurationProbeRun {
  std::string Printed;
  bool TimedOut = false;  // it ran past its limit and was ended
};

struct EncoderExit {
  std::uint32_t Code = 0;
  // The system's reason when the encoder could not be started; empty when it ran.
  std::wstring StartError;
};

// The system's side of a job.
class TranscodePlatform {
 public:
  virtual ~TranscodePlatform() = default;
  // The last write of a file in local time; nothing when it does not exist.
  virtual std::optional<CalendarTime> LastWriteLocalTime(const std::wstring& path) = 0;
  // Runs the duration probe, for kDurationProbeLimitSeconds at the most, and
  // returns what it printed. Throws AppError "Could not execute command
  // line!" when it cannot be started.
  virtual DurationProbeRun RunDurationProbe(const std::wstring& program, const std::wstring& arguments) = 0;
  // Makes a private channel for the next encoder's progress report and
  // returns the name to give it after "-progress"; nothing when none could
  // be made.
  virtual std::optional<std::wstring> OpenProgressChannel() = 0;
  // Runs the encoder in `workingDir` with `ffreport` as FFREPORT in its
  // environment alone, and returns its exit code once it has ended, or why
  // it could not start. What arrives on the open progress channel meanwhile
  // goes to `progress`; the channel is closed when this returns.
  virtual EncoderExit RunEncoder(const std::wstring& commandLine, const std::wstring& ffreport,
                                 const std::wstring& workingDir, EncoderProgressSink& progress) = 0;
  // A steady clock in milliseconds.
  virtual long long MillisecondsNow() = 0;
  // A file's size; nothing when there is no such file.
  virtual std::optional<std::uint64_t> FileSize(const std::wstring& path) = 0;
  // Whether a file or a folder has this name.
  virtual bool PathExists(const std::wstring& path) = 0;
  // Creates an empty file; false when the name exists or cannot be made.
  virtual bool CreateNewFile(const std::wstring& path) = 0;
  // Renames a file; false (and nothing changed) when `to` exists.
  virtual bool MoveWithoutReplacing(const std::wstring& from, const std::wstring& to) = 0;
  virtual void RemoveFile(const std::wstring& path) = 0;
  // The last `maxBytes` bytes of a file, or all of a shorter one.
  virtual std::string ReadFileTail(const std::wstring& path, std::size_t maxBytes) = 0;
  // The first `maxBytes` bytes of a file, or all of a shorter one.
  virtual std::string ReadFileHead(const std::wstring& path, std::size_t maxBytes) = 0;
  // Makes a folder that does not exist yet.
  virtual void MakeFolder(const std::wstring& path) = 0;
  // Keeps the system (not the display) from sleeping while on.
  virtual void KeepSystemAwake(bool on) = 0;
};

// The window's side of a batch.
class TranscodeBatchHost {
 public:
  virtual ~TranscodeBatchHost() = default;
  virtual TranscodeChoices CurrentChoices() = 0;
  // Asked before each job: true ends the batch there, the running job
  // having finished and been named.
  virtual bool StopRequested() { return false; }
  // Progress: a job of the batch starts (`index` counts from 0 of `count`),
  // and ends with its outcome.
  virtual void JobStarting(std::size_t /*index*/, std::size_t /*count*/, const std::wstring& /*entry*/) {}
  virtual void JobEnded(std::size_t /*index*/, std::size_t /*count*/, const TranscodeJobOutcome& /*outcome*/) {}
  // The running job has done `share` (0 to 1) of its file; not called while
  // that share cannot be known.
  virtual void JobProgress(std::size_t /*index*/, std::size_t /*count*/, double /*share*/) {}
};

class TranscodeBatchRunner {
 public:
  // Runs one job per entry, first to last. A job that fails is reported and
  // the batch goes on; an error that no file can escape (the probe cannot be
  // started) throws AppError and ends the batch. The system is kept awake
  // from the first job until Run returns, however it returns.
  TranscodeBatchReport Run(const TranscodeBatchSettings& settings, const std::vector<std::wstring>& entries,
                           TranscodePlatform& platform, TranscodeBatchHost& host);

  // Values that carry over from job to job and from batch to batch: a
  // choice with no matching row leaves those of the last job.
  const TranscodeJobValues& job_values() const { return values_; }

 private:
  TranscodeJobOutcome RunJob(const TranscodeBatchSettings& settings, const std::vector<std::wstring>& entries,
                             std::size_t index, TranscodePlatform& platform, TranscodeBatchHost& host);

  TranscodeJobValues values_;
};

}  // namespace tavi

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
#include "transcode/transcode_choices.h"
#include "transcode/transcode_job_values.h"

namespace tavi {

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
  kStillBeingWritten,   // another program was still writing the capture
  kDeviceName,          // its name is one Windows keeps for a device
  kPathTooLong,         // a path of its output would be longer than the tools open
  kOutputFolderUnusable,  // the transcode folder cannot take a file now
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
  // The running encoder was abandoned: the batch ended at once and left its
  // journal and its running job's files for the next start to go on from.
  bool Abandoned = false;
  // Captures left out before the batch began, since they had been transcoded.
  std::size_t SkippedAsTranscoded = 0;

  bool AnyFailed() const;
};

// Takes the encoder's progress report as it arrives, in pieces of any size.
class EncoderProgressSink {
 public:
  virtual ~EncoderProgressSink() = default;
  virtual void Received(std::string_view bytes) = 0;
  // The encoder has been suspended (true) or resumed (false); called on the
  // thread that runs it.
  virtual void PauseApplied(bool /*paused*/) {}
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
  // It was ended at once on AbandonEncoder(): its work stays for a later run.
  bool Abandoned = false;
};

// A file as a later batch recognises it: its size, and its last write in the
// system's 100 ns steps (not a local time, which moves with the clock's zone).
struct FileStamp {
  std::uint64_t Size = 0;
  std::uint64_t LastWrite = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct ToolRun {
  std::uint32_t Code = 0;
  std::wstring StartError;  // empty when it ran
  std::string Printed;      // what it wrote to its output and error streams
};

// Why a folder cannot take a file.
struct FolderWriteFailure {
  bool DiskFull = false;
  std::wstring SystemText;  // the system's reason, when it is not a full disk
};

// The system's side of a job.
class TranscodePlatform {
 public:
  virtual ~TranscodePlatform() = default;
  // The last write of a file in local time; nothing when it does not exist.
  virtual std::optional<CalendarTime> LastWriteLocalTime(const std::wstring& path) = 0;
  // Whether another program holds the file open for writing (a recorder or a
  // copy still at work).
  virtual bool IsBeingWritten(const std::wstring& path) = 0;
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
  // A file's size and last write; nothing when there is no such file.
  virtual std::optional<FileStamp> StampOf(const std::wstring& path) = 0;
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
  // Why no file can be made and written in `folder` now (it is a file, a
  // link that leads nowhere, not to be written, on a full disk); nothing
  // when one can. Leaves nothing behind.
  virtual std::optional<FolderWriteFailure> WriteFailureIn(const std::wstring& folder) = 0;
  // The bytes this user may still write on the volume that holds `folder`;
  // nothing when the system cannot tell.
  virtual std::optional<std::uint64_t> FreeBytes(const std::wstring& folder) = 0;
  // Keeps the system (not the display) from sleeping while on.
  virtual void KeepSystemAwake(bool on) = 0;

  // Writes a hidden file of the program's own so that a crash at any moment
  // leaves either its old content or the new; false when it cannot be written.
  virtual bool WriteFileAtomically(const std::wstring& path, const std::string& bytes) = 0;
  // Makes a hidden folder of the program's own; one that exists stays as it is.
  virtual void MakeHiddenFolder(const std::wstring& path) = 0;
  // Removes a folder of the program's own with the files in it.
  virtual void RemoveFolder(const std::wstring& path) = 0;
  // Appends the files `from` that exist, in order, to `to`, making it when
  // missing; false when `to` cannot be written.
  virtual bool AppendFiles(const std::vector<std::wstring>& from, const std::wstring& to) = 0;
  // Runs a tool without a console, in `workingDir`, to its end.
  virtual ToolRun RunTool(const std::wstring& commandLine, const std::wstring& workingDir) = 0;

  // From any thread: suspends the running encoder, and any that starts
  // while paused, or lets it go on.
  virtual void SetEncoderPaused(bool /*paused*/) {}
  // From any thread: ends the running encoder at once, and any that would
  // start after it; RunEncoder then reports it as abandoned.
  virtual void AbandonEncoder() {}
};

// The window's side of a batch.
class TranscodeBatchHost {
 public:
  virtual ~TranscodeBatchHost() = default;
  virtual TranscodeChoices CurrentChoices() = 0;
  // Asked before each job: true ends the batch there, the running job
  // having finished and been named.
  virtual bool StopRequested() { return false; }
  // Asked before each job: true ends the batch there at once, leaving its
  // journal for a later start to go on from.
  virtual bool AbandonRequested() { return false; }
  // Progress: a job of the batch starts (`index` counts from 0 of `count`),
  // and ends with its outcome.
  virtual void JobStarting(std::size_t /*index*/, std::size_t /*count*/, const std::wstring& /*entry*/) {}
  virtual void JobEnded(std::size_t /*index*/, std::size_t /*count*/, const TranscodeJobOutcome& /*outcome*/) {}
  // The running job has done `share` (0 to 1) of its file; not called while
  // that share cannot be known.
  virtual void JobProgress(std::size_t /*index*/, std::size_t /*count*/, double /*share*/) {}
};

// The first job of a continued batch goes on from where its interrupted
// run stopped.
struct InterruptedJob {
  std::wstring OutputBase;
  int Runs = 0;
  long long ElapsedMilliseconds = 0;
};

class TranscodeBatchRunner {
 public:
  // Runs one job per entry, first to last. A job that fails is reported and
  // the batch goes on; an error that no file can escape (the probe cannot be
  // started) throws AppError and ends the batch. The system is kept awake
  // from the first job until Run returns, however it returns, except while
  // the encoder is paused. While it runs the batch keeps its journal in the
  // transcode folder, and removes it when it ends, unless it was abandoned.
  TranscodeBatchReport Run(const TranscodeBatchSettings& settings, const std::vector<std::wstring>& entries,
                           TranscodePlatform& platform, TranscodeBatchHost& host,
                           const std::optional<InterruptedJob>& goOnWithFirst = std::nullopt);

  // Values that carry over from job to job and from batch to batch: a
  // choice with no matching row leaves those of the last job.
  const TranscodeJobValues& job_values() const { return values_; }

 private:
  TranscodeJobValues values_;
};

}  // namespace tavi

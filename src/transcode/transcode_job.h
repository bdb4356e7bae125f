#pragma once
// One job of a transcode batch, in the steps it takes: prepare the names and
// the encoder's command line, run the encoder (for a long file, in parts that
// are then joined), and judge what it left.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "transcode/batch_journal.h"
#include "transcode/batch_runner.h"

namespace tavi {

// A job ready for its encode.
struct PreparedJob {
  std::wstring Entry;
  std::wstring Input;       // the source in the capture folder
  std::wstring OutputBase;  // output path without extension, the first free one of its series
  std::wstring Encoded;     // where the whole output lands: from the encoder, or from the join of its parts
  std::wstring WorkingDir;  // where the encoder runs: the transcode folder
  std::wstring JobDir;      // the job's own hidden folder in it
  int Run = 1;              // this encoder run of the file, from 1
  std::wstring ReportPath;  // this run's report
  std::wstring ReportName;  // the same, as the encoder is told it: relative to the folder it runs in
  std::wstring Program;     // the encoder's program file
  std::wstring ProbeProgram;
  std::wstring CommandLine;
  TranscodeChoices Choices;
  std::optional<double> Duration;  // the source's, where the probe could read it
  bool InParts = false;
  std::size_t FirstPart = 0;    // the first part this run encodes
  long long StartSecond = 0;    // where in the source this run starts
  long long EarlierMilliseconds = 0;  // the encode time of the runs before this one
  std::wstring Movflags;        // the preset's, for the join
  std::wstring AudioArgs;       // the preset's, for the join, which makes the sound
  std::optional<long long> FadeStartSecond;  // where the join fades the sound out
};

// Where an interrupted job goes on: its names and runs from the journal.
struct JobResumption {
  std::wstring OutputBase;
  int Runs = 0;
  long long ElapsedMilliseconds = 0;
};

// Runs the duration probe, updates `values` from the choices, finds the
// job's names (those of `resumption` when it goes on from an interrupted
// run, keeping its whole parts) and makes its folder. A source that has
// gone, a duration that the fade-out needs and cannot be read, or a series
// of names that are all taken gives the failed outcome instead; a probe that
// cannot be started throws AppError.
std::variant<PreparedJob, TranscodeJobOutcome> PrepareJob(const TranscodeBatchSettings& settings,
                                                          const std::wstring& entry, TranscodeJobValues& values,
                                                          TranscodePlatform& platform, TranscodeBatchHost& host,
                                                          const std::optional<JobResumption>& resumption);

struct EncodeRun {
  std::uint32_t ExitCode = 0;
  long long ElapsedMilliseconds = 0;
  std::wstring StartError;  // why the encoder could not be started; empty when it ran
  bool Abandoned = false;   // ended at once; the job's files stay for a later run
  std::wstring JoinError;   // why the parts could not be joined; empty when they were
};

// Runs the encoder and, for an encode in parts that ended well, joins them.
EncodeRun RunEncode(const PreparedJob& job, TranscodePlatform& platform, EncoderProgressSink& progress);

// Takes a good encode as the result under its final name, removes what a
// failed one wrote, places the log and says why a failed encode failed. An
// output counts only when its duration reads back as the source's.
// `beforeRename` learns the final name before the output takes it.
TranscodeJobOutcome JudgeEncode(const PreparedJob& job, const EncodeRun& run, TranscodePlatform& platform,
                                const std::function<void(const std::wstring&)>& beforeRename);

// The reports of a job's runs 1 to `runs`, in order.
std::vector<std::wstring> RunReports(const std::wstring& transcodeDir, int runs);

}  // namespace tavi

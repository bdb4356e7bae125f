#pragma once
// One job of a transcode batch, in the three steps it takes: prepare the
// names and the encoder's command line, run the encoder, and judge what it
// left.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "transcode/batch_runner.h"

namespace tavi {

// A job ready for its encode.
struct PreparedJob {
  std::wstring Entry;
  std::wstring Input;       // the source in the capture folder
  std::wstring OutputBase;  // output path without extension, the first free one of its series
  std::wstring Encoded;     // where the encoder writes
  std::wstring ReportPath;  // the encoder's report during the encode
  std::wstring ReportName;  // the same, as the encoder is told it: in the folder it runs in
  std::wstring WorkingDir;  // where the encoder runs: the transcode folder
  std::wstring Program;     // the encoder's program file
  std::wstring CommandLine;
  std::optional<double> Duration;  // from the fade's probe, where one ran
};

// Runs the fade's duration probe when the choices ask for a fade-out,
// updates `values` from the choices, finds the job's names and reserves the
// report's name. A source that has gone, a duration that cannot be read or a
// series of names that are all taken gives the failed outcome instead; a
// probe that cannot be started throws AppError.
std::variant<PreparedJob, TranscodeJobOutcome> PrepareJob(const TranscodeBatchSettings& settings,
                                                          const std::wstring& entry, TranscodeJobValues& values,
                                                          TranscodePlatform& platform, TranscodeBatchHost& host);

struct EncodeRun {
  std::uint32_t ExitCode = 0;
  long long ElapsedMilliseconds = 0;
  std::wstring StartError;  // why the encoder could not be started; empty when it ran
};

EncodeRun RunEncode(const PreparedJob& job, TranscodePlatform& platform, EncoderProgressSink& progress);

// Takes a good encode as the result under its final name, removes what a
// failed one wrote, places the log and says why a failed encode failed.
TranscodeJobOutcome JudgeEncode(const PreparedJob& job, const EncodeRun& run, TranscodePlatform& platform);

}  // namespace tavi

/*
 * Runs the NVENC test encodes in turn, H.264 and then HEVC, and records how each ended. Both write
 * to the same file, so it is deleted before each run and once more at the end. RunCollectingOutput
 * does the waiting, the time limit and the cancelling; its RunEnd is translated into an Outcome,
 * which the file left behind can then raise to passed.
 */
#include "tools/nvenc_probe.h"

#include <utility>

#include "base/file_status.h"
#include "base/system_error_text.h"
#include "tools/ffmpeg_commands.h"
#include "tools/process_runner.h"

namespace tavi {

namespace {

bool FileHasContent(const std::wstring& path) {
  const auto status = StatusOfFile(path);
  return status && status->size != 0;
}

NvencTestEncode::Outcome OutcomeOf(RunEnd end) {
  switch (end) {
    case RunEnd::kNotStarted:
      return NvencTestEncode::Outcome::kNotStarted;
    case RunEnd::kTimedOut:
      return NvencTestEncode::Outcome::kTimedOut;
    case RunEnd::kCancelled:
      return NvencTestEncode::Outcome::kCancelled;
    case RunEnd::kExited:
      break;
  }
  // An exit by itself counts as failed until ProbeNvenc finds the output file.
  return NvencTestEncode::Outcome::kFailed;
}

}  // namespace

// Each test encode judges only the file it wrote itself: a file left from an
// earlier run, or from the other encode, is removed before the encode starts.
NvencTestEncodes ProbeNvenc(const std::wstring& ffmpegDir, const std::wstring& ffmpegName, HANDLE cancel) {
  NvencTestEncodes results;
  const std::wstring testFile = NvencProbeOutput(ffmpegDir);
  const std::pair<NvencTestEncode*, const wchar_t*> encodes[] = {{&results.h264, kNvencH264Encoder},
                                                                 {&results.hevc, kNvencHevcEncoder}};
  for (const auto& [result, encoder] : encodes) {
    result->program = EncoderProgramPath(ffmpegDir, ffmpegName);
    // Leaving here keeps the default outcome, kCancelled, for this encode and any after it.
    if (WaitForSingleObject(cancel, 0) == WAIT_OBJECT_0) break;
    DeleteFileW(testFile.c_str());
    CollectedRun run = RunCollectingOutput(NvencProbeCommandLine(ffmpegDir, ffmpegName, encoder), ffmpegDir,
                                           {.timeLimitMs = kNvencTestLimitSeconds * 1000u, .cancel = cancel});
    result->outcome = OutcomeOf(run.end);
    result->exitCode = run.exitCode;
    result->output = std::move(run.output);
    if (run.end == RunEnd::kNotStarted) result->startError = SystemErrorReason(run.startError);
    // The exit code is not consulted, and a partial file from a timed-out or cancelled run does
    // not count.
    if (run.end == RunEnd::kExited && FileHasContent(testFile)) result->outcome = NvencTestEncode::Outcome::kPassed;
  }
  DeleteFileW(testFile.c_str());
  return results;
}

}  // namespace tavi

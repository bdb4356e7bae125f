/*
 * Turns the results of the two test encodes into two lines of text, H.264 first, giving for a
 * failed one the most telling reason it left behind.
 */
#include "ui/nvenc_status_text.h"

#include "transcode/encoder_report.h"

namespace tavi {

namespace {

std::wstring Reason(const NvencTestEncode& encode, const std::wstring& inputPath, const std::wstring& outputPath) {
  using Outcome = NvencTestEncode::Outcome;
  switch (encode.outcome) {
    case Outcome::kPassed:
      return {};
    case Outcome::kNotStarted:
      return encode.program + L" could not be started: " + encode.startError;
    case Outcome::kTimedOut:
      return L"it did not end within " + std::to_wstring(kNvencTestLimitSeconds) + L" s";
    case Outcome::kCancelled:
      return L"it did not run";
    // Only this outcome goes on to the output and exit code below; the others are fully answered
    // here.
    case Outcome::kFailed:
      break;
  }
  // An error line found in the output wins over the exit code, which is named only when there is
  // no such line.
  if (auto line = ReportErrorLine(encode.output, inputPath, outputPath)) return *std::move(line);
  if (encode.exitCode != 0) return L"the encoder ended with exit code " + std::to_wstring(encode.exitCode);
  // Left for a failed encode with exit code 0 and no error line, as in "H.265 (NVENC): failed: the
  // encoder left no test video".
  return L"the encoder left no test video";
}

std::wstring Line(const wchar_t* name, const NvencTestEncode& encode, const std::wstring& inputPath,
                  const std::wstring& outputPath) {
  if (encode.passed()) return std::wstring(name) + L": passed";
  return std::wstring(name) + L": failed: " + Reason(encode, inputPath, outputPath);
}

}  // namespace

std::wstring NvencStatusDetails(const NvencTestEncodes& results, const std::wstring& inputPath,
                                const std::wstring& outputPath) {
  return Line(L"H.264 (NVENC)", results.h264, inputPath, outputPath) + L"\n" +
         Line(L"H.265 (NVENC)", results.hevc, inputPath, outputPath);
}

}  // namespace tavi

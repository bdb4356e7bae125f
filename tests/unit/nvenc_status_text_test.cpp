/*
 * Checks the status text made from two test encodes, H.264 first and H.265 second, one line for
 * each. NvencStatusDetails is given results built by hand, so no encoder runs, and the tests
 * compare whole lines. Hevc holds the first result at passed and cuts its line off, which leaves
 * the H.265 line to vary with the outcome.
 */
#include "ui/nvenc_status_text.h"

#include <gtest/gtest.h>

namespace {

using namespace tavi;
using Outcome = NvencTestEncode::Outcome;

const std::wstring kInput = L"C:\\T\\ffmpeg\\cuda.jpg";
const std::wstring kOutput = L"C:\\T\\ffmpeg\\test.mp4";

// The program path and start error are filled in for each outcome, so the expected lines also show
// that only kNotStarted prints them.
NvencTestEncode Encode(Outcome outcome, std::string output = {}, std::uint32_t exitCode = 0) {
  NvencTestEncode encode;
  encode.outcome = outcome;
  encode.output = std::move(output);
  encode.exitCode = exitCode;
  encode.program = L"C:\\T\\ffmpeg\\ffmpeg64.exe";
  encode.startError = L"The system cannot find the file specified";
  return encode;
}

std::wstring Hevc(const NvencTestEncode& encode) {
  const std::wstring details = NvencStatusDetails({Encode(Outcome::kPassed), encode}, kInput, kOutput);
  return details.substr(details.find(L'\n') + 1);
}

TEST(NvencStatusDetails, OneLinePerEncoderWithTheReasonInFfmpegsWords) {
  // Of these lines only the one tagged with the encoder gives a reason; its bracketed tag is
  // dropped and the general lines after it are passed over.
  const std::string noDriver =
      "Input #0, image2, from 'C:\\T\\ffmpeg\\cuda.jpg':\r\n"
      "[h264_nvenc @ 0000000000d2e940] Cannot load nvcuda.dll\r\n"
      "Error initializing output stream 0:0 -- Error while opening encoder for output stream #0:0 - maybe "
      "incorrect parameters such as bit_rate, rate, width or height\r\n"
      "Conversion failed!\r\n";
  EXPECT_EQ(NvencStatusDetails({Encode(Outcome::kPassed), Encode(Outcome::kFailed, noDriver, 1)}, kInput, kOutput),
            L"H.264 (NVENC): passed\nH.265 (NVENC): failed: Cannot load nvcuda.dll");
}

TEST(NvencStatusDetails, EveryWayATestEncodeCanFailSaysSo) {
  struct Case {
    NvencTestEncode encode;
    const wchar_t* line;
  };
  // A failure whose output names no cause falls back on the exit code, and exit code 0 is told as
  // a missing test video.
  const Case cases[] = {
      {Encode(Outcome::kFailed, "Conversion failed!\r\n", 1),
       L"H.265 (NVENC): failed: the encoder ended with exit code 1"},
      {Encode(Outcome::kFailed, "", 0), L"H.265 (NVENC): failed: the encoder left no test video"},
      {Encode(Outcome::kTimedOut), L"H.265 (NVENC): failed: it did not end within 10 s"},
      {Encode(Outcome::kNotStarted),
       L"H.265 (NVENC): failed: C:\\T\\ffmpeg\\ffmpeg64.exe could not be started: The system cannot find the file "
       L"specified"},
      {Encode(Outcome::kCancelled), L"H.265 (NVENC): failed: it did not run"},
  };
  for (const Case& c : cases) EXPECT_EQ(Hevc(c.encode), c.line);
}

}  // namespace

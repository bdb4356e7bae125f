#pragma once
// What the start-up test encodes found: which NVENC encoders work here, and
// how each test encode ended, for the user to read.
#include <cstdint>
#include <string>

namespace tavi {

// How long a test encode may run before it is ended and counts as failed: a
// hung driver must not keep the choices waiting.
inline constexpr int kNvencTestLimitSeconds = 10;

struct NvencSupport {
  bool h264 = false;
  bool hevc = false;
  bool any() const { return h264 || hevc; }
};

// One test encode.
struct NvencTestEncode {
  enum class Outcome {
    kPassed,      // it left a test video
    kFailed,      // it ended without one
    kNotStarted,  // the encoder could not be started
    kTimedOut,    // it ran past its time limit and was ended
    kCancelled,   // the window closed while it ran
  };
  Outcome outcome = Outcome::kCancelled;
  std::uint32_t exitCode = 0;    // kFailed
  std::wstring program;          // the encoder's path
  std::wstring startError;       // kNotStarted: the system's reason
  std::string output;            // what the encoder printed (UTF-8)

  bool passed() const { return outcome == Outcome::kPassed; }
};

struct NvencTestEncodes {
  NvencTestEncode h264;
  NvencTestEncode hevc;
  NvencSupport support() const { return {h264.passed(), hevc.passed()}; }
};

}  // namespace tavi

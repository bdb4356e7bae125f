#pragma once
// How far the running encode has come: FFmpeg's "-progress" report, read in
// whatever pieces it arrives, against the clip's duration.
#include <optional>
#include <string>
#include <string_view>

namespace tavi {

// FFmpeg's progress report: blocks of "key=value" lines, each block ending
// with "progress=continue", the last with "progress=end".
class EncodeProgressReader {
 public:
  // Takes the next piece of the report; a line may be split across pieces.
  void Feed(std::string_view bytes);
  // The output's time reached so far, in microseconds; nothing before the
  // encoder has given one.
  std::optional<long long> out_time_us() const { return outTimeUs_; }
  // The encoder has said its last word.
  bool ended() const { return ended_; }

 private:
  void TakeLine(std::string_view line);

  std::string partial_;
  std::optional<long long> outTimeUs_;
  bool ended_ = false;
};

// The first "Duration: hh:mm:ss.xx" FFmpeg wrote about its input into its
// report, in seconds; nothing when the report holds no such line yet, or the
// input's duration is "N/A" or zero.
std::optional<double> DurationInReport(std::string_view report);

// The share (0 to 1) of a clip of `durationSeconds` that the encode has done,
// for an encode that started `startSecond` into the clip (its output's time
// counting from there). Nothing when it cannot be known: no duration, or no
// time reported yet and not ended.
std::optional<double> EncodedShare(const EncodeProgressReader& progress, std::optional<double> durationSeconds,
                                   double startSecond = 0);

}  // namespace tavi

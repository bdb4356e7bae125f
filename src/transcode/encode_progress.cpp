/*
 * Turns FFmpeg's text output into the share of an encode that is done. Feed gathers bytes into
 * lines, and TakeLine keeps from them the latest output time and the end mark. DurationInReport
 * finds the clip's length in a separate text, and EncodedShare sets the time reached against it.
 */
#include "transcode/encode_progress.h"

#include <charconv>

namespace tavi {

namespace {

// The whole text must be one number: "12x", "N/A" and a value too large for long long give
// nothing, while "-5" is read as it stands.
std::optional<long long> WholeNumber(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Exactly `digits` decimal digits.
std::optional<int> Digits(std::string_view text, std::size_t digits) {
  if (text.size() < digits) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

void EncodeProgressReader::Feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (c == '\n') {
      // Without this, "progress=end" with a CR behind it would never compare equal to "end".
      if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
      TakeLine(partial_);
      partial_.clear();
    } else if (partial_.size() < 256) {  // no line of the report is longer; a stray one cannot grow without end
      partial_ += c;
    }
  }
}

void EncodeProgressReader::TakeLine(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view key = line.substr(0, equals);
  const std::string_view value = line.substr(equals + 1);
  // FFmpeg of 2018 and earlier gives microseconds under the name
  // "out_time_ms" as well, so both names are read the same way. Before the
  // first frame the time may be negative or "N/A".
  if (key == "out_time_us" || key == "out_time_ms") {
    // An unreadable or negative time leaves the last good one standing.
    if (const auto time = WholeNumber(value); time && *time >= 0) outTimeUs_ = *time;
  } else if (key == "progress" && value == "end") {
    ended_ = true;
  }
}

std::optional<double> DurationInReport(std::string_view report) {
  constexpr std::string_view kKey = "Duration: ";
  // A match that is "N/A", malformed or zero does not end the search; the next one is tried.
  for (std::size_t at = report.find(kKey); at != std::string_view::npos; at = report.find(kKey, at + 1)) {
    const std::string_view text = report.substr(at + kKey.size());
    // hh:mm:ss.xx
    const auto hours = Digits(text, 2);
    // The size is tested first because substr throws when it starts past the end, as in a report
    // cut off inside the time.
    const auto minutes = text.size() > 3 && text[2] == ':' ? Digits(text.substr(3), 2) : std::nullopt;
    const auto seconds = text.size() > 6 && text[5] == ':' ? Digits(text.substr(6), 2) : std::nullopt;
    const auto hundredths = text.size() > 9 && text[8] == '.' ? Digits(text.substr(9), 2) : std::nullopt;
    if (!hours || !minutes || !seconds || !hundredths) continue;
    // "01:02:03.50" gives 3600 + 120 + 3 + 0.5 = 3723.5.
    const double total = *hours * 3600.0 + *minutes * 60.0 + *seconds + *hundredths / 100.0;
    if (total > 0) return total;
  }
  return std::nullopt;
}

std::optional<double> EncodedShare(const EncodeProgressReader& progress, std::optional<double> durationSeconds,
                                   double startSecond) {
  // The end mark outranks the numbers, so a finished encode gives 1 even when the duration is
  // unknown.
  if (progress.ended()) return 1.0;
  if (!durationSeconds || !(*durationSeconds > 0) || !progress.out_time_us()) return std::nullopt;
  // Started at second 120 of a 300 second clip, with 30000000 microseconds reported: (120 + 30) /
  // 300 = 0.5.
  const double share = (startSecond + static_cast<double>(*progress.out_time_us()) / 1e6) / *durationSeconds;
  return share < 1.0 ? share : 1.0;
}

}  // namespace tavi

/*
 * Turns a position in a batch into whole units, a percentage and the caption's text. The
 * percentage and the taskbar's figures rest on the same units, so they agree.
 */
#include "ui/batch_progress.h"

#include <algorithm>
#include <cmath>

namespace tavi {

std::uint64_t BatchProgress::done_units() const {
  if (count == 0) return 0;
  const std::size_t done = index < count ? index : count;
  double share = fileShare.value_or(0.0);
  share = share < 0.0 ? 0.0 : share > 1.0 ? 1.0 : share;
  // With index 2 of 5 and a share of 0.5 this is 2500 of 5000 units. A share given with an index
  // at the end would pass the total, hence the cap below.
  const std::uint64_t units = static_cast<std::uint64_t>(done) * kUnitsPerFile +
                              static_cast<std::uint64_t>(share * static_cast<double>(kUnitsPerFile));
  return units < total_units() ? units : total_units();
}

int BatchProgress::percent() const {
  if (count == 0) return 0;
  // The division drops the remainder: 2999 of 3000 units gives 99.
  return static_cast<int>(done_units() * 100 / total_units());
}

namespace {

std::wstring TwoDigits(long long value) { return (value < 10 ? L"0" : L"") + std::to_wstring(value); }

}  // namespace

std::wstring TimeLeftText(double seconds) {
  // Bounded (NaN included) so that the rounding below stays defined.
  seconds = seconds > 0.0 ? std::min(seconds, 1e9) : 0.0;
  // Rounded before it is split, so 59.6 becomes 1:00 and 3725.4 becomes 1:02:05.
  const long long whole = std::llround(seconds);
  const long long hours = whole / 3600;
  const long long minutes = whole / 60 % 60;
  const std::wstring rest = TwoDigits(whole % 60);
  if (hours == 0) return std::to_wstring(minutes) + L":" + rest;
  return std::to_wstring(hours) + L":" + TwoDigits(minutes) + L":" + rest;
}

std::wstring CaptionWithProgress(const std::wstring& usual, const BatchProgress& progress,
                                 std::optional<double> secondsLeft, bool paused) {
  // Once the index reaches the count, the last file's number stays shown.
  const std::size_t shown = progress.index < progress.count ? progress.index + 1 : progress.count;
  std::wstring caption = usual + L" - file " + std::to_wstring(shown) + L" of " + std::to_wstring(progress.count) +
                         L", " + std::to_wstring(progress.percent()) + L" %";
  if (paused) {
    caption += L", paused";
  } else if (secondsLeft) {
    caption += L", " + TimeLeftText(*secondsLeft) + L" left";
  }
  return caption;
}

}  // namespace tavi

#pragma once
// A batch's progress as the caption and the taskbar button show it: the
// files done plus the running file's share.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tavi {

struct BatchProgress {
  std::size_t index = 0;  // the running file, counted from 0
  std::size_t count = 0;  // the files of the batch
  // How much of the running file is done (0 to 1); nothing when unknown,
  // which counts as none of it.
  std::optional<double> fileShare;

  // Of the whole batch, in units of which a file holds kUnitsPerFile.
  static constexpr std::uint64_t kUnitsPerFile = 1000;
  std::uint64_t done_units() const;
  std::uint64_t total_units() const { return static_cast<std::uint64_t>(count) * kUnitsPerFile; }
  // Whole percent of the batch, rounded down: 100 only once all is done.
  int percent() const;
};

// The time a batch has left as the caption shows it: "M:SS", or "H:MM:SS"
// from one hour on, rounded to the nearest whole second; less than none
// counts as none.
std::wstring TimeLeftText(double seconds);

// "<usual> - file K of N, P %", K counting from 1, then ", paused" while the
// batch is paused, else ", M:SS left" once there is an estimate of the time left.
std::wstring CaptionWithProgress(const std::wstring& usual, const BatchProgress& progress,
                                 std::optional<double> secondsLeft = std::nullopt, bool paused = false);

}  // namespace tavi

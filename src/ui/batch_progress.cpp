#include "ui/batch_progress.h"

namespace tavi {

std::uint64_t BatchProgress::done_units() const {
  if (count == 0) return 0;
  const std::size_t done = index < count ? index : count;
  double share = fileShare.value_or(0.0);
  share = share < 0.0 ? 0.0 : share > 1.0 ? 1.0 : share;
  const std::uint64_t units = static_cast<std::uint64_t>(done) * kUnitsPerFile +
                              static_cast<std::uint64_t>(share * static_cast<double>(kUnitsPerFile));
  return units < total_units() ? units : total_units();
}

int BatchProgress::percent() const {
  if (count == 0) return 0;
  return static_cast<int>(done_units() * 100 / total_units());
}

std::wstring CaptionWithProgress(const std::wstring& usual, const BatchProgress& progress) {
  const std::size_t shown = progress.index < progress.count ? progress.index + 1 : progress.count;
  return usual + L" - file " + std::to_wstring(shown) + L" of " + std::to_wstring(progress.count) + L", " +
         std::to_wstring(progress.percent()) + L" %";
}

}  // namespace tavi

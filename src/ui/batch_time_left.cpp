#include "ui/batch_time_left.h"

#include <algorithm>

namespace tavi {

BatchTimeLeft::BatchTimeLeft(const std::vector<std::uint64_t>& fileBytes, std::int64_t startMs)
    : startMs_(startMs), nowMs_(startMs) {
  double knownBytes = 0.0;
  std::size_t known = 0;
  for (const std::uint64_t bytes : fileBytes) {
    if (bytes == 0) continue;
    knownBytes += static_cast<double>(bytes);
    ++known;
  }
  // An unknown size stands for a typical file rather than none: a file that
  // weighed nothing would make the batch look done before it is.
  const double standIn = known == 0 ? 1.0 : knownBytes / static_cast<double>(known);
  double sum = 0.0;
  for (const std::uint64_t bytes : fileBytes) {
    weights_.push_back(bytes == 0 ? standIn : static_cast<double>(bytes));
    before_.push_back(sum);
    sum += weights_.back();
  }
  before_.push_back(sum);
}

void BatchTimeLeft::Update(std::size_t index, std::optional<double> fileShare, std::int64_t nowMs) {
  if (fileShare) reported_ = true;
  nowMs_ = nowMs;
  if (index >= weights_.size()) {
    done_ = before_.back();
    return;
  }
  double share = fileShare.value_or(0.0);
  share = share > 0.0 ? std::min(share, 1.0) : 0.0;  // NaN too counts as none
  done_ = before_[index] + share * weights_[index];
}

std::optional<double> BatchTimeLeft::SecondsLeft() const {
  if (!reported_ || !(done_ > 0.0)) return std::nullopt;
  const double elapsed = std::max<double>(0.0, static_cast<double>(nowMs_ - startMs_) / 1000.0);
  const double left = std::max(0.0, before_.back() - done_);
  return std::min(kLongestSeconds, elapsed * left / done_);
}

}  // namespace tavi

/*
 * Estimates the time left from file weights and a running sum of them. Weigh builds both, Update
 * places the batch within them and SecondsLeft scales the elapsed time by work left over work
 * done. Leaving a file out changes the weights, so they are built again and the work done is
 * placed anew.
 */
#include "ui/batch_time_left.h"

#include <algorithm>

namespace tavi {

BatchTimeLeft::BatchTimeLeft(const std::vector<std::uint64_t>& fileBytes, std::int64_t startMs)
    : bytes_(fileBytes), leftOut_(fileBytes.size(), false), startMs_(startMs), nowMs_(startMs) {
  Weigh();
}

void BatchTimeLeft::Weigh() {
  double knownBytes = 0.0;
  std::size_t known = 0;
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    if (bytes_[i] == 0 || leftOut_[i]) continue;
    knownBytes += static_cast<double>(bytes_[i]);
    ++known;
  }
  // An unknown size stands for a typical file rather than none: a file that
  // weighed nothing would make the batch look done before it is.
  const double standIn = known == 0 ? 1.0 : knownBytes / static_cast<double>(known);
  weights_.clear();
  before_.clear();
  double sum = 0.0;
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    weights_.push_back(leftOut_[i] ? 0.0 : bytes_[i] == 0 ? standIn : static_cast<double>(bytes_[i]));
    // One entry more than there are files: sizes 100, 0 and 300 weigh 100, 200 and 300, giving 0,
    // 100, 300 and 600.
    before_.push_back(sum);
    sum += weights_.back();
  }
  before_.push_back(sum);
  done_ = index_ >= weights_.size() ? sum : before_[index_] + share_ * weights_[index_];
}

void BatchTimeLeft::Update(std::size_t index, std::optional<double> fileShare, std::int64_t nowMs) {
  if (fileShare) reported_ = true;
  // A report without a share keeps the same file measured; a new index starts unmeasured.
  runningMeasured_ = fileShare.has_value() || (runningMeasured_ && index == index_);
  nowMs_ = nowMs;
  index_ = index;
  const double share = fileShare.value_or(0.0);
  share_ = share > 0.0 ? std::min(share, 1.0) : 0.0;  // NaN too counts as none
  done_ = index >= weights_.size() ? before_.back() : before_[index] + share_ * weights_[index];
}

void BatchTimeLeft::LeaveOut(std::size_t index) {
  if (index >= leftOut_.size() || leftOut_[index]) return;
  leftOut_[index] = true;
  Weigh();
}

double BatchTimeLeft::OneFileExcess() const {
  const std::size_t firstUnmeasured = index_ + (runningMeasured_ ? 1 : 0);
  if (firstUnmeasured >= weights_.size()) return 0.0;
  const auto largest = std::max_element(weights_.begin() + static_cast<std::ptrdiff_t>(firstUnmeasured), weights_.end());
  double others = 0.0;
  // Another file of equal weight makes the excess 0.
  for (auto it = weights_.begin(); it != weights_.end(); ++it)
    if (it != largest) others = std::max(others, *it);
  return std::max(0.0, *largest - others);
}

std::optional<double> BatchTimeLeft::SecondsLeft() const {
  if (!reported_ || !(done_ > 0.0)) return std::nullopt;
  const double elapsed = std::max<double>(0.0, static_cast<double>(nowMs_ - startMs_) / 1000.0);
  const double left = std::max(0.0, before_.back() - done_);
  double estimate = elapsed * left / done_;
  if (const double excess = OneFileExcess(); excess > 0.0) {
    const double withoutExcess = elapsed * std::max(0.0, left - excess) / done_;
    // Weights 10, 10 and 980, the second file just measured at share 0 after 5 s: the plain
    // estimate is 495 s, without the excess of 970 it is 10 s, and the bound of 50 s is the
    // result.
    estimate = std::min(estimate, std::max(withoutExcess, kOneFileMostTimesElapsed * elapsed));
  }
  return std::min(kLongestSeconds, estimate);
}

}  // namespace tavi

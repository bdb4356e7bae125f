#pragma once
// How long a running batch has left: the time so far scaled by the work still
// to do against the work done, the work weighted by each file's size. The
// time between files (the probe, the encoder starting) lands in the time so
// far, so files alike in size and length give a fair estimate from the
// second file on.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tavi {

class BatchTimeLeft {
 public:
  // The longest estimate given: one longer is the noise of a batch barely
  // begun and would only widen the caption.
  static constexpr double kLongestSeconds = 99 * 3600 + 59 * 60 + 59;

  // `fileBytes` holds a size per file of the batch, 0 where it is unknown: such
  // a file weighs the mean of the known sizes, or all files weigh alike when
  // none is known. `startMs` is when the first file starts.
  BatchTimeLeft(const std::vector<std::uint64_t>& fileBytes, std::int64_t startMs);

  // Where the batch stands at `nowMs`: the running file (from 0; the count or
  // more once all are done) and its share (0 to 1), nothing while unknown,
  // which counts as none of it.
  void Update(std::size_t index, std::optional<double> fileShare, std::int64_t nowMs);

  // Seconds left as of the last update; nothing until a share has been
  // reported or while no work is done.
  std::optional<double> SecondsLeft() const;

 private:
  std::vector<double> weights_;
  std::vector<double> before_;  // the work of the files before each one, then the whole
  std::int64_t startMs_;
  std::int64_t nowMs_;
  double done_ = 0.0;
  bool reported_ = false;
};

}  // namespace tavi

#pragma once
// How long a running batch has left: the time so far scaled by the work still
// to do against the work done, the work weighted by each file's size. The
// time between files (the probe, the encoder starting) lands in the time so
// far, so files alike in size and length give a fair estimate from the
// second file on.
//
// A size is only a guess at a file's work until its encode reports progress:
// a sparse file or one no tool can read may be huge and take no time at all.
// So one file not yet measured whose size stands above every other file's
// may lift the estimate to ten times the time so far and no further: the
// estimate is then the larger of that bound and the estimate with that file
// weighing as much as the largest other file, never more than the estimate
// itself. Files alike in size never meet the bound.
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
  // How far one unmeasured file may lift the estimate, in times the time so far.
  static constexpr double kOneFileMostTimesElapsed = 10.0;

  // `fileBytes` holds a size per file of the batch, 0 where it is unknown: such
  // a file weighs the mean of the known sizes, or all files weigh alike when
  // none is known. `startMs` is when the first file starts.
  BatchTimeLeft(const std::vector<std::uint64_t>& fileBytes, std::int64_t startMs);

  // Where the batch stands at `nowMs`: the running file (from 0; the count or
  // more once all are done) and its share (0 to 1), nothing while unknown,
  // which counts as none of it. A share, even none, makes the file measured.
  void Update(std::size_t index, std::optional<double> fileShare, std::int64_t nowMs);

  // The file at `index` failed before its encode measured anything (its
  // duration could not be read, it was gone): it tells nothing of the
  // batch's pace, so its work leaves the batch, as done and as to do.
  void LeaveOut(std::size_t index);

  // Seconds left as of the last update; nothing until a share has been
  // reported or while no work is done.
  std::optional<double> SecondsLeft() const;

 private:
  void Weigh();
  // How much the largest file not yet measured weighs above every other file; 0 when none does.
  double OneFileExcess() const;

  std::vector<std::uint64_t> bytes_;
  std::vector<bool> leftOut_;
  std::vector<double> weights_;
  std::vector<double> before_;  // the work of the files before each one, then the whole
  std::int64_t startMs_;
  std::int64_t nowMs_;
  std::size_t index_ = 0;
  double share_ = 0.0;
  bool runningMeasured_ = false;  // the running file has reported a share
  double done_ = 0.0;
  bool reported_ = false;
};

}  // namespace tavi

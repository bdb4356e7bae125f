#pragma once
// A running batch's progress where the user sees it without the console: the
// window's caption and its taskbar button. Both are back to their usual state
// when the display goes, however the batch ended.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/batch_progress.h"
#include "ui/batch_time_left.h"
#include "ui/taskbar_progress.h"

namespace tavi::ui {

class BatchDisplay {
 public:
  // The batch starts now; `fileBytes` holds its files' sizes, 0 where unknown.
  BatchDisplay(HWND window, TaskbarProgress& taskbar, const std::vector<std::uint64_t>& fileBytes);
  BatchDisplay(const BatchDisplay&) = delete;
  BatchDisplay& operator=(const BatchDisplay&) = delete;
  ~BatchDisplay();

  void Show(const BatchProgress& progress);
  // From the first failed file on, the taskbar button shows the error state.
  void MarkFailed();
  // The file at `index` failed before its encode reported progress: the time
  // left is counted without it from the next Show on.
  void LeaveOutOfEstimate(std::size_t index) { timeLeft_.LeaveOut(index); }
  // While paused the caption says so, the taskbar button shows the paused
  // state and the time left holds: the time paused does not count.
  void SetPaused(bool paused);

 private:
  HWND window_;
  TaskbarProgress& taskbar_;
  std::wstring usualCaption_;
  BatchProgress last_;
  BatchTimeLeft timeLeft_;
  bool failed_ = false;
  bool paused_ = false;
  std::int64_t pausedSinceMs_ = 0;
  std::int64_t pausedMs_ = 0;  // the time paused before, which the estimate leaves out
};

}  // namespace tavi::ui

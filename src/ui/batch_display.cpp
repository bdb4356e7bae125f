/*
 * Drives the caption and the taskbar button from one remembered progress value, so a failure or a
 * change of pause can redraw without a new report. The usual caption is read once at construction
 * and put back by the destructor.
 */
#include "ui/batch_display.h"

#include "ui/window_text.h"

namespace tavi::ui {

namespace {

std::int64_t MillisecondsNow() { return static_cast<std::int64_t>(GetTickCount64()); }

}  // namespace

BatchDisplay::BatchDisplay(HWND window, TaskbarProgress& taskbar, const std::vector<std::uint64_t>& fileBytes)
    : window_(window), taskbar_(taskbar), usualCaption_(WindowText(window)), timeLeft_(fileBytes, MillisecondsNow()) {}

BatchDisplay::~BatchDisplay() {
  SetWindowTextW(window_, usualCaption_.c_str());
  taskbar_.Clear();
}

void BatchDisplay::Show(const BatchProgress& progress) {
  last_ = progress;
  if (!paused_) timeLeft_.Update(progress.index, progress.fileShare, MillisecondsNow() - pausedMs_);
  SetWindowTextW(window_, CaptionWithProgress(usualCaption_, progress, timeLeft_.SecondsLeft(), paused_).c_str());
  taskbar_.Show(progress.done_units(), progress.total_units(), failed_, paused_);
}

void BatchDisplay::MarkFailed() {
  failed_ = true;
  taskbar_.Show(last_.done_units(), last_.total_units(), failed_, paused_);
}

void BatchDisplay::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    pausedSinceMs_ = MillisecondsNow();
  } else {
    // Added before Show, so the estimate never sees the pause: paused from 10 s to 25 s, an update
    // at 40 s counts as 25 s.
    pausedMs_ += MillisecondsNow() - pausedSinceMs_;
  }
  Show(last_);
}

}  // namespace tavi::ui

#include "ui/batch_controller.h"

#include <utility>

namespace tavi::ui {

// The batch's view of the window, from the batch's thread: the choices come
// from the controller's copy, progress goes through the task queue.
class BatchController::Host : public TranscodeBatchHost {
 public:
  explicit Host(BatchController& controller) : controller_(controller) {}

  TranscodeChoices CurrentChoices() override {
    const std::lock_guard lock(controller_.mutex_);
    return controller_.choices_;
  }
  bool StopRequested() override { return controller_.stopRequested_.load(); }
  bool AbandonRequested() override { return controller_.abandoned_.load(); }
  void JobStarting(std::size_t index, std::size_t count, const std::wstring&) override {
    measured_ = false;
    controller_.PostProgress({index, count, std::nullopt});
  }
  void JobProgress(std::size_t index, std::size_t count, double share) override {
    measured_ = true;
    controller_.PostProgress({index, count, share});
  }
  void JobEnded(std::size_t index, std::size_t count, const TranscodeJobOutcome& outcome) override {
    if (outcome.failed()) {
      const std::lock_guard lock(controller_.mutex_);
      controller_.anyFailed_ = true;
      // Without a share of it ever reported its duration was never read: its
      // size tells nothing of the time the batch needs.
      if (!measured_) controller_.leftOutOfEstimate_.push_back(index);
    }
    controller_.PostProgress({index + 1, count, std::nullopt});
  }

 private:
  BatchController& controller_;
  bool measured_ = false;  // the running file's encode has reported a share
};

BatchController::BatchController(TaskPoster& poster, PlatformMaker makePlatform)
    : poster_(poster), makePlatform_(std::move(makePlatform)) {}

BatchController::~BatchController() {
  if (!thread_.joinable()) return;
  if (paused_) {
    Abandon();
  } else {
    stopRequested_ = true;
  }
  thread_.join();
}

void BatchController::Start(HWND window, Batch batch) {
  if (running()) return;
  stopRequested_ = false;
  abandoned_ = false;
  paused_ = false;
  anyFailed_ = false;
  leftOutOfEstimate_.clear();
  latestProgress_.reset();
  report_ = {};
  error_ = nullptr;
  choices_ = batch.choices;
  fixedChoices_ = batch.fixedChoices;
  platform_ = makePlatform_();
  display_.emplace(window, taskbar_, batch.fileBytes);
  thread_ = std::thread([this, batch = std::move(batch)] { Run(batch); });
}

void BatchController::Run(const Batch& batch) {
  Host host(*this);
  try {
    report_ = runner_.Run(batch.settings, batch.entries, *platform_, host, batch.firstGoesOn);
    report_.SkippedAsTranscoded = batch.skippedAsTranscoded;
  } catch (...) {
    error_ = std::current_exception();
  }
  poster_.Post([this] { OnEnded(); });
}

void BatchController::SetChoices(const TranscodeChoices& choices) {
  const std::lock_guard lock(mutex_);
  if (!fixedChoices_) choices_ = choices;
}

void BatchController::RequestStop() {
  stopRequested_ = true;
  if (paused_) SetPaused(false);
}

void BatchController::SetPaused(bool paused) {
  if (!running() || paused == paused_) return;
  paused_ = paused;
  platform_->SetEncoderPaused(paused);
  if (display_) display_->SetPaused(paused);
  if (onPaused_) onPaused_(paused);
}

void BatchController::Abandon() {
  abandoned_ = true;
  if (platform_) platform_->AbandonEncoder();
}

void BatchController::PostProgress(const BatchProgress& progress) {
  bool first = false;
  {
    const std::lock_guard lock(mutex_);
    first = !latestProgress_;
    latestProgress_ = progress;
  }
  // Reports that arrive faster than the window shows them collapse into the latest.
  if (first) poster_.Post([this] { ShowLatestProgress(); });
}

void BatchController::ShowLatestProgress() {
  std::optional<BatchProgress> progress;
  bool failed = false;
  std::vector<std::size_t> leftOut;
  {
    const std::lock_guard lock(mutex_);
    progress = std::exchange(latestProgress_, std::nullopt);
    failed = anyFailed_;
    leftOut.swap(leftOutOfEstimate_);
  }
  if (!display_ || !progress) return;
  if (failed) display_->MarkFailed();
  for (const std::size_t index : leftOut) display_->LeaveOutOfEstimate(index);
  display_->Show(*progress);
}

// The batch's thread has ended: it is joined before its report is read.
void BatchController::OnEnded() {
  if (!thread_.joinable()) return;
  thread_.join();
  display_.reset();
  platform_.reset();
  if (paused_) {
    paused_ = false;
    if (onPaused_) onPaused_(false);
  }
  if (onEnded_) onEnded_(report_, std::exchange(error_, nullptr));
}

}  // namespace tavi::ui

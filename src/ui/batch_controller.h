#pragma once
// The transcode batch as the window runs it: the batch on a thread of its
// own, its progress in the caption and on the taskbar button, a stop after
// the running file, a pause, and the report it ends with. The window owns
// one, starts batches through it and hears from it through the window's
// task queue, on its own thread.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "base/task_poster.h"
#include "transcode/batch_runner.h"
#include "ui/batch_display.h"
#include "ui/batch_progress.h"
#include "ui/taskbar_progress.h"

namespace tavi::ui {

class BatchController {
 public:
  // How the batch ended: its report, or the error that ended it.
  using EndedHandler = std::function<void(const TranscodeBatchReport& report, std::exception_ptr error)>;
  using PlatformMaker = std::function<std::unique_ptr<TranscodePlatform>()>;

  BatchController(TaskPoster& poster, PlatformMaker makePlatform);
  BatchController(const BatchController&) = delete;
  BatchController& operator=(const BatchController&) = delete;
  // A batch still running stops after its running file (at once when
  // paused) and is waited for; its end is not reported.
  ~BatchController();

  void set_on_ended(EndedHandler onEnded) { onEnded_ = std::move(onEnded); }
  void set_on_paused(std::function<void(bool)> onPaused) { onPaused_ = std::move(onPaused); }
  // The window's taskbar button, once the shell has made it.
  TaskbarProgress& taskbar() { return taskbar_; }

  struct Batch {
    TranscodeBatchSettings settings;
    std::vector<std::wstring> entries;
    std::vector<std::uint64_t> fileBytes;  // each entry's size, 0 where unknown
    TranscodeChoices choices;              // as they stand when the batch starts
    bool fixedChoices = false;             // a continued batch keeps the choices it had
    std::optional<InterruptedJob> firstGoesOn;
    std::size_t skippedAsTranscoded = 0;   // left out before the batch, for its report
  };
  // Starts a batch; `window` shows its progress in its caption.
  void Start(HWND window, Batch batch);
  bool running() const { return thread_.joinable(); }

  // The window's choices as they change; each job takes them as it starts.
  void SetChoices(const TranscodeChoices& choices);
  // The batch ends after the running file; a paused encoder goes on first.
  void RequestStop();
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Ends the running encoder at once; the batch ends without tidying, and
  // its journal stays for the next start to go on from.
  void Abandon();

 private:
  class Host;
  void Run(const Batch& batch);
  void PostProgress(const BatchProgress& progress);
  void ShowLatestProgress();
  void OnEnded();

  TaskPoster& poster_;
  PlatformMaker makePlatform_;
  EndedHandler onEnded_;
  std::function<void(bool)> onPaused_;
  // Before the display, which shows progress on it and clears it as it goes.
  TaskbarProgress taskbar_;
  std::optional<BatchDisplay> display_;

  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> abandoned_{false};
  bool paused_ = false;
  std::mutex mutex_;  // guards what both threads touch below
  TranscodeChoices choices_;
  bool fixedChoices_ = false;
  std::optional<BatchProgress> latestProgress_;  // waiting to be shown; one at a time is enough
  bool anyFailed_ = false;
  std::vector<std::size_t> leftOutOfEstimate_;  // failed files whose work leaves the time left, not yet told
  std::unique_ptr<TranscodePlatform> platform_;
  // Keeps the job values that carry over from one batch to the next.
  TranscodeBatchRunner runner_;
  TranscodeBatchReport report_;
  std::exception_ptr error_;
  std::thread thread_;  // last: it ends before anything it uses goes
};

}  // namespace tavi::ui

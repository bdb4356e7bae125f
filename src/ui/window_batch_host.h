#pragma once
// The window as a batch on its own thread sees it: progress goes to the
// window as posted messages, the transcode choices are asked of the window's
// thread as each job starts, and a stop request is a flag set there.
#include <windows.h>

#include <atomic>

#include "transcode/batch_runner.h"

namespace tavi::ui {

class WindowBatchHost : public TranscodeBatchHost {
 public:
  WindowBatchHost(HWND window, const std::atomic<bool>& stopRequested)
      : window_(window), stopRequested_(stopRequested) {}

  // Throws when the window no longer answers: it is going, and the batch with it.
  TranscodeChoices CurrentChoices() override;
  bool StopRequested() override { return stopRequested_.load(); }
  void JobStarting(std::size_t index, std::size_t count, const std::wstring& entry) override;
  void JobProgress(std::size_t index, std::size_t count, double share) override;
  void JobEnded(std::size_t index, std::size_t count, const TranscodeJobOutcome& outcome) override;

 private:
  HWND window_;
  const std::atomic<bool>& stopRequested_;
};

}  // namespace tavi::ui

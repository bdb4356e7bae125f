#pragma once
// The one channel from the jobs' threads to the window: tasks queue here and
// run on the window's thread when it handles kRunQueuedTasks. The message
// carries nothing, so a stray or repeated one only finds the queue empty.
#include <windows.h>

#include <deque>
#include <functional>
#include <mutex>

#include "base/task_poster.h"

namespace tavi::ui {

inline constexpr UINT kRunQueuedTasks = WM_APP + 100;

class WindowTaskQueue : public TaskPoster {
 public:
  void Attach(HWND window) { window_ = window; }
  // Queued tasks that never ran are dropped with the queue.
  void Post(std::function<void()> task) override;
  // On the window's thread: runs what is queued now, in order.
  void RunQueued();

 private:
  HWND window_ = nullptr;
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace tavi::ui

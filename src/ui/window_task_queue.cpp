#include "ui/window_task_queue.h"

#include <utility>

namespace tavi::ui {

void WindowTaskQueue::Post(std::function<void()> task) {
  bool wake = false;
  {
    const std::lock_guard lock(mutex_);
    wake = tasks_.empty();
    tasks_.push_back(std::move(task));
  }
  // One message wakes the window for every task queued until it runs them.
  if (wake) PostMessageW(window_, kRunQueuedTasks, 0, 0);
}

void WindowTaskQueue::RunQueued() {
  std::deque<std::function<void()>> due;
  {
    const std::lock_guard lock(mutex_);
    due.swap(tasks_);
  }
  for (std::function<void()>& task : due) task();
}

}  // namespace tavi::ui

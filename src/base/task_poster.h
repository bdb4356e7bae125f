#pragma once
// Hands work to the thread that owns the window: a job's thread reports
// through it, and the report runs there, in the order it was posted.
#include <functional>

namespace tavi {

class TaskPoster {
 public:
  virtual ~TaskPoster() = default;
  // From any thread.
  virtual void Post(std::function<void()> task) = 0;
};

}  // namespace tavi

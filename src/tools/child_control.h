#pragma once
// Steers a child that RunAndWait waits for, from any thread: the window's
// thread pauses, resumes or abandons the encoder while a long job waits for it
// on a thread of its own.
#include <windows.h>

#include <atomic>

#include "base/unique_handle.h"

namespace tavi {

class ChildControl {
 public:
  ChildControl();
  ChildControl(const ChildControl&) = delete;
  ChildControl& operator=(const ChildControl&) = delete;

  // While paused, every thread of the child is suspended: it takes no
  // processor time and makes no progress.
  void SetPaused(bool paused);
  // The child is ended at once, or never runs when it has not started yet.
  // There is no way back: a later SetPaused changes nothing.
  void Abandon();

  bool paused() const { return paused_; }
  bool abandoned() const { return abandoned_; }
  // A manual-reset event, signalled on every change. The runner resets it
  // before it reads the state, so no change slips between the two.
  HANDLE changed() const { return changed_.get(); }

 private:
  std::atomic<bool> paused_{false};
  std::atomic<bool> abandoned_{false};
  UniqueHandle changed_;
};

}  // namespace tavi

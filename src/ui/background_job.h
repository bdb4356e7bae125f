#pragma once
// A long job on a thread of its own, so that the window's thread only ever
// dispatches messages. The job reports to the window with posted messages;
// when it has ended, by returning or by an error, the window is posted
// `endedMessage`, and Finish() hands back the error.
#include <windows.h>

#include <exception>
#include <functional>
#include <thread>
#include <utility>

#include "base/unique_handle.h"

namespace tavi::ui {

class BackgroundJob {
 public:
  BackgroundJob(HWND window, UINT endedMessage, std::function<void()> work);
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;
  // Waits for the job. A message the job sends the window meanwhile is
  // handled, so a job that asks the window something cannot hang the wait.
  ~BackgroundJob();

  // Called for the ended message: the thread is joined and the job's error,
  // if it ended with one, is thrown here.
  void Finish();

 private:
  void Join();

  UniqueHandle ended_;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace tavi::ui

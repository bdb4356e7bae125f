/*
 * Runs the work on its own thread, stores what it throws, then signals an event and posts the
 * ended message; joining waits on that event while messages sent to the calling thread are still
 * delivered.
 */
#include "ui/background_job.h"

namespace tavi::ui {

BackgroundJob::BackgroundJob(HWND window, UINT endedMessage, std::function<void()> work)
    : ended_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  thread_ = std::thread([this, window, endedMessage, work = std::move(work)] {
    try {
      work();
    } catch (...) {
      failure_ = std::current_exception();
    }
    SetEvent(ended_.get());
    PostMessageW(window, endedMessage, 0, 0);
  });
}

BackgroundJob::~BackgroundJob() { Join(); }

void BackgroundJob::Join() {
  // The destructor comes through here again after Finish, with nothing left to join.
  if (!thread_.joinable()) return;
  const HANDLE ended = ended_.get();
  for (;;) {
    const DWORD woken = MsgWaitForMultipleObjectsEx(1, &ended, INFINITE, QS_SENDMESSAGE, 0);
    if (woken != WAIT_OBJECT_0 + 1) break;
    // Peeking delivers the messages sent to this thread's windows.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  thread_.join();
}

void BackgroundJob::Finish() {
  Join();
  // The exchange empties failure_, so a second Finish throws nothing.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

}  // namespace tavi::ui

/*
 * Carries a batch's calls to the window's thread: SendMessageW waits for the choices, while
 * progress is posted, so the batch does not wait for the window to draw it.
 */
#include "ui/window_batch_host.h"

#include "base/app_error.h"
#include "ui/window_messages.h"

namespace tavi::ui {

TranscodeChoices WindowBatchHost::CurrentChoices() {
  TranscodeChoices choices;
  // The window's handler has to return nonzero once it has filled `choices`; zero ends in the
  // throw.
  if (!SendMessageW(window_, kAskTranscodeChoices, 0, reinterpret_cast<LPARAM>(&choices)))
    throw AppError(L"The window closed during the batch.");
  return choices;
}

void WindowBatchHost::JobStarting(std::size_t index, std::size_t, const std::wstring&) {
  PostMessageW(window_, kBatchJobStarted, index, 0);
}

void WindowBatchHost::JobProgress(std::size_t index, std::size_t, double share) {
  // A message carries integers, so the share travels in kShareUnits, its remainder cut off.
  PostMessageW(window_, kBatchJobProgress, index, static_cast<LPARAM>(share * kShareUnits));
}

void WindowBatchHost::JobEnded(std::size_t index, std::size_t, const TranscodeJobOutcome& outcome) {
  PostMessageW(window_, kBatchJobEnded, index, outcome.failed() ? 1 : 0);
}

}  // namespace tavi::ui

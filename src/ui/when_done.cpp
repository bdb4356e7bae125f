/*
 * Decides from the choice and the batch's report whether a power action follows, and words its
 * countdown and its failure.
 */
#include "ui/when_done.h"

namespace tavi {

std::optional<PowerAction> PowerActionAfter(WhenDone chosen, const TranscodeBatchReport& report) {
  // Tested before the choice, so a stopped or abandoned batch leaves the computer running even
  // with "Shut down" selected.
  if (report.Stopped || report.Abandoned) return std::nullopt;
  switch (chosen) {
    case WhenDone::kSleep:
      return PowerAction::kSleep;
    case WhenDone::kShutDown:
      return PowerAction::kShutDown;
    default:
      return std::nullopt;
  }
}

// Only 1 takes the singular: 60 gives "in 60 seconds." and 0 gives "in 0 seconds."
std::wstring CountdownText(PowerAction action, int secondsLeft) {
  const std::wstring what = action == PowerAction::kSleep ? L"go to sleep" : L"shut down";
  return L"The transcode batch is done. The computer will " + what + L" in " + std::to_wstring(secondsLeft) +
         (secondsLeft == 1 ? L" second." : L" seconds.");
}

std::wstring PowerActionFailedText(PowerAction action, const std::wstring& reason) {
  return (action == PowerAction::kSleep ? L"The computer could not go to sleep: "
                                        : L"The computer could not be shut down: ") +
         reason;
}

}  // namespace tavi

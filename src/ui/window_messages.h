#pragma once
// The messages a long job's thread sends the main window, and the one the
// window posts itself to begin the NVENC test encodes once it shows.
#include <windows.h>

namespace tavi::ui {

enum WindowMessage : UINT {
  // The emulator has been closed.
  kSessionEnded = WM_APP + 1,
  // A job of the batch starts: wParam its index from 0.
  kBatchJobStarted,
  // The running job's share of its file: wParam its index, lParam the share
  // in units of kShareUnits.
  kBatchJobProgress,
  // A job of the batch has ended: wParam its index, lParam 1 when it failed.
  kBatchJobEnded,
  // The batch has ended, the way it ended waiting in its job.
  kBatchEnded,
  // Posted by the first showing: the NVENC test encodes may begin.
  kStartNvencTests,
  // The NVENC test encodes have ended.
  kNvencTested,
  // Sent, not posted: the transcode choices as they stand now, into the
  // TranscodeChoices that lParam points to. Returns 1.
  kAskTranscodeChoices,
};

inline constexpr double kShareUnits = 1'000'000.0;

}  // namespace tavi::ui

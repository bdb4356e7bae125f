#pragma once
// The Transcode button while a batch runs: it offers to stop the batch once
// the running file is done, and says so once asked.
#include "ui/controls.h"

namespace tavi::ui {

inline constexpr wchar_t kTranscodeCaption[] = L"Transcode captured video";
inline constexpr wchar_t kStopCaption[] = L"Stop after this file";
inline constexpr wchar_t kStoppingCaption[] = L"Stopping after this file";

class StopAfterThisFile {
 public:
  // The button reads "Stop after this file" and is enabled.
  explicit StopAfterThisFile(PushButton& button);
  StopAfterThisFile(const StopAfterThisFile&) = delete;
  StopAfterThisFile& operator=(const StopAfterThisFile&) = delete;
  // The button is the Transcode button again, disabled: the window's idle
  // state enables it as the last scan says.
  ~StopAfterThisFile();

  // The user (or a close request) asks to stop: the button reads "Stopping
  // after this file" and is disabled.
  void Press();
  bool pressed() const { return pressed_; }

 private:
  PushButton& button_;
  bool pressed_ = false;
};

}  // namespace tavi::ui

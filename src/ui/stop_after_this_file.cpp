#include "ui/stop_after_this_file.h"

namespace tavi::ui {

StopAfterThisFile::StopAfterThisFile(PushButton& button) : button_(button) {
  button_.set_text(kStopCaption);
  button_.set_enabled(true);
}

StopAfterThisFile::~StopAfterThisFile() {
  button_.set_enabled(false);
  button_.set_text(kTranscodeCaption);
}

void StopAfterThisFile::Press() {
  pressed_ = true;
  // Disabled first: a second press while the caption changes does nothing.
  button_.set_enabled(false);
  button_.set_text(kStoppingCaption);
}

}  // namespace tavi::ui

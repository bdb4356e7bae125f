#include "ui/long_job.h"

#include <windows.h>

#include "ui/main_window.h"

namespace tavi::ui {

LongJobGuard::LongJobGuard(MainWindow& window) : window_(window) { window_.BeginLongJob(); }

LongJobGuard::~LongJobGuard() {
  if (!running_) return;
  try {
    window_.EndLongJob();
  } catch (...) {
    // The music could not follow the mute box; the error that ends the job
    // is the one to show.
  }
}

void LongJobGuard::Finish() {
  running_ = false;
  window_.EndLongJob();
}

void MainWindow::BeginLongJob() {
  StopMusic();  // first: when the player fails, nothing is switched off yet
  longJobRunning_ = true;
  Timer1.set_enabled(false);
  Button1.set_enabled(false);
  Button2.set_enabled(false);
}

void MainWindow::EndLongJob() {
  longJobRunning_ = false;
  if (!IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_SHOW);
  intro_.set_running(true);
  Timer1.set_enabled(true);
  Button1.set_enabled(true);
  Button2.set_enabled(ScanCount != 0);
  // Before the music: a player error must not keep the program from closing.
  if (closeRequested_) PostMessageW(hwnd_, WM_CLOSE, 0, 0);
  ApplyMuteRule();
}

}  // namespace tavi::ui

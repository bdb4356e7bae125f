#pragma once
// "A long job is running": an emulator session or a transcode batch. While one
// runs, neither button can start another; whichever way it ends, the window
// is back in its idle state before anything else is shown.

namespace tavi::ui {

class MainWindow;

class LongJobGuard {
 public:
  // Stops the music and the capture folder scan and disables both buttons.
  explicit LongJobGuard(MainWindow& window);
  LongJobGuard(const LongJobGuard&) = delete;
  LongJobGuard& operator=(const LongJobGuard&) = delete;
  // Brings the idle state back unless Finish did. On the way out of an error
  // this runs before the error box is shown; a failure of the music then
  // gives way to that error.
  ~LongJobGuard();

  // Brings the idle state back now: the window shown, the intro running,
  // Timer1 on, START enabled, the Transcode button as the last scan says,
  // the music as the mute box says; a close asked for meanwhile goes ahead.
  void Finish();

 private:
  MainWindow& window_;
  bool running_ = true;
};

}  // namespace tavi::ui

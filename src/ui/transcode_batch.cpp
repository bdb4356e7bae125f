// The capture folder scan, and the transcode batch as the window runs it: the
// "Transcode captured video" button and the batch after an emulator session.
#include <windows.h>

#include "base/executable_folder.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "transcode/capture_folder_scan.h"
#include "transcode/windows_transcode_platform.h"
#include "ui/batch_display.h"
#include "ui/closing_box.h"
#include "ui/long_job.h"
#include "ui/main_window.h"

namespace tavi::ui {

// The window as the batch sees it: the transcode choices as they stand when
// each job starts, the stop button or a close request as the end of the
// batch, and the progress in the caption and on the taskbar.
class WindowBatchHost : public TranscodeBatchHost {
 public:
  WindowBatchHost(const MainWindow& window, BatchDisplay& display) : window_(window), display_(display) {}
  TranscodeChoices CurrentChoices() override {
    return {window_.RadioGroup3.item_index(), window_.RadioGroup4.item_index(), window_.CheckBox3.checked(),
            window_.CheckBox4.checked()};
  }
  bool StopRequested() override { return window_.stop_requested(); }
  void JobStarting(std::size_t index, std::size_t count, const std::wstring&) override {
    display_.Show({index, count, std::nullopt});
  }
  void JobProgress(std::size_t index, std::size_t count, double share) override { display_.Show({index, count, share}); }
  void JobEnded(std::size_t index, std::size_t count, const TranscodeJobOutcome& outcome) override {
    if (outcome.failed()) display_.MarkFailed();
    display_.Show({index + 1, count, std::nullopt});
  }

 private:
  const MainWindow& window_;
  BatchDisplay& display_;
};

// Button2 serves as the stop button for as long as the batch runs, however
// the batch ends.
class StopButtonScope {
 public:
  StopButtonScope(std::optional<StopAfterThisFile>& slot, PushButton& button) : slot_(slot) { slot_.emplace(button); }
  ~StopButtonScope() { slot_.reset(); }
  StopButtonScope(const StopButtonScope&) = delete;
  StopButtonScope& operator=(const StopButtonScope&) = delete;

 private:
  std::optional<StopAfterThisFile>& slot_;
};

void MainWindow::checkfiles() {
  const std::vector<std::wstring> names = ListCapturedVideos(Paths.CaptureDir);
  FileListBox1.Assign(names);
  ScanCount = static_cast<int>(names.size());
  Button2.set_enabled(ScanCount != 0 && !longJobRunning_);
}

void MainWindow::Timer1Timer() { checkfiles(); }

// Both batches: every listed file, then the same ending. Timer1 is off, so
// the list stays as the batch found it.
void MainWindow::TranscodeCapturedVideos(LongJobGuard& job, bool report) {
  intro_.set_running(false);
  std::vector<std::wstring> entries;
  for (int index = 0; index < FileListBox1.count(); ++index) entries.push_back(FileListBox1.at(index));
  const TranscodeBatchSettings settings{Paths, TranscodePresets, FfmpegName, RunningExecutableFolder(), report};
  TranscodeBatchReport result;
  {
    const StopButtonScope stopButton(batchStop_, Button2);
    BatchDisplay display(hwnd_, taskbar_);
    WindowsTranscodePlatform platform;
    WindowBatchHost host(*this, display);
    result = transcoder_.Run(settings, entries, platform, host);
  }
  if (closeRequested_) return;  // the guard brings the idle state back and lets the close go ahead
  intro_.set_running(true);
  PlayCompletionSound();
  const ClosingBox box = ClosingBoxFor(result);
  MessageBoxW(hwnd_, box.text.c_str(), applicationTitle_.c_str(),
              MB_OK | (box.warning ? MB_ICONWARNING : MB_ICONINFORMATION));
  job.Finish();
}

void MainWindow::Button2Click() {
  if (batchStop_) {
    if (!batchStop_->pressed()) batchStop_->Press();
    return;
  }
  if (longJobRunning_) return;
  LongJobGuard job(*this);
  intro_.set_running(false);
  SaveTranscodeChoices();
  TranscodeCapturedVideos(job, /*report=*/true);
}

}  // namespace tavi::ui

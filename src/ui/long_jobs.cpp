// The long jobs as the window runs them: an emulator session and a transcode
// batch, each on a thread of its own, and the batch after a session. While one
// runs neither button can start another; whichever way it ends, the window is
// back in its idle state before anything else is shown.
#include <windows.h>

#include "base/executable_folder.h"
#include "base/local_time.h"
#include "base/scope_exit.h"
#include "tools/process_runner.h"
#include "transcode/output_names.h"
#include "transcode/windows_transcode_platform.h"
#include "ui/capture_session.h"
#include "ui/closing_box.h"
#include "ui/main_window.h"
#include "ui/window_batch_host.h"
#include "ui/window_messages.h"

namespace tavi::ui {

namespace {

// Sizes in bytes, 0 for a file that cannot be read now: the batch reports it.
std::vector<std::uint64_t> FileSizes(const std::wstring& folder, const std::vector<std::wstring>& names) {
  std::vector<std::uint64_t> sizes;
  for (const std::wstring& name : names) {
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    const bool found =
        GetFileAttributesExW(TranscodeInputPath(folder, name).c_str(), GetFileExInfoStandard, &attributes);
    sizes.push_back(found ? (static_cast<std::uint64_t>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow : 0);
  }
  return sizes;
}

}  // namespace

void MainWindow::BeginLongJob(LongJob job) {
  presentation_.StopMusic();  // first: when the player fails, nothing is switched off yet
  longJob_ = job;
  closeAfterJob_ = false;
  stopRequested_ = false;
  scanTimer_.set_enabled(false);
  capture_.set_start_enabled(false);
  transcode_.set_button_mode(TranscodePanel::ButtonMode::kBusy);
}

// The window shown, the intro running, the scan on, START enabled, the
// Transcode button as the last scan says, the music as the mute box says; a
// close asked for meanwhile goes ahead.
void MainWindow::EndLongJob() {
  longJob_ = LongJob::kNone;
  if (!IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_SHOW);
  presentation_.set_intro_running(true);
  scanTimer_.set_enabled(true);
  capture_.set_start_enabled(true);
  transcode_.set_button_mode(TranscodePanel::ButtonMode::kTranscode);
  if (closeAfterJob_) {
    DestroyWindow(hwnd_);
    return;
  }
  presentation_.ApplyMuteRule();
}

// The idle state after a job that an error ended: when the music then fails
// too, the error that ended the job is the one to show.
void MainWindow::EndLongJobQuietly() noexcept {
  try {
    EndLongJob();
  } catch (...) {
  }
}

bool MainWindow::OnClose() {
  if (!long_job_running()) return true;
  // The job's thread must finish first: the window closes when the job has
  // ended, and a batch ends after its running file.
  closeAfterJob_ = true;
  transcode_.PressStop();
  return false;
}

void MainWindow::OnStopClicked() { stopRequested_ = true; }

// --- START: one emulator session ---------------------------------------------

void MainWindow::OnStartClicked() {
  if (long_job_running()) return;
  BeginLongJob(LongJob::kEmulatorSession);
  auto backToIdle = ScopeExit([this] { EndLongJobQuietly(); });
  // Every choice of the window, the transcode ones included: a batch may follow the session.
  SaveSettings(SettingsBinding::kCaptureChoices | SettingsBinding::kTranscodeChoices);
  WriteEmulatorSession(paths_, capture_.SessionValues(LocalNow()));
  ShowWindow(hwnd_, SW_HIDE);
  const std::wstring emulator = PrepareEmulatorRun(paths_);
  job_ = std::make_unique<BackgroundJob>(hwnd_, kSessionEnded, [emulator] { RunAndWait(emulator, SW_SHOW); });
  backToIdle.Dismiss();
}

void MainWindow::OnSessionEnded() {
  auto backToIdle = ScopeExit([this] { EndLongJobQuietly(); });
  std::exchange(job_, nullptr)->Finish();
  ShowWindow(hwnd_, SW_SHOW);  // runs the show handler
  if (closeAfterJob_) return;
  presentation_.StopMusic();  // the show handler may have started it
  ScanCaptureFolder();
  backToIdle.Dismiss();
  if (OfferToTranscode(hwnd_, applicationTitle_, transcode_.captured_videos().size())) {
    auto batchBackToIdle = ScopeExit([this] { EndLongJobQuietly(); });
    StartBatch(/*report=*/false);
    batchBackToIdle.Dismiss();
  } else {
    EndLongJob();
  }
}

// --- The transcode batch -------------------------------------------------------

void MainWindow::OnTranscodeClicked() {
  if (long_job_running()) return;
  BeginLongJob(LongJob::kBatch);
  auto backToIdle = ScopeExit([this] { EndLongJobQuietly(); });
  presentation_.set_intro_running(false);
  SaveSettings(SettingsBinding::kTranscodeChoices);
  StartBatch(/*report=*/true);
  backToIdle.Dismiss();
}

// The list stays as the batch found it: the scan is off while it runs.
void MainWindow::StartBatch(bool report) {
  longJob_ = LongJob::kBatch;
  presentation_.set_intro_running(false);
  const std::vector<std::wstring> entries = transcode_.captured_videos();
  const TranscodeBatchSettings settings{paths_, transcode_.presets(), ffmpegName_, RunningExecutableFolder(), report};
  batchCount_ = entries.size();
  transcode_.set_button_mode(TranscodePanel::ButtonMode::kStop);
  batchDisplay_.emplace(hwnd_, taskbar_, FileSizes(paths_.CaptureDir, entries));
  const HWND window = hwnd_;
  job_ = std::make_unique<BackgroundJob>(hwnd_, kBatchEnded, [this, window, settings, entries] {
    WindowsTranscodePlatform platform;
    WindowBatchHost host(window, stopRequested_);
    batchReport_ = transcoder_.Run(settings, entries, platform, host);
  });
}

void MainWindow::OnBatchProgress(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!batchDisplay_) return;
  const std::size_t index = wParam;
  switch (message) {
    case kBatchJobStarted:
      batchDisplay_->Show({index, batchCount_, std::nullopt});
      break;
    case kBatchJobProgress:
      batchDisplay_->Show({index, batchCount_, static_cast<double>(lParam) / kShareUnits});
      break;
    case kBatchJobEnded:
      if (lParam) batchDisplay_->MarkFailed();
      batchDisplay_->Show({index + 1, batchCount_, std::nullopt});
      break;
    default:
      break;
  }
}

// Both batches end here: the completion sound and the closing box, or the
// error that ended the batch once the window is idle again.
void MainWindow::OnBatchEnded() {
  auto backToIdle = ScopeExit([this] { EndLongJobQuietly(); });
  batchDisplay_.reset();
  transcode_.set_button_mode(TranscodePanel::ButtonMode::kBusy);
  std::exchange(job_, nullptr)->Finish();
  if (closeAfterJob_) return;
  presentation_.set_intro_running(true);
  presentation_.PlayCompletionSound();
  const ClosingBox box = ClosingBoxFor(batchReport_);
  MessageBoxW(hwnd_, box.text.c_str(), applicationTitle_.c_str(),
              MB_OK | (box.warning ? MB_ICONWARNING : MB_ICONINFORMATION));
  backToIdle.Dismiss();
  EndLongJob();
}

}  // namespace tavi::ui

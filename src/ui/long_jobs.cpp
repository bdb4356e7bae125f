// The long jobs as the window runs them: an emulator session and a transcode
// batch, each on a thread of its own, and the batch after a session. While one
// runs neither button can start another; whichever way it ends, the window is
// back in its idle state before anything else is shown.
#include <windows.h>

#include "base/executable_folder.h"
#include "base/file_status.h"
#include "base/local_time.h"
#include "base/scope_exit.h"
#include "tools/process_runner.h"
#include "transcode/interrupted_batch.h"
#include "transcode/output_names.h"
#include "transcode/windows_transcode_platform.h"
#include "ui/batch_text_file.h"
#include "ui/capture_session.h"
#include "ui/closing_box.h"
#include "ui/closing_box_window.h"
#include "ui/countdown_box.h"
#include "ui/main_window.h"
#include "ui/window_messages.h"

namespace tavi::ui {

namespace {

// Sizes in bytes, 0 for a file that cannot be read now: the batch reports it.
std::vector<std::uint64_t> FileSizes(const std::wstring& folder, const std::vector<std::wstring>& names) {
  std::vector<std::uint64_t> sizes;
  for (const std::wstring& name : names) {
    const auto status = StatusOfFile(TranscodeInputPath(folder, name));
    sizes.push_back(status ? status->size : 0);
  }
  return sizes;
}

}  // namespace

void MainWindow::BeginLongJob(LongJob job) {
  presentation_.StopMusic();  // first: when the player fails, nothing is switched off yet
  longJob_ = job;
  closeAfterJob_ = false;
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
  // A batch has made outputs, a session captures.
  ShowWhetherEverythingTranscoded();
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
  // ended, and a batch ends after its running file; a paused batch ends at
  // once and leaves its journal for the next start.
  closeAfterJob_ = true;
  if (batch_.paused()) {
    batch_.Abandon();
  } else {
    transcode_.PressStop();
  }
  return false;
}

void MainWindow::OnStopClicked() { batch_.RequestStop(); }

void MainWindow::OnPauseClicked() { batch_.SetPaused(!batch_.paused()); }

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
  job_ = std::make_unique<BackgroundJob>(hwnd_, kSessionEnded, [emulator] {
    // The user may keep playing after closing the front end.
    RunAndWait(emulator, SW_SHOW, {.outlivesProgram = true});
  });
  backToIdle.Dismiss();
}

void MainWindow::OnSessionEnded() {
  if (!job_) return;  // a stray or repeated message: no session ran
  auto backToIdle = ScopeExit([this] { EndLongJobQuietly(); });
  std::exchange(job_, nullptr)->Finish();
  ShowWindow(hwnd_, SW_SHOW);  // runs the show handler
  if (closeAfterJob_) return;
  presentation_.StopMusic();  // the show handler may have started it
  ScanCaptureFolder();
  const CapturesToTranscode captures = CapturesForBatch();
  backToIdle.Dismiss();
  if (OfferToTranscode(hwnd_, applicationTitle_, captures.Entries.size())) {
    auto batchBackToIdle = ScopeExit([this] { EndLongJobQuietly(); });
    StartBatch(/*report=*/false, captures);
    batchBackToIdle.Dismiss();
  } else {
    EndLongJob();
  }
}

// --- The transcode batch -------------------------------------------------------

void MainWindow::OnTranscodeClicked() {
  if (long_job_running()) return;
  const CapturesToTranscode captures = CapturesForBatch();
  if (captures.Entries.empty() && captures.Skipped > 0) {
    // Nothing is left to do; the user learns why, and nothing starts.
    SaveSettings(SettingsBinding::kTranscodeChoices);
    transcode_.ShowEverythingTranscoded(true);
    MessageBoxW(hwnd_, kAllTranscodedText, applicationTitle_.c_str(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  BeginLongJob(LongJob::kBatch);
  auto backToIdle = ScopeExit([this] { EndLongJobQuietly(); });
  presentation_.set_intro_running(false);
  SaveSettings(SettingsBinding::kTranscodeChoices);
  StartBatch(/*report=*/true, captures);
  backToIdle.Dismiss();
}

CapturesToTranscode MainWindow::CapturesForBatch() const {
  if (!transcode_.skips_transcoded()) return {transcode_.captured_videos(), 0};
  WindowsTranscodePlatform platform;
  return LeaveOutTranscoded(transcode_.captured_videos(), paths_, platform);
}

void MainWindow::ShowWhetherEverythingTranscoded() {
  const CapturesToTranscode captures = CapturesForBatch();
  transcode_.ShowEverythingTranscoded(captures.Entries.empty() && captures.Skipped > 0);
}

// The list stays as the batch found it: the scan is off while it runs.
void MainWindow::StartBatch(bool report, const CapturesToTranscode& captures) {
  StartBatch(report, {captures.Entries, transcode_.Choices(), std::nullopt}, /*fixedChoices=*/false, captures.Skipped);
}

void MainWindow::StartBatch(bool report, BatchContinuation batch, bool fixedChoices, std::size_t skipped) {
  longJob_ = LongJob::kBatch;
  presentation_.set_intro_running(false);
  transcode_.set_button_mode(TranscodePanel::ButtonMode::kStop);
  transcode_.ShowPauseButton(true);
  const std::vector<std::uint64_t> sizes = FileSizes(paths_.CaptureDir, batch.Entries);
  batch_.Start(hwnd_, {{paths_, transcode_.presets(), ffmpegName_, RunningExecutableFolder(), report},
                       std::move(batch.Entries),
                       sizes,
                       batch.Choices,
                       fixedChoices,
                       std::move(batch.FirstGoesOn),
                       skipped});
}

// Asked once the NVENC test encodes have ended, so that the choices it
// continues with can be encoded.
void MainWindow::OfferToContinueInterruptedBatch() {
  if (long_job_running()) return;
  WindowsTranscodePlatform platform;
  const std::optional<InterruptedBatch> interrupted = TidyInterruptedBatch(paths_.TranscodeDir, platform);
  if (!interrupted) return;
  const int answer = MessageBoxW(hwnd_, ContinueQuestion(*interrupted).c_str(), applicationTitle_.c_str(),
                                 MB_YESNO | MB_ICONQUESTION);
  if (answer != IDYES || long_job_running()) {
    if (answer != IDYES) ForgetInterruptedBatch(paths_.TranscodeDir, platform);
    return;
  }
  BatchContinuation continuation = ContinuationOf(*interrupted, paths_.CaptureDir, platform);
  if (continuation.Entries.empty()) {
    // Its files have all left the capture folder.
    ForgetInterruptedBatch(paths_.TranscodeDir, platform);
    return;
  }
  BeginLongJob(LongJob::kBatch);
  auto backToIdle = ScopeExit([this] { EndLongJobQuietly(); });
  StartBatch(/*report=*/true, std::move(continuation), /*fixedChoices=*/true);
  backToIdle.Dismiss();
}

// Both batches end here: the completion sound and the closing box, or the
// error that ended the batch once the window is idle again.
void MainWindow::OnBatchEnded(const TranscodeBatchReport& report, std::exception_ptr error) {
  auto backToIdle = ScopeExit([this] { EndLongJobQuietly(); });
  transcode_.ShowPauseButton(false);
  transcode_.set_button_mode(TranscodePanel::ButtonMode::kBusy);
  if (error) std::rethrow_exception(error);
  if (closeAfterJob_ || report.Abandoned) return;
  presentation_.set_intro_running(true);
  presentation_.PlayCompletionSound();
  const ClosingBox whole = ClosingBoxFor(report);
  // One text file a batch, made when first needed: by a box that leaves
  // files out, or for nobody there to read the box.
  std::optional<std::optional<std::wstring>> textFile;
  const auto keepText = [&]() -> const std::optional<std::wstring>& {
    if (!textFile) textFile = WriteBatchTextFile(paths_.TranscodeDir, whole.fullText);
    return *textFile;
  };
  if (!RanWhenDoneAction(report, keepText))
    ShowClosingBox(
        hwnd_, applicationTitle_,
        [&](std::size_t mostNamed) {
          ClosingBox box = ClosingBoxFor(report, mostNamed);
          if (box.leavesOut) AddWholeListPlace(box, keepText());
          return box;
        },
        [&] { fileManager_->ShowFolder(paths_.TranscodeDir, whole.lastOutput); });
  backToIdle.Dismiss();
  EndLongJob();
}

bool MainWindow::RanWhenDoneAction(const TranscodeBatchReport& report, const std::function<void()>& keepClosingText) {
  const std::optional<PowerAction> action = PowerActionAfter(transcode_.when_done(), report);
  if (!action) return false;
  const bool ranOut = RunCountdownBox(
      hwnd_, {applicationTitle_, kWhenDoneCountdownSeconds, power_.CountdownTickMs(),
              [action](int secondsLeft) { return CountdownText(*action, secondsLeft); }});
  if (!ranOut) return false;
  // A close asked for meanwhile ends the program instead.
  if (closeAfterJob_) return true;
  // Nobody may be there to read the box when the computer wakes or starts again.
  keepClosingText();
  const std::wstring refused = power_.Apply(*action);
  if (refused.empty()) return true;
  ShowErrorBox(PowerActionFailedText(*action, refused));
  return false;
}

}  // namespace tavi::ui

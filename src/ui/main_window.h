#pragma once
// The program's one window: a shell over its panels. It keeps the window
// handle, fonts and dpi, routes every message, and runs the long jobs (an
// emulator session, a transcode batch) on a thread of their own.
#include <windows.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/gdi_handles.h"
#include "base/unique_handle.h"
#include "base/version.h"
#include "tools/folder_layout.h"
#include "tools/nvenc_support.h"
#include "transcode/batch_runner.h"
#include "transcode/capture_folder_watch.h"
#include "transcode/interrupted_batch.h"
#include "transcode/transcoded_captures.h"
#include "ui/background_job.h"
#include "ui/batch_controller.h"
#include "ui/capture_panel.h"
#include "ui/control_registry.h"
#include "ui/controls.h"
#include "ui/file_manager.h"
#include "ui/power_control.h"
#include "ui/presentation_panel.h"
#include "ui/settings_binding.h"
#include "ui/status_panel.h"
#include "ui/taskbar_progress.h"
#include "ui/transcode_panel.h"
#include "ui/window_task_queue.h"

namespace tavi::ui {

inline constexpr wchar_t kWindowCaption[] = L"Tavimorunder " TAVI_VERSION_TEXT;
inline constexpr wchar_t kMainWindowClass[] = L"TForm1";

class MainWindow : public WindowBase<MainWindow> {
 public:
  static constexpr WindowClass kWindowClass{kMainWindowClass, 0, /*applicationIcon=*/true};

  // `applicationTitle` captions the error boxes; `power` sleeps or shuts
  // down the computer when a batch is done, and outlives the window;
  // `fileManager` shows the transcode folder when the closing box asks for it.
  MainWindow(std::wstring applicationTitle, PowerControl& power,
             std::unique_ptr<FileManager> fileManager = std::make_unique<ShellFileManager>());
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  // A long job still running is asked to stop and waited for.
  ~MainWindow();

  // Creates the window and its controls and runs the creation handler; the
  // window is still hidden afterwards.
  void Create();
  // Puts the window on screen; becoming visible runs the show handler.
  void MakeVisible();
  HWND hwnd() const { return hwnd_; }
  int dpi() const { return typeface_.dpi; }

  // Runs a handler; an error escaping it is shown in the error box and the
  // window goes on running.
  void RunHandler(const std::function<void()>& handler);
  // The error box: the message with the full-stop rule, the error icon and
  // the application title as caption.
  void ShowErrorBox(const std::wstring& message);
  // A box that tells of something the program has put right: the message as
  // it stands, the warning icon.
  void ShowWarningBox(const std::wstring& message);

  // Lists the capture folder again, as the scan timer does when the folder
  // may have changed.
  void ScanCaptureFolder();
  // An emulator session or a transcode batch is running.
  bool long_job_running() const { return longJob_ != LongJob::kNone; }
  bool batch_paused() const { return batch_.paused(); }
  // The NVENC test encodes have not ended yet: they begin once the window
  // first shows, so this holds from creation on.
  bool nvenc_testing() const { return !nvencTested_; }

  // Looks at the capture folder every second while no long job runs.
  const WindowTimer& scan_timer() const { return scanTimer_; }

  CapturePanel& capture_panel() { return capture_; }
  TranscodePanel& transcode_panel() { return transcode_; }
  PresentationPanel& presentation_panel() { return presentation_; }
  StatusPanel& status_panel() { return status_; }

 private:
  friend class WindowBase<MainWindow>;

  enum class LongJob { kNone, kEmulatorSession, kBatch };

  static constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  // The client area at 96 dpi when every caption fits.
  static constexpr int kDesignClientWidth = 620;
  static constexpr int kDesignClientHeight = 454;

  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // A message handler let an exception out: shown in the error box.
  void OnMessageFailed() noexcept;
  // Hands a control's notification back to the control it came from.
  void ReflectCommand(HWND source, WORD code);

  // Layout.
  void CreateControls();
  // The tab key goes through the panels' controls in the order of the design.
  void ArrangeTabOrder();
  // Fonts and layout at the monitor's dpi (window_layout.cpp).
  void MakeFonts(int dpi);
  // Fonts and layout for a monitor of `dpi`; `suggested` is where the system
  // would have the window go.
  void ApplyDpi(int dpi, const RECT* suggested);
  // Places every control as the design has it at the current dpi, grown where
  // its caption needs more, and sizes the window around them; at `suggested`'s
  // top left when given, else where the window is.
  void LayOut(const RECT* suggested);
  void SizeClientArea(LayoutSize client, const RECT* suggested);

  // Start-up: the creation handler, then the show handler at every showing.
  void OnCreate();
  void OnShow();
  void ShowBitness();
  void ChooseEncoder();
  // The NVENC test encodes run on a thread of their own after the window
  // shows; until they end, nothing that depends on them can be chosen.
  void StartNvencTests();
  void OnNvencTested();
  void ApplyNvencResults();
  void EndNvencTests();
  // A tick of the scan timer: the folder is listed only when it may have changed.
  void RescanIfFolderChanged();
  // Both "Codec for ..." groups: the NVENC results apply to them alike.
  std::array<RadioGroup*, 2> CodecGroups() { return {&capture_.codec(), &transcode_.codec()}; }

  // Handlers.
  void OnStartClicked();
  void OnTranscodeClicked();
  void OnStopClicked();
  void OnPauseClicked();
  void OnMuteToggled();
  bool OnClose();

  // Long jobs: what starting one switches off, and the idle state after it.
  void BeginLongJob(LongJob job);
  void EndLongJob();
  void EndLongJobQuietly() noexcept;
  void OnSessionEnded();
  // The listed captures a batch started now takes: all of them, or those not
  // transcoded yet when the box asks for that.
  CapturesToTranscode CapturesForBatch() const;
  // The Transcode button's tooltip, as the list, the box and the transcode
  // folder stand now.
  void ShowWhetherEverythingTranscoded();
  // Transcodes the captures on the job's thread; both batches end the same way.
  void StartBatch(bool report, const CapturesToTranscode& captures);
  void StartBatch(bool report, BatchContinuation batch, bool fixedChoices, std::size_t skipped = 0);
  // A batch that an earlier run of the program left unfinished: tidied, and
  // continued when the user wants it.
  void OfferToContinueInterruptedBatch();
  void OnBatchEnded(const TranscodeBatchReport& report, std::exception_ptr error);
  // What "When done" asks for once a batch has run to its end, after a
  // countdown the user may cancel; true when it ran, the closing text then
  // going to a file in the transcode folder instead of the box.
  bool RanWhenDoneAction(const TranscodeBatchReport& report, const std::function<void()>& keepClosingText);

  void SaveSettings(unsigned groups) const;

  std::wstring applicationTitle_;
  std::unique_ptr<FileManager> fileManager_;
  PowerControl& power_;
  HWND hwnd_ = nullptr;
  UniqueFont font_;
  UniqueFont linkFont_;
  Typeface typeface_;
  // Before the panels: their controls leave it as they go.
  ControlRegistry controls_;

  CapturePanel capture_;
  TranscodePanel transcode_;
  PresentationPanel presentation_;
  StatusPanel status_;
  // Every value of the settings file, with the panel control that shows it.
  SettingsBinding settings_;
  WindowTimer scanTimer_;

  // Set once at creation.
  FolderLayout paths_;
  std::optional<CaptureFolderWatch> captureFolderWatch_;
  bool windows64_ = true;
  std::wstring ffmpegName_;
  // What the NVENC test encodes found; nothing works until they have ended.
  NvencSupport nvenc_;
  bool nvencTested_ = false;
  bool shownOnce_ = false;

  // The long job.
  LongJob longJob_ = LongJob::kNone;
  bool closeAfterJob_ = false;  // a close asked for while a job runs
  const UINT taskbarButtonCreated_ = TaskbarProgress::ButtonCreatedMessage();
  // Before the jobs that post to it: what they queued goes after them, unrun.
  WindowTaskQueue tasks_;
  BatchController batch_;
  // Last: the threads end before anything they use goes.
  NvencTestEncodes nvencResults_;
  UniqueHandle nvencCancel_;
  std::unique_ptr<BackgroundJob> nvencTest_;
  std::unique_ptr<BackgroundJob> job_;
};

}  // namespace tavi::ui

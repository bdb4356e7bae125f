#include "ui/main_window.h"

#include "base/app_error.h"
#include "transcode/windows_transcode_platform.h"
#include "ui/error_text.h"
#include "ui/window_messages.h"

namespace tavi::ui {

namespace {

enum TimerId : UINT_PTR { kScanTimerId = 1, kIntroTimerId = 2 };
constexpr UINT kScanIntervalMs = 1000;

}  // namespace

MainWindow::MainWindow(std::wstring applicationTitle, PowerControl& power)
    : applicationTitle_(std::move(applicationTitle)),
      power_(power),
      batch_(tasks_, [] { return std::make_unique<WindowsTranscodePlatform>(); }) {
  batch_.set_on_ended([this](const TranscodeBatchReport& report, std::exception_ptr error) {
    RunHandler([&] { OnBatchEnded(report, error); });
  });
  batch_.set_on_paused([this](bool paused) { transcode_.ShowPauseButton(true, paused); });
  capture_.BindSettings(settings_);
  transcode_.BindSettings(settings_);
  presentation_.BindSettings(settings_);
}

// The window goes without its handlers: they would see a half-destroyed
// object. A batch still running stops after its running file (the batch's
// controller waits for it).
MainWindow::~MainWindow() {
  if (hwnd_) DetachWindow();
  EndNvencTests();
  job_.reset();
  if (hwnd_) DestroyWindow(hwnd_);
}

void MainWindow::Create() {
  RegisterWindowClass();
  hwnd_ = CreateWindowExW(0, kMainWindowClass, kWindowCaption, kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          kDesignClientWidth, kDesignClientHeight, nullptr, nullptr, GetModuleHandleW(nullptr),
                          CreationParameter());
  if (!hwnd_) throw AppError(L"The main window could not be created.");
  tasks_.Attach(hwnd_);
  MakeFonts(static_cast<int>(GetDpiForWindow(hwnd_)));
  CreateControls();
  LayOut(nullptr);
  RunHandler([this] { OnCreate(); });
}

void MainWindow::MakeVisible() {
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
}

void MainWindow::CreateControls() {
  const ControlSite site{hwnd_, typeface_, &controls_};
  presentation_.CreatePictures(site, kIntroTimerId);
  capture_.Create(site);
  status_.Create(site);
  transcode_.Create(site);
  presentation_.CreateMusicControls(site);
  ArrangeTabOrder();
  scanTimer_.Attach(hwnd_, kScanTimerId, kScanIntervalMs, true);

  capture_.set_on_start([this] { OnStartClicked(); });
  transcode_.set_on_transcode([this] { OnTranscodeClicked(); });
  transcode_.set_on_stop([this] { OnStopClicked(); });
  transcode_.set_on_pause([this] { OnPauseClicked(); });
  transcode_.set_on_skip_toggled([this] { ShowWhetherEverythingTranscoded(); });
  presentation_.set_on_mute_toggled([this] { OnMuteToggled(); });
}

// The panels make their controls one panel after the other; the tab key goes
// through them in the order of the window's design.
void MainWindow::ArrangeTabOrder() {
  const HWND order[] = {capture_.start_button().hwnd(),    transcode_.pause_button().hwnd(), transcode_.button().hwnd(),
                        transcode_.skip_transcoded().hwnd(), transcode_.when_done_choice().hwnd(),
                        capture_.resolution().hwnd(),      capture_.codec().hwnd(),
                        transcode_.resolution().hwnd(),    transcode_.codec().hwnd(),
                        capture_.tape_settings().hwnd(),   capture_.stereo_preset().hwnd(),
                        transcode_.effects().hwnd(),       capture_.effects().hwnd(),
                        transcode_.captured_video_list().hwnd(), presentation_.mute_box().hwnd(),
                        presentation_.player_place().hwnd()};
  HWND previous = HWND_BOTTOM;
  for (auto it = std::rbegin(order); it != std::rend(order); ++it) {
    SetWindowPos(*it, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = HWND_TOP;
  }
}

void MainWindow::RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    ShowErrorBox(CurrentErrorMessage());
  }
}

void MainWindow::OnMessageFailed() noexcept {
  try {
    ShowErrorBox(CurrentErrorMessage());
  } catch (...) {
    // Nothing is left to report it with.
  }
}

void MainWindow::ShowErrorBox(const std::wstring& message) {
  const HWND owner = hwnd_ && IsWindowVisible(hwnd_) ? hwnd_ : nullptr;
  MessageBoxW(owner, ErrorBoxText(message).c_str(), applicationTitle_.c_str(), MB_OK | MB_ICONERROR);
}

// Every click of the user's reaches its control's callback from here, so it
// runs inside the handler boundary. The mute box sends no notification when
// the program sets it, so its callback runs only on the user's toggle.
void MainWindow::ReflectCommand(HWND source, WORD code) {
  if (Control* control = controls_.Find(source)) RunHandler([&] { control->OnCommand(source, code); });
  // A running batch takes the choices as each job starts.
  if (batch_.running()) batch_.SetChoices(transcode_.Choices());
}

LRESULT MainWindow::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == taskbarButtonCreated_ && message != 0) {
    // Without a taskbar interface the batch shows its progress in the caption alone.
    batch_.taskbar().Connect(hwnd);
    return 0;
  }
  switch (message) {
    case WM_NCCREATE:
      hwnd_ = hwnd;
      break;
    case WM_COMMAND:
      ReflectCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_SHOWWINDOW:
      if (wParam && lParam == 0) RunHandler([this] { OnShow(); });
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_SETCURSOR:
      if (status_.IsLink(reinterpret_cast<HWND>(wParam))) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_DPICHANGED:
      ApplyDpi(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_TIMER:
      if (wParam == scanTimer_.id()) {
        if (scanTimer_.enabled()) RunHandler([this] { ScanCaptureFolder(); });
      } else {
        RunHandler([&] { presentation_.OnTimer(wParam); });
      }
      return 0;
    case WM_CLOSE:
      if (!OnClose()) return 0;
      break;
    case MM_MCINOTIFY:
      // The player is the only device that reports here. Its lParam is no
      // help: Wine's MPEG device names device 0 in the report of a play.
      RunHandler([&] { presentation_.OnPlayerReport(wParam); });
      return 0;
    case kSessionEnded:
      RunHandler([this] { OnSessionEnded(); });
      return 0;
    case kRunQueuedTasks:
      RunHandler([this] { tasks_.RunQueued(); });
      return 0;
    case kStartNvencTests:
      RunHandler([this] { StartNvencTests(); });
      return 0;
    case kNvencTested:
      RunHandler([this] { OnNvencTested(); });
      return 0;
    case WM_DESTROY:
      EndNvencTests();
      presentation_.Release();
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace tavi::ui

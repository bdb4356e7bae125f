#include "ui/main_window.h"

#include <algorithm>

#include "base/app_error.h"
#include "settings/encoder_priority.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "transcode/windows_transcode_platform.h"
#include "ui/dialog_keys.h"
#include "ui/error_text.h"
#include "ui/window_messages.h"

namespace tavi::ui {

namespace {

enum TimerId : UINT_PTR { kScanTimerId = 1, kIntroTimerId = 2 };
constexpr UINT kScanIntervalMs = 1000;

// The priority is read as each batch starts, so an edit of the settings file
// applies from the next batch on.
std::unique_ptr<TranscodePlatform> MakeTranscodePlatform(const std::wstring& settingsFile) {
  const std::wstring priority = IniFile(settingsFile).ReadString(keys::kTranscode, keys::kPriority, L"");
  return std::make_unique<WindowsTranscodePlatform>(EncoderPriorityFrom(priority));
}

}  // namespace

MainWindow::MainWindow(std::wstring applicationTitle, PowerControl& power, std::unique_ptr<FileManager> fileManager)
    : applicationTitle_(std::move(applicationTitle)),
      fileManager_(std::move(fileManager)),
      power_(power),
      batch_(tasks_, [this] { return MakeTranscodePlatform(paths_.SettingsFile); }) {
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
  // Underlines and focus frames as the system's keyboard cues have them, as a dialog starts.
  SendMessageW(hwnd_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, 0), 0);
  scanTimer_.Attach(hwnd_, kScanTimerId, kScanIntervalMs, true);

  capture_.set_on_start([this] { OnStartClicked(); });
  transcode_.set_on_transcode([this] { OnTranscodeClicked(); });
  transcode_.set_on_stop([this] { OnStopClicked(); });
  transcode_.set_on_pause([this] { OnPauseClicked(); });
  transcode_.set_on_skip_toggled([this] { ShowWhetherEverythingTranscoded(); });
  presentation_.set_on_mute_toggled([this] { OnMuteToggled(); });
}

// Each panel hands over its own tab stops; the last of the design's order
// goes to the bottom of the window's children, the others on top in order.
void MainWindow::ArrangeTabOrder() {
  TabStops stops;
  capture_.AddTabStops(stops);
  transcode_.AddTabStops(stops);
  presentation_.AddTabStops(stops);
  std::sort(stops.begin(), stops.end(), [](const TabStop& a, const TabStop& b) { return a.place < b.place; });
  HWND previous = HWND_BOTTOM;
  for (auto it = stops.rbegin(); it != stops.rend(); ++it) {
    SetWindowPos(it->control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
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

void MainWindow::ShowWarningBox(const std::wstring& message) {
  const HWND owner = hwnd_ && IsWindowVisible(hwnd_) ? hwnd_ : nullptr;
  MessageBoxW(owner, message.c_str(), applicationTitle_.c_str(), MB_OK | MB_ICONWARNING);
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
      // The dialog manager's Enter and Escape come from no control.
      if (lParam == 0) {
        if (LOWORD(wParam) == IDOK) RunHandler([this] { PressFocusedButton(hwnd_); });
        return 0;
      }
      ReflectCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_NEXTDLGCTL:
      MoveDialogFocus(hwnd, wParam, lParam);
      return 0;
    // No default button: Enter presses the focused push button alone.
    case DM_GETDEFID:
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
        if (scanTimer_.enabled()) RunHandler([this] { RescanIfFolderChanged(); });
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

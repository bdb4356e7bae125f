#include "ui/main_window.h"

#include "base/app_error.h"
#include "ui/dpi.h"
#include "ui/error_text.h"
#include "ui/window_messages.h"

namespace tavi::ui {

namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kClientWidth = 620;
constexpr int kClientHeight = 406;

enum TimerId : UINT_PTR { kScanTimerId = 1, kIntroTimerId = 2 };
constexpr UINT kScanIntervalMs = 1000;

}  // namespace

MainWindow::MainWindow(std::wstring applicationTitle) : applicationTitle_(std::move(applicationTitle)) {
  capture_.BindSettings(settings_);
  transcode_.BindSettings(settings_);
  presentation_.BindSettings(settings_);
}

// The window goes without its handlers: they would see a half-destroyed
// object. A batch still running stops after its running file.
MainWindow::~MainWindow() {
  stopRequested_ = true;
  if (hwnd_) DetachWindow();
  EndNvencTests();
  job_.reset();
  if (hwnd_) DestroyWindow(hwnd_);
}

void MainWindow::Create() {
  RegisterWindowClass();
  hwnd_ = CreateWindowExW(0, kMainWindowClass, kWindowCaption, kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          kClientWidth, kClientHeight, nullptr, nullptr, GetModuleHandleW(nullptr),
                          CreationParameter());
  if (!hwnd_) throw AppError(L"The main window could not be created.");
  const int dpi = static_cast<int>(GetDpiForWindow(hwnd_));
  MakeFonts(dpi);
  ApplyDpi(dpi, nullptr);
  CreateControls();
  RunHandler([this] { OnCreate(); });
}

void MainWindow::MakeVisible() {
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
}

void MainWindow::MakeFonts(int dpi) {
  LOGFONTW lf{};
  lf.lfHeight = -ScaleToDpi(11, dpi);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  wcscpy_s(lf.lfFaceName, L"Tahoma");
  font_.reset(CreateFontIndirectW(&lf));
  lf.lfUnderline = TRUE;
  linkFont_.reset(CreateFontIndirectW(&lf));
  typeface_ = {dpi, font_.get(), linkFont_.get()};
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
  presentation_.set_on_mute_toggled([this] { OnMuteToggled(); });
}

// The panels make their controls one panel after the other; the tab key goes
// through them in the order of the window's design.
void MainWindow::ArrangeTabOrder() {
  const HWND order[] = {capture_.start_button().hwnd(),    transcode_.button().hwnd(),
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

void MainWindow::ApplyDpi(int dpi, const RECT* suggested) {
  if (dpi != typeface_.dpi) MakeFonts(dpi);
  const int clientWidth = ScaleToDpi(kClientWidth, dpi);
  const int clientHeight = ScaleToDpi(kClientHeight, dpi);
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, 0, static_cast<UINT>(dpi));
  int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (suggested ? 0 : SWP_NOMOVE);
  const int left = suggested ? suggested->left : 0;
  const int top = suggested ? suggested->top : 0;
  SetWindowPos(hwnd_, nullptr, left, top, width, height, flags);
  // The frame's real size can differ from the computed one (the caption bar
  // need not follow the dpi): correct by what the client area came out as.
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (client.right != clientWidth || client.bottom != clientHeight) {
    width += clientWidth - client.right;
    height += clientHeight - client.bottom;
    SetWindowPos(hwnd_, nullptr, left, top, width, height, flags);
  }
  controls_.ForEach([this](Control& control) { control.ApplyTypeface(typeface_); });
  InvalidateRect(hwnd_, nullptr, TRUE);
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
}

LRESULT MainWindow::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == taskbarButtonCreated_ && message != 0) {
    // Without a taskbar interface the batch shows its progress in the caption alone.
    taskbar_.Connect(hwnd);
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
    case kBatchJobStarted:
    case kBatchJobProgress:
    case kBatchJobEnded:
      OnBatchProgress(message, wParam, lParam);
      return 0;
    case kBatchEnded:
      RunHandler([this] { OnBatchEnded(); });
      return 0;
    case kNvencTested:
      RunHandler([this] { OnNvencTested(); });
      return 0;
    case kAskTranscodeChoices:
      *reinterpret_cast<TranscodeChoices*>(lParam) = transcode_.Choices();
      return 1;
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

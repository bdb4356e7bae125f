#include "ui/main_window.h"

#include <mmsystem.h>
#include <shellapi.h>

#include "base/app_error.h"
#include "base/utf8_text.h"
#include "presentation/intro_animation.h"
#include "ui/app_icon.h"
#include "ui/dpi.h"
#include "ui/error_text.h"
#include "ui/window_rules.h"

namespace tavi::ui {

namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kClientWidth = 620;
constexpr int kClientHeight = 406;

enum CommandId : int {
  kButton1Id = 101,
  kButton2Id,
  kLabel6Id,
  kMuteId,
  kCheckBox1Id,
  kCheckBox2Id,
  kCheckBox3Id,
  kCheckBox4Id,
  kCheckBox5Id,
  kCheckBox6Id,
};

enum TimerId : UINT_PTR { kTimer1Id = 1, kTimerIntroId = 2 };

const std::vector<std::wstring> kCodecItems{L"H.264 (CPU)", L"H.265 (CPU)", L"H.264 (NVENC)", L"H.265 (NVENC)"};

}  // namespace

MainWindow::MainWindow(std::wstring applicationTitle)
    : applicationTitle_(std::move(applicationTitle)),
      settings_({.captureResolution = RadioGroup1,
                 .transcodeResolution = RadioGroup3,
                 .captureCodec = RadioGroup2,
                 .transcodeCodec = RadioGroup4,
                 .capturePresets = CapturePresets,
                 .transcodePresets = TranscodePresets,
                 .captureFade = CheckBox5,
                 .capturePad = CheckBox6,
                 .transcodeFade = CheckBox3,
                 .transcodePad = CheckBox4,
                 .musicMuted = AdvCheckBox1}) {}

MainWindow::~MainWindow() {
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void MainWindow::Create() {
  WNDCLASSEXW wc{sizeof(wc)};
  wc.lpfnWndProc = &MainWindow::WndProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // At the dpi the window opens with on the main monitor.
  ClassIcons icons = LoadClassIcons(wc.hInstance, GetDpiForSystem());
  wc.hIcon = icons.largeIcon.get();
  wc.hIconSm = icons.smallIcon.get();
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kMainWindowClass;
  if (RegisterClassExW(&wc)) {
    // The class shows them for the rest of the process.
    icons.largeIcon.release();
    icons.smallIcon.release();
  }

  hwnd_ = CreateWindowExW(0, kMainWindowClass, kWindowCaption, kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          kClientWidth, kClientHeight, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!hwnd_) throw AppError(L"The main window could not be created.");
  const int dpi = static_cast<int>(GetDpiForWindow(hwnd_));
  MakeFonts(dpi);
  ApplyDpi(dpi, nullptr);
  CreateControls();
  RunHandler([this] { FormCreate(); });
}

void MainWindow::ShowForm() {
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
  const HWND w = hwnd_;
  const Typeface& t = typeface_;
  using Side = CheckBox::CaptionSide;

  ImageDravonil.Create(w, {8, -9, 194, 207}, false, t);
  Label1.Create(w, {8, 8, 122, 13}, L"Control keys in UnrealTSL", t);
  Label2.Create(w, {8, 30, 182, 13}, L"CTRL+F8 for start/stop video capture", t);
  Label3.Create(w, {8, 49, 128, 13}, L"ALT+F8 for save snapshot", t);
  Label4.Create(w, {32, 176, 141, 13}, L"NVIDIA NVENC NOT detected", t);
  Label4.set_visible(false);
  Label5.Create(w, {318, 350, 0, 0}, L"Code by Orvel", t);
  Label6.Create(w, {321, 385, 0, 0}, kWebLink, t, kLabel6Id, /*link=*/true);
  Image2.Create(w, {515, 325, 97, 73}, true, t);
  Label7.Create(w, {40, 177, 117, 13}, L"NVIDIA NVENC detected", t);
  Label7.set_visible(false);
  ImageIntro.Create(w, {8, 204, 194, 194}, true, t);
  Label8.Create(w, {226, 369, 0, 0}, L"Lumivane by Tenq", t);
  Label9.Create(w, {416, 369, 0, 0}, L"Music by Parsol", t);
  Button1.Create(w, {28, 79, 145, 25}, L"START UnrealTSL", kButton1Id, t);
  Button2.Create(w, {28, 143, 145, 25}, L"Transcode captured video", kButton2Id, t);
  RadioGroup1.Create(w, {208, 8, 129, 223}, L"Resolution for capture",
                     {L"720*576", L"900*720     (+)", L"1350*1080 (+)", L"1440*1152", L"1800*1440 (stream)",
                      L"2160*1728", L"2700*2160 (+)", L"2880*2304", L"3600*2880 (!)", L"4320*3456", L"4800*3840",
                      L"5400*4320 (+)", L"rawvideo"},
                     1, 0, t);
  RadioGroup2.Create(w, {208, 237, 129, 82}, L"Codec for capture", kCodecItems, 1, 1, t);
  RadioGroup3.Create(w, {343, 8, 129, 223}, L"Resolution for transcode",
                     {L"1280*720 (HD)", L"1920*1080 (Full HD)", L"3840*2160 (4K)", L"7680*4320 (8K) (!)", L"", L"",
                      L"", L"", L"", L"", L"", L""},
                     1, 3, t);
  RadioGroup4.Create(w, {343, 237, 129, 82}, L"Codec for transcode", kCodecItems, 1, 3, t);
  GroupBox1.Create(w, {478, 8, 131, 65}, L"Tape settings", t);
  CheckBox1.Create(GroupBox1.hwnd(), {11, 17, 97, 17}, L"Use tape traps", Side::kLeft, kCheckBox1Id, t);
  CheckBox1.set_checked(true);
  CheckBox2.Create(GroupBox1.hwnd(), {11, 37, 97, 17}, L"Autostart tape", Side::kLeft, kCheckBox2Id, t);
  RadioGroup5.Create(w, {478, 81, 131, 61}, L"Stereo Preset", {L"ABC", L"ACB", L"BAC", L"mono"}, 2, 3, t);
  GroupBox2.Create(w, {478, 237, 131, 63}, L"Transcode Effect", t);
  CheckBox3.Create(GroupBox2.hwnd(), {11, 18, 97, 17}, L"Add fade-out", Side::kLeft, kCheckBox3Id, t);
  CheckBox4.Create(GroupBox2.hwnd(), {11, 37, 97, 17}, L"16:9", Side::kLeft, kCheckBox4Id, t);
  GroupBox3.Create(w, {478, 149, 131, 63}, L"Capture Effect", t);
  CheckBox5.Create(GroupBox3.hwnd(), {11, 18, 97, 17}, L"Add fade-out", Side::kLeft, kCheckBox5Id, t);
  CheckBox6.Create(GroupBox3.hwnd(), {11, 37, 97, 17}, L"16:9", Side::kLeft, kCheckBox6Id, t);
  GroupBox3.set_enabled(false);  // the capture effects come from the settings file only
  FileListBox1.Create(w, {8, 204, 145, 97}, t);
  AdvCheckBox1.Create(w, {331, 324, 74, 17}, L"Music mute", Side::kRight, kMuteId, t);
  MediaPlayer1.Create(w, {8, 256, 253, 30}, t);
  Timer1.Attach(w, kTimer1Id, 1000, true);
  TimerIntro.Attach(w, kTimerIntroId, 30, false);

  RadioGroup1.set_on_click([this] { RadioGroup1Click(); });
  RadioGroup3.set_on_click([this] { RadioGroup3Click(); });
}

template <typename F>
void MainWindow::ForEachControl(F f) {
  Control* controls[] = {&ImageDravonil, &Label1,     &Label2,      &Label3,       &Label4,      &Label5,
                         &Label6,        &Image2,     &Label7,      &ImageIntro,   &Label8,      &Label9,
                         &Button1,       &Button2,    &RadioGroup1, &RadioGroup2,  &RadioGroup3, &RadioGroup4,
                         &GroupBox1,     &CheckBox1,  &CheckBox2,   &RadioGroup5,  &GroupBox2,   &CheckBox3,
                         &CheckBox4,     &GroupBox3,  &CheckBox5,   &CheckBox6,    &FileListBox1, &AdvCheckBox1,
                         &MediaPlayer1};
  for (Control* control : controls) f(*control);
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
  ForEachControl([this](Control& control) { control.ApplyTypeface(typeface_); });
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void MainWindow::RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const AppError& error) {
    ShowErrorBox(error.message());
  } catch (const std::exception& error) {
    ShowErrorBox(DecodeUtf8(error.what()));
  }
}

void MainWindow::ShowErrorBox(const std::wstring& message) {
  const HWND owner = hwnd_ && IsWindowVisible(hwnd_) ? hwnd_ : nullptr;
  MessageBoxW(owner, ErrorBoxText(message).c_str(), applicationTitle_.c_str(), MB_OK | MB_ICONERROR);
}

// --- Window rules ----------------------------------------------------------

void MainWindow::RadioGroup1Click() {
  const int resolution = RadioGroup1.item_index();
  RadioGroup2.set_item_index(CaptureCodecAfterResolution(resolution, RadioGroup2.item_index()));
  const bool enable = CaptureEncodingChoicesEnabled(resolution);
  RadioGroup2.set_group_enabled(enable);
  CheckBox5.set_enabled(enable);
  CheckBox6.set_enabled(enable);
}

void MainWindow::RadioGroup3Click() {
  RadioGroup4.set_item_index(TranscodeCodecAfterResolution(RadioGroup3.item_index(), RadioGroup4.item_index()));
}

void MainWindow::Label6Click() {
  ShellExecuteW(nullptr, L"open", Label6.text().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void MainWindow::HideEmptyTranscodeItems() {
  for (int item = kFirstEmptyTranscodeItem; item < kTranscodeItemCount; ++item)
    RadioGroup3.set_item_visible(item, false);
}

void MainWindow::ShowNvencStatus(bool h264Available) {
  (h264Available ? Label7 : Label4).set_visible(true);
}

void MainWindow::DisableMissingNvenc(bool h264, bool hevc) {
  for (RadioGroup* group : {&RadioGroup2, &RadioGroup4}) {
    if (!h264) group->set_item_enabled(kH264Nvenc, false);
    if (!hevc) group->set_item_enabled(kH265Nvenc, false);
  }
}

void MainWindow::FallBackToCpuCodecs(bool h264, bool hevc) {
  if (h264 || hevc) return;
  for (RadioGroup* group : {&RadioGroup2, &RadioGroup4}) group->set_item_index(CodecWithoutNvenc(group->item_index()));
}

// --- Messages --------------------------------------------------------------

void MainWindow::OnCommand(int id, int code) {
  switch (id) {
    case kLabel6Id:
      if (code == STN_CLICKED) RunHandler([this] { Label6Click(); });
      break;
    case kButton1Id:
      if (code == BN_CLICKED) RunHandler([this] { Button1Click(); });
      break;
    case kButton2Id:
      if (code == BN_CLICKED) RunHandler([this] { Button2Click(); });
      break;
    case kMuteId:
      // Only a user's toggle reaches here: setting the box from code sends no BN_CLICKED.
      if (code == BN_CLICKED) RunHandler([this] { AdvCheckBox1Change(); });
      break;
    default:
      break;
  }
}

LRESULT CALLBACK MainWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    static_cast<MainWindow*>(create->lpCreateParams)->hwnd_ = hwnd;
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_SHOWWINDOW:
      if (wParam && lParam == 0) RunHandler([this] { Show(); });
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == Label6.hwnd()) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_DPICHANGED:
      ApplyDpi(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_TIMER:
      if (wParam == Timer1.id() && Timer1.enabled()) RunHandler([this] { Timer1Timer(); });
      if (wParam == TimerIntro.id() && TimerIntro.enabled()) RunHandler([this] { TimerIntroTimer(); });
      return 0;
    case WM_CLOSE:
      // A batch runs inside a handler further up this thread's stack: the
      // window must outlive it. The batch ends after the running encode and
      // closes the window then.
      if (longJobRunning_) {
        closeRequested_ = true;
        return 0;
      }
      break;
    case MM_MCINOTIFY:
      // The player is the only device that reports here. Its lParam is no
      // help: Wine's MPEG device names device 0 in the report of a play.
      RunHandler([this, wParam] { MediaPlayer1Notify(wParam); });
      return 0;
    case WM_DESTROY:
      intro_.Release();  // before the controls, and the display bitmap, go
      music_.Close();
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace tavi::ui

#include "ui/main_window.h"

#include <mmsystem.h>
#include <shellapi.h>

#include "base/app_error.h"
#include "presentation/intro_animation.h"
#include "settings/codec_choices.h"
#include "settings/settings_texts.h"
#include "ui/dpi.h"
#include "ui/error_text.h"
#include "ui/window_rules.h"

namespace tavi::ui {

namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kClientWidth = 620;
constexpr int kClientHeight = 406;

enum TimerId : UINT_PTR { kTimer1Id = 1, kTimerIntroId = 2 };

// The captions of a choice table, padded with empty items up to `itemCount`.
template <typename Table>
std::vector<std::wstring> CaptionsOf(const Table& table, std::size_t itemCount = 0) {
  std::vector<std::wstring> captions;
  for (const auto& choice : table) captions.emplace_back(choice.Caption);
  if (captions.size() < itemCount) captions.resize(itemCount);
  return captions;
}

std::vector<std::wstring> StereoCaptions() { return {StereoLayouts.begin(), StereoLayouts.end()}; }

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

// The window goes without its handlers: they would see a half-destroyed object.
MainWindow::~MainWindow() {
  if (hwnd_) {
    DetachWindow();
    DestroyWindow(hwnd_);
  }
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
  RunHandler([this] { FormCreate(); });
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
  const HWND w = hwnd_;
  const Typeface& t = typeface_;

  ImageDravonil.Create(w, {.rect = {8, -9, 194, 207}, .visible = false}, t);
  Label1.Create(w, {.rect = {8, 8, 122, 13}, .caption = L"Control keys in UnrealTSL"}, t);
  Label2.Create(w, {.rect = {8, 30, 182, 13}, .caption = L"CTRL+F8 for start/stop video capture"}, t);
  Label3.Create(w, {.rect = {8, 49, 128, 13}, .caption = L"ALT+F8 for save snapshot"}, t);
  Label4.Create(w, {.rect = {32, 176, 141, 13}, .caption = L"NVIDIA NVENC NOT detected", .visible = false}, t);
  Label5.Create(w, {.rect = {318, 350, 0, 0}, .caption = L"Code by Orvel"}, t);
  Label6.Create(w, {.rect = {321, 385, 0, 0}, .caption = kWebLink, .link = true}, t);
  Image2.Create(w, {.rect = {515, 325, 97, 73}}, t);
  Label7.Create(w, {.rect = {40, 177, 117, 13}, .caption = L"NVIDIA NVENC detected", .visible = false}, t);
  ImageIntro.Create(w, {.rect = {8, 204, 194, 194}}, t);
  Label8.Create(w, {.rect = {226, 369, 0, 0}, .caption = L"Lumivane by Tenq"}, t);
  Label9.Create(w, {.rect = {416, 369, 0, 0}, .caption = L"Music by Parsol"}, t);
  Button1.Create(w, {.rect = {28, 79, 145, 25}, .caption = L"START UnrealTSL"}, t);
  Button2.Create(w, {.rect = {28, 143, 145, 25}, .caption = L"Transcode captured video"}, t);
  RadioGroup1.Create(w,
                     {.rect = {208, 8, 129, 223},
                      .caption = L"Resolution for capture",
                      .items = CaptionsOf(CaptureResolutionTable),
                      .itemIndex = 0},
                     t);
  RadioGroup2.Create(w,
                     {.rect = {208, 237, 129, 82},
                      .caption = L"Codec for capture",
                      .items = CaptionsOf(CodecChoices),
                      .itemIndex = 1},
                     t);
  RadioGroup3.Create(w,
                     {.rect = {343, 8, 129, 223},
                      .caption = L"Resolution for transcode",
                      .items = CaptionsOf(TranscodeResolutionTable, kTranscodeItemCount),
                      .itemIndex = 3},
                     t);
  RadioGroup4.Create(w,
                     {.rect = {343, 237, 129, 82},
                      .caption = L"Codec for transcode",
                      .items = CaptionsOf(CodecChoices),
                      .itemIndex = 3},
                     t);
  GroupBox1.Create(w, {.rect = {478, 8, 131, 65}, .caption = L"Tape settings"}, t);
  CheckBox1.Create(GroupBox1.hwnd(), {.rect = {11, 17, 97, 17}, .caption = L"Use tape traps", .checked = true}, t);
  CheckBox2.Create(GroupBox1.hwnd(), {.rect = {11, 37, 97, 17}, .caption = L"Autostart tape"}, t);
  RadioGroup5.Create(w,
                     {.rect = {478, 81, 131, 61},
                      .caption = L"Stereo Preset",
                      .items = StereoCaptions(),
                      .columns = 2,
                      .itemIndex = kMonoStereoItem},
                     t);
  GroupBox2.Create(w, {.rect = {478, 237, 131, 63}, .caption = L"Transcode Effect"}, t);
  CheckBox3.Create(GroupBox2.hwnd(), {.rect = {11, 18, 97, 17}, .caption = L"Add fade-out"}, t);
  CheckBox4.Create(GroupBox2.hwnd(), {.rect = {11, 37, 97, 17}, .caption = L"16:9"}, t);
  // The capture effects come from the settings file only.
  GroupBox3.Create(w, {.rect = {478, 149, 131, 63}, .caption = L"Capture Effect", .enabled = false}, t);
  CheckBox5.Create(GroupBox3.hwnd(), {.rect = {11, 18, 97, 17}, .caption = L"Add fade-out"}, t);
  CheckBox6.Create(GroupBox3.hwnd(), {.rect = {11, 37, 97, 17}, .caption = L"16:9"}, t);
  FileListBox1.Create(w, {.rect = {8, 204, 145, 97}}, t);
  AdvCheckBox1.Create(
      w, {.rect = {331, 324, 74, 17}, .caption = L"Music mute", .side = CheckBox::CaptionSide::kRight}, t);
  MediaPlayer1.Create(w, {.rect = {8, 256, 253, 30}}, t);
  Timer1.Attach(w, kTimer1Id, 1000, true);
  TimerIntro.Attach(w, kTimerIntroId, 30, false);

  Button1.set_on_click([this] { Button1Click(); });
  Button2.set_on_click([this] { Button2Click(); });
  RadioGroup1.set_on_click([this] { RadioGroup1Click(); });
  RadioGroup3.set_on_click([this] { RadioGroup3Click(); });
  Label6.set_on_click([this] { Label6Click(); });
  AdvCheckBox1.set_on_click([this] { AdvCheckBox1Change(); });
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

Control* MainWindow::ControlOf(HWND window) {
  Control* found = nullptr;
  ForEachControl([&](Control& control) {
    if (!found && control.SendsCommandsFrom(window)) found = &control;
  });
  return found;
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

// Every click of the user's reaches its control's callback from here, so it
// runs inside the handler boundary. The mute box sends no notification when
// the program sets it, so its callback runs only on the user's toggle.
void MainWindow::ReflectCommand(HWND source, WORD code) {
  if (Control* control = ControlOf(source)) RunHandler([&] { control->OnCommand(source, code); });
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
        if (batchStop_ && !batchStop_->pressed()) batchStop_->Press();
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
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace tavi::ui

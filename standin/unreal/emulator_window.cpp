/*
 * Runs the emulator's user interface on one thread, with a capture session beside it that feeds
 * the encoder from its own thread. Window messages drive it: a timer redraws the picture, keys or
 * a posted message start a capture, and the session posts kCaptureDoneMessage when the encoder has
 * ended. session_ is the state the rest turns on: it is set from a successful start until
 * CaptureDone, also while a stopped capture is still finishing. A watchdog timer terminates an
 * encoder that hangs, so that the done message still comes.
 */
#include "emulator_window.h"

#include <algorithm>

#include "capture_command.h"
#include "snapshot.h"

namespace unreal_standin {
namespace {

constexpr UINT kCaptureDoneMessage = WM_APP + 1;
constexpr UINT kAutoCaptureMessage = WM_APP + 2;
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT_PTR kWatchdogTimer = 2;
// Beyond the worker's own minute of waiting for the encoder: the encoder is
// terminated when it neither reads its input nor ends.
constexpr UINT kStopWatchdogMs = 75000;

constexpr int kScale = 2;
constexpr int kLineHeight = 22;
constexpr int kTextLines = 5;
constexpr int kMargin = 8;
// The text lines are static controls, so a UI driver can read them.
constexpr int kFirstLineId = 101;
constexpr int kStateLineId = kFirstLineId + 3;
constexpr int kMessageLineId = kFirstLineId + 4;

std::wstring FileName(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring EnvironmentValue(const wchar_t* name) {
  const DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
  // A variable that is set but empty needs room for its null and returns 1 here, so it yields an
  // empty text and not "<unset>".
  if (!needed) return L"<unset>";
  std::wstring value(needed, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), needed));
  return value;
}

std::wstring FromUtf8(const std::string& text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(std::size_t(std::max(length, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
  return wide;
}

}  // namespace

EmulatorWindow::EmulatorWindow(Config config, RunLog log) : config_(std::move(config)), log_(std::move(log)) {
  // The window can be painted before the first timer tick, so the picture needs content from the
  // start.
  RenderPicture(0, false, picture_);
}

EmulatorWindow::~EmulatorWindow() = default;

int EmulatorWindow::Run(HINSTANCE instance, int showCommand) {
  log_.Write(L"working directory: " + config_.workingDir);
  // The encoder inherits this process's environment, and FFmpeg takes its report settings from
  // FFREPORT.
  log_.Write(L"FFREPORT: " + EnvironmentValue(L"FFREPORT"));

  WNDCLASSEXW windowClass{sizeof(windowClass)};
  windowClass.lpfnWndProc = &EmulatorWindow::Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  // This is the client area, picture above text lines; AdjustWindowRect widens it by the caption
  // and borders.
  RECT frame{0, 0, kPictureWidth * kScale, kPictureHeight * kScale + kTextLines * kLineHeight + 2 * kMargin};
  AdjustWindowRect(&frame, style, FALSE);
  hwnd_ = CreateWindowExW(0, kWindowClass, kWindowTitle, style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                          frame.bottom - frame.top, nullptr, nullptr, instance, this);
  if (!hwnd_) {
    log_.Write(L"error: the window could not be created.");
    return kExitConfigError;
  }
  ShowWindow(hwnd_, showCommand);
  UpdateWindow(hwnd_);

  // Report writes to the message line, which exists only once the window has been created.
  for (const auto& problem : config_.problems) Report(problem, true);
  // Posting lets the capture begin inside the message loop. The missing-key report is left out
  // when options were bad, as it would replace their text on the single message line.
  if (config_.autoCaptureSeconds > 0)
    PostMessageW(hwnd_, kAutoCaptureMessage, 0, 0);
  else if (config_.problems.empty() && !config_.MissingCaptureKey().empty())
    Report(config_.MissingCaptureKey(), true);

  MSG msg;
  // GetMessageW returns 0 for WM_QUIT and -1 on failure; comparing with > 0 ends the loop for
  // both.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return exitCode_;
}

LRESULT CALLBACK EmulatorWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE arrives while CreateWindowExW is still running, so hwnd_ is set here for the
  // WM_CREATE code that uses it. Messages that come even earlier find no object and get the
  // default handling.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<EmulatorWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<EmulatorWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return self ? self->Handle(message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT EmulatorWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  // Bit 30 of lParam tells that the key was already down. Without this test, holding CTRL+F8 would
  // start and stop captures in turn.
  constexpr LPARAM kRepeat = LPARAM(1) << 30;
  switch (message) {
    case WM_CREATE:
      // The font comes before CreateLines, which hands it to the controls. The negative height
      // asks for 16 units of character height, without internal leading.
      font_.reset(CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma"));
      CreateLines();
      SetTimer(hwnd_, kFrameTimer, 1000 / kFramesPerSecond, nullptr);
      return 0;
    case WM_CTLCOLORSTATIC: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
      const bool red = (id == kStateLineId && session_) || (id == kMessageLineId && messageIsError_);
      SetTextColor(reinterpret_cast<HDC>(wParam), red ? RGB(200, 0, 0) : RGB(0, 0, 0));
      SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
      return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    case WM_TIMER:
      if (wParam == kFrameTimer) {
        Tick();
      } else if (wParam == kWatchdogTimer && session_) {
        // One shot is enough. The stop request ends a wait for the next frame and the kill breaks
        // a write that blocks on a full pipe. The session stays in place: its worker now runs to
        // its end and posts kCaptureDoneMessage, and CaptureDone cleans up as usual.
        KillTimer(hwnd_, kWatchdogTimer);
        session_->RequestStop();
        session_->Kill();
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_F8 && GetKeyState(VK_CONTROL) < 0 && !(lParam & kRepeat)) ToggleCapture();
      return 0;
    case WM_SYSKEYDOWN:
      // ALT+F8 arrives as a system key; other system keys (ALT+F4) keep their meaning.
      if (wParam != VK_F8) break;
      if (!(lParam & kRepeat)) Snapshot();
      return 0;
    case kAutoCaptureMessage:
      AutoCapture();
      return 0;
    case kCaptureDoneMessage:
      CaptureDone();
      return 0;
    case WM_ERASEBKGND:
      // Paint covers the whole client area, so erasing first would only add flicker.
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_DESTROY:
      KillTimer(hwnd_, kFrameTimer);
      // DestroyWindow leads here synchronously, so exitCode_ must hold its final value before that
      // call.
      PostQuitMessage(exitCode_);
      return 0;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

RECT EmulatorWindow::PictureRect() const { return RECT{0, 0, kPictureWidth * kScale, kPictureHeight * kScale}; }

void EmulatorWindow::CreateLines() {
  const wchar_t* texts[kTextLines] = {L"CTRL+F8 start/stop video capture", L"ALT+F8 save snapshot",
                                      L"Close this window to return", L"Not capturing", L""};
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd_, GWLP_HINSTANCE));
  for (int i = 0; i < kTextLines; ++i) {
    const HWND line = CreateWindowExW(0, L"STATIC", texts[i], WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX |
                                      SS_ENDELLIPSIS, kMargin, kPictureHeight * kScale + kMargin + i * kLineHeight,
                                      kPictureWidth * kScale - 2 * kMargin, kLineHeight, hwnd_,
                                      reinterpret_cast<HMENU>(INT_PTR(kFirstLineId + i)), instance, nullptr);
    // Should the font not have been created, the lines fall back to a stock font.
    SendMessageW(line, WM_SETFONT, reinterpret_cast<WPARAM>(font_ ? font_.get() : GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
  }
  stateLine_ = GetDlgItem(hwnd_, kStateLineId);
  messageLine_ = GetDlgItem(hwnd_, kMessageLineId);
}

void EmulatorWindow::Paint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(hwnd_, &paint);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = kPictureWidth;
  info.bmiHeader.biHeight = -kPictureHeight;  // rows top to bottom, as drawn
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  StretchDIBits(dc, 0, 0, kPictureWidth * kScale, kPictureHeight * kScale, 0, 0, kPictureWidth, kPictureHeight,
                picture_.data(), &info, DIB_RGB_COLORS, SRCCOPY);

  RECT textArea{};
  GetClientRect(hwnd_, &textArea);
  textArea.top = kPictureHeight * kScale;
  // WS_CLIPCHILDREN keeps this fill from painting over the text lines.
  FillRect(dc, &textArea, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EndPaint(hwnd_, &paint);
}

void EmulatorWindow::ShowState() {
  std::wstring state = L"Not capturing";
  if (session_) {
    state = (session_->stopRequested() ? L"Finishing capture: " : L"Capturing: ") + FileName(captureFile_) + L" (" +
            std::to_wstring(session_->frames()) + L" frames)";
  }
  wchar_t shown[512] = {};
  GetWindowTextW(stateLine_, shown, int(std::size(shown)));
  // Setting an unchanged text would repaint the control for nothing.
  if (state != shown) SetWindowTextW(stateLine_, state.c_str());
}

void EmulatorWindow::Tick() {
  // This picture is for display and snapshots. The capture worker renders its own frames from its
  // own counter, so a late timer tick does not affect the recording.
  RenderPicture(++displayFrame_, session_ != nullptr, picture_);
  const RECT pictureArea = PictureRect();
  // Only the picture is invalidated; the text area below keeps its pixels.
  InvalidateRect(hwnd_, &pictureArea, FALSE);
  if (displayFrame_ % 5 == 0) ShowState();
}

void EmulatorWindow::Report(const std::wstring& text, bool isError) {
  // The flag is set before the text, because the repaint that the new text causes reads it in
  // WM_CTLCOLORSTATIC to choose the colour.
  messageIsError_ = isError;
  log_.Write((isError ? L"error: " : L"") + text);
  SetWindowTextW(messageLine_, text.c_str());
}

void EmulatorWindow::EndRun(int code) {
  exitCode_ = code;
  DestroyWindow(hwnd_);
}

void EmulatorWindow::AutoCapture() {
  if (!config_.problems.empty()) return EndRun(kExitConfigError);  // already reported
  // The length is fixed by the number of frames and not by the clock, so the worker sends them as
  // fast as the encoder takes them.
  const long long frames = (long long)config_.autoCaptureSeconds * kFramesPerSecond;
  // A failed start has already ended the run. Otherwise the watchdog allows a minute plus ten
  // times the clip length, for example 160 seconds for a 10-second capture.
  if (!StartCapture(frames, false)) return;
  // However slow the encoder, the run ends: a stuck encoder is terminated.
  SetTimer(hwnd_, kWatchdogTimer, UINT(60 + 10 * config_.autoCaptureSeconds) * 1000, nullptr);
}

void EmulatorWindow::ToggleCapture() {
  if (!session_)
    StartCapture(0, true);
  else if (!session_->stopRequested())
    StopCapture();
}

bool EmulatorWindow::StartCapture(long long frameLimit, bool realTime) {
  const bool autoMode = config_.autoCaptureSeconds > 0;
  // A failure is always reported, but it ends the run only in automatic mode; otherwise the window
  // stays open for another try.
  auto fail = [&](const std::wstring& text, int code) {
    Report(text, true);
    if (autoMode) EndRun(code);
    return false;
  };
  // This check must stay first: the code below dereferences the three optionals without testing
  // them.
  if (const auto missing = config_.MissingCaptureKey(); !missing.empty()) return fail(missing, kExitConfigError);

  const std::wstring encoder = FullPath(*config_.encoder);
  if (GetFileAttributesW(encoder.c_str()) == INVALID_FILE_ATTRIBUTES)
    return fail(L"The encoder " + encoder + L" does not exist.", kExitEncoderNotStarted);
  std::wstring error;
  const std::wstring& tone = tone_.Path(error);
  if (tone.empty()) return fail(error, kExitEncoderNotStarted);
  const auto output = ChooseOutput(*config_.outputPattern, nextCaptureNumber_);
  if (!output) return fail(L"No free capture file name for " + *config_.outputPattern + L".", kExitEncoderNotStarted);

  const std::wstring commandLine = EncoderCommandLine(encoder, tone, *config_.outputOptions, output->path);
  log_.Write(L"encoder: " + commandLine);
  EncoderSession::Options options;
  options.frameLimit = frameLimit;
  options.realTime = realTime;
  options.notify = hwnd_;
  options.doneMessage = kCaptureDoneMessage;
  session_ = EncoderSession::Start(encoder, commandLine, config_.workingDir, options, error);
  if (!session_) return fail(error, kExitEncoderNotStarted);

  // The number advances only once the encoder runs, so a failed start leaves it for the next try.
  // Numbers used in this run are not taken again, even if their files are deleted.
  nextCaptureNumber_ = output->number + 1;
  captureFile_ = output->path;
  ShowState();
  Report(L"Capture started: " + captureFile_, false);
  return true;
}

void EmulatorWindow::StopCapture() {
  session_->RequestStop();
  // Needs a session, which both callers check. Setting a timer with the same id replaces the
  // running one, so closing the window during an automatic capture swaps its long limit for 75
  // seconds.
  SetTimer(hwnd_, kWatchdogTimer, kStopWatchdogMs, nullptr);
  ShowState();
}

void EmulatorWindow::CaptureDone() {
  if (!session_) return;
  KillTimer(hwnd_, kWatchdogTimer);
  // Finish joins the worker. That is short here, since posting this message is the worker's last
  // step.
  const CaptureResult result = session_->Finish();
  // The session goes before ShowState, which would otherwise still show a capture finishing.
  session_.reset();
  ShowState();

  log_.Write(L"frames sent: " + std::to_wstring(result.frames));
  log_.Write(L"encoder exit code: " + std::to_wstring(result.exitCode) +
             (result.killed ? L" (terminated after it did not end in time)" : L""));
  // A terminated encoder counts as failed whatever its exit code.
  const bool ok = result.exitCode == 0 && !result.killed;
  if (!ok) {
    std::wstring said = FromUtf8(result.encoderOutput);
    for (std::size_t start = 0; start < said.size();) {
      // At the last line find_first_of returns npos, which min turns into the text's size. For
      // "a\r\n\r\nb" the empty pieces between the separators are skipped and "a" and "b" are
      // logged.
      const std::size_t end = std::min(said.find_first_of(L"\r\n", start), said.size());
      if (end > start) log_.Write(L"encoder said: " + said.substr(start, end - start));
      start = end + 1;
    }
  }
  if (ok)
    Report(L"Capture saved: " + captureFile_, false);
  else
    Report(L"Capture failed: the encoder ended with code " + std::to_wstring(result.exitCode) + L".", true);

  // Automatic mode comes first so that the capture's result becomes the exit code, also when the
  // user closed the window meanwhile. Without it the exit code stays kExitOk even after a failed
  // capture.
  if (config_.autoCaptureSeconds > 0) return EndRun(ok ? kExitOk : kExitCaptureFailed);
  if (closing_) DestroyWindow(hwnd_);
}

void EmulatorWindow::Snapshot() {
  std::wstring error;
  const std::wstring path = SaveSnapshot(picture_, error);
  if (path.empty())
    Report(error, true);
  else
    Report(L"Snapshot saved: " + path, false);
}

void EmulatorWindow::Close() {
  if (!session_) {
    DestroyWindow(hwnd_);
    return;
  }
  // The window stays until CaptureDone sees this flag, since destroying it now would leave nobody
  // to receive the done message. Closing again meanwhile changes nothing.
  closing_ = true;
  if (!session_->stopRequested()) StopCapture();
}

}  // namespace unreal_standin

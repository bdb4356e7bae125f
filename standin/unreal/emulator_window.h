#pragma once
// The emulator's one window: shows the moving picture and the keys, starts and
// stops captures on CTRL+F8, saves snapshots on ALT+F8, and ends the program
// when closed (after finishing a running capture).
#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

#include "config.h"
#include "encoder_session.h"
#include "picture.h"
#include "run_log.h"
#include "tone_file.h"

namespace unreal_standin {

inline constexpr wchar_t kWindowClass[] = L"UnrealStandin";
inline constexpr wchar_t kWindowTitle[] = L"Unreal (stand-in emulator)";

// Exit codes of a run.
enum ExitCode : int {
  kExitOk = 0,
  kExitConfigError = 1,       // unusable options or INI keys
  kExitEncoderNotStarted = 2,  // encoder missing or not startable, no output name, no sound file
  kExitCaptureFailed = 3,      // the encoder ended with a non-zero code or had to be terminated
};

struct FontDeleter {
  void operator()(HFONT font) const { DeleteObject(font); }
};
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

class EmulatorWindow {
 public:
  EmulatorWindow(Config config, RunLog log);
  EmulatorWindow(const EmulatorWindow&) = delete;
  EmulatorWindow& operator=(const EmulatorWindow&) = delete;
  ~EmulatorWindow();

  // Shows the window and runs until it is closed; returns the exit code.
  int Run(HINSTANCE instance, int showCommand);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  void CreateLines();
  void Paint();
  void Tick();
  void ShowState();
  void ToggleCapture();
  bool StartCapture(long long frameLimit, bool realTime);
  void StopCapture();
  void CaptureDone();
  void AutoCapture();
  void Snapshot();
  void Close();
  void Report(const std::wstring& text, bool isError);
  // Auto mode: log the error and end the run with `code`.
  void EndRun(int code);
  RECT PictureRect() const;

  HWND hwnd_ = nullptr;
  Config config_;
  RunLog log_;
  ToneFile tone_;
  std::unique_ptr<EncoderSession> session_;
  std::wstring captureFile_;
  int nextCaptureNumber_ = 1;
  long long displayFrame_ = 0;
  Picture picture_;
  HWND stateLine_ = nullptr;
  HWND messageLine_ = nullptr;
  bool messageIsError_ = false;
  bool closing_ = false;
  int exitCode_ = kExitOk;
  FontHandle font_;
};

}  // namespace unreal_standin

#pragma once
// The program's one window: its controls, their rules and its handlers.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "presentation/artwork_choice.h"
#include "presentation/background_music.h"
#include "presentation/picture.h"
#include "presentation/random_source.h"
#include "settings/presets.h"
#include "base/calendar_time.h"
#include "base/version.h"
#include "tools/folder_layout.h"
#include "transcode/batch_runner.h"
#include "ui/controls.h"
#include "ui/intro_view.h"
#include "ui/settings_binding.h"
#include "ui/stop_after_this_file.h"
#include "ui/taskbar_progress.h"
#include "base/gdi_handles.h"

namespace tavi {
class IntroAnimation;
}

namespace tavi::ui {

class LongJobGuard;

// The web page the link label shows and opens.
inline constexpr wchar_t kWebLink[] = L"https://example.org/tavimorunder";
inline constexpr wchar_t kWindowCaption[] = L"Tavimorunder " TAVI_VERSION_TEXT;
inline constexpr wchar_t kMainWindowClass[] = L"TForm1";

class MainWindowTestAccess;

class MainWindow : public WindowBase<MainWindow> {
 public:
  static constexpr WindowClass kWindowClass{kMainWindowClass, 0, /*applicationIcon=*/true};

  // `applicationTitle` captions the error boxes.
  explicit MainWindow(std::wstring applicationTitle);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  // Creates the window and its controls and runs the creation handler; the
  // window is still hidden afterwards.
  void Create();
  // Puts the window on screen; becoming visible runs the Show handler.
  void MakeVisible();
  HWND hwnd() const { return hwnd_; }

  // The error box: the message with the full-stop rule, the error icon and
  // the application title as caption.
  void ShowErrorBox(const std::wstring& message);

 private:
  // The window's parts and tests reach the controls and state here; nothing else does.
  friend class WindowBase<MainWindow>;
  friend class LongJobGuard;
  friend class WindowBatchHost;
  friend class MainWindowTestAccess;

  // Runs a handler; an error escaping it is shown in the error box and the
  // window goes on running.
  void RunHandler(const std::function<void()>& handler);

  // Window rules that the show handler applies.
  void HideEmptyTranscodeItems();
  void ShowNvencStatus(bool h264Available);
  void DisableMissingNvenc(bool h264, bool hevc);
  void FallBackToCpuCodecs(bool h264, bool hevc);

  // Handlers.
  void FormCreate();
  void Show();
  void Timer1Timer();
  void TimerIntroTimer();
  void Button1Click();  // START: one emulator session
  void Button2Click();  // "Transcode captured video"
  void RadioGroup1Click();  // capture resolution chosen: codec and effects follow
  void RadioGroup3Click();  // transcode resolution chosen: 8K moves H.264 to H.265
  void Label6Click();       // the web link
  void AdvCheckBox1Change();               // "Music mute" toggled by the user
  void MediaPlayer1Notify(WPARAM result);  // a player command has completed

  // Capture folder scan.
  void checkfiles();

  // Artwork: draws the choice, shows the frog in Image2 and the mascot,
  // stretched to its client size, in ImageDravonil and in MascotPicture.
  void LoadArtwork();
  // Intro: makes the display bitmap and the animation from MascotPicture.
  void SetUpIntro();

  // Music and sounds: the mute rule, and the completion sound.
  void StopMusic();
  void ApplyMuteRule();
  void PlayCompletionSound();

  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // A message handler let an exception out: shown in the error box.
  void OnMessageFailed() noexcept;
  // Hands a control's notification back to the control it came from.
  void ReflectCommand(HWND source, WORD code);
  void CreateControls();
  void MakeFonts(int dpi);
  void ApplyDpi(int dpi, const RECT* suggested);
  int dpi() const { return typeface_.dpi; }
  // Start-up steps.
  void DecideBitness();
  void ProbeNvenc();
  void LoadSettingsFile();
  void SaveCaptureChoices() const;
  void SaveTranscodeChoices() const;
  void LoadEmulatorValues();
  void WriteMusicFile();
  void SetUpPlayer();
  template <typename F>
  void ForEachControl(F f);
  Control* ControlOf(HWND window);

  // Capture session steps.
  void ConfigureEmulator();
  // Long jobs: what LongJobGuard switches off and brings back.
  void BeginLongJob();
  void EndLongJob();
  // Transcodes every listed file and ends the batch the same way for both buttons.
  void TranscodeCapturedVideos(LongJobGuard& job, bool report);

  // Controls, in the order they are created (which is also the tab order).
  PictureBox ImageDravonil;    // scratch canvas for the mascot, gone after creation
  Label Label1;                // "Control keys in UnrealTSL"
  Label Label2;                // "CTRL+F8 for start/stop video capture"
  Label Label3;                // "ALT+F8 for save snapshot"
  Label Label4;                // "NVIDIA NVENC NOT detected"
  Label Label5;                // "Code by Orvel"
  Label Label6;                // the web link
  PictureBox Image2;           // the frog
  Label Label7;                // "NVIDIA NVENC detected"
  PictureBox ImageIntro;       // the mascot and its intro
  Label Label8;                // "Lumivane by Tenq"
  Label Label9;                // "Music by Parsol"
  PushButton Button1;          // "START UnrealTSL"
  PushButton Button2;          // "Transcode captured video"
  RadioGroup RadioGroup1;      // "Resolution for capture"
  RadioGroup RadioGroup2;      // "Codec for capture"
  RadioGroup RadioGroup3;      // "Resolution for transcode"
  RadioGroup RadioGroup4;      // "Codec for transcode"
  GroupBox GroupBox1;          // "Tape settings"
  CheckBox CheckBox1;          // "Use tape traps"
  CheckBox CheckBox2;          // "Autostart tape"
  RadioGroup RadioGroup5;      // "Stereo Preset"
  GroupBox GroupBox2;          // "Transcode Effect"
  CheckBox CheckBox3;          // "Add fade-out" (transcode)
  CheckBox CheckBox4;          // "16:9" (transcode)
  GroupBox GroupBox3;          // "Capture Effect"
  CheckBox CheckBox5;          // "Add fade-out" (capture)
  CheckBox CheckBox6;          // "16:9" (capture)
  NameList FileListBox1;       // the capture list, hidden
  CheckBox AdvCheckBox1;       // "Music mute"
  Placeholder MediaPlayer1;    // the music player's place, hidden
  WindowTimer Timer1, TimerIntro;

  // State the window's handlers share. Paths, encoder name and NVENC flags are
  // set once at creation; the presets at every showing.
  FolderLayout Paths;
  std::wstring FfmpegName;
  bool NvencH264Available = false;
  bool NvencHevcAvailable = false;
  tavi::CapturePresets CapturePresets;
  tavi::TranscodePresets TranscodePresets;
  // Draws the artwork and the intro's particles; seeded from the clock.
  ClockSeededRandom Random;
  // The pictures this run shows, chosen once at creation.
  ArtworkChoice Artwork;
  // The chosen mascot stretched to ImageDravonil's client size (194 x 207 at
  // 96 dpi); the intro takes its top left part. Kept after ImageDravonil goes.
  Picture MascotPicture;
  int ScanCount = 0;

  // The batch is to end once the running file is done: asked for by the
  // stop button or by a close request.
  bool stop_requested() const { return closeRequested_ || (batchStop_ && batchStop_->pressed()); }

  std::wstring applicationTitle_;
  bool longJobRunning_ = false;
  bool closeRequested_ = false;  // a close asked for while a batch runs
  // Button2 as the stop button, while a batch runs.
  std::optional<StopAfterThisFile> batchStop_;
  TaskbarProgress taskbar_;
  const UINT taskbarButtonCreated_ = TaskbarProgress::ButtonCreatedMessage();
  // Runs the batches; keeps the job values that carry over from one job to the next.
  TranscodeBatchRunner transcoder_;
  std::wstring lastCaptureParm_;
  HWND hwnd_ = nullptr;
  // Where each value of the settings file lives on the window.
  SettingsBinding settings_;
  // The music behind MediaPlayer1: open from start-up on when a wave-out
  // device existed then.
  BackgroundMusic music_;
  IntroView intro_;
  UniqueFont font_;
  UniqueFont linkFont_;
  Typeface typeface_;
};

}  // namespace tavi::ui

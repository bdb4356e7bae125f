#pragma once
// The program's one window: its controls, their rules and its handlers.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "presentation/artwork_choice.h"
#include "presentation/music_player.h"
#include "presentation/picture.h"
#include "presentation/random_source.h"
#include "settings/presets.h"
#include "tools/folder_layout.h"
#include "transcode/batch_runner.h"
#include "ui/controls.h"
#include "base/gdi_handles.h"

namespace tavi {
class IniFile;
class IntroAnimation;
}

namespace tavi::ui {

class LongJobGuard;

// The web page the link label shows and opens.
inline constexpr wchar_t kWebLink[] = L"https://example.org/tavimorunder";
inline constexpr wchar_t kWindowCaption[] = L"Tavimorunder 2.1.1";
inline constexpr wchar_t kMainWindowClass[] = L"TForm1";

class MainWindow {
 public:
  // `applicationTitle` captions the error boxes.
  explicit MainWindow(std::wstring applicationTitle);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  // Creates the window and its controls and runs the creation handler; the
  // window is still hidden afterwards.
  void Create();
  // Shows the window, which runs the show handler.
  void ShowForm();
  HWND hwnd() const { return hwnd_; }
  const std::wstring& application_title() const { return applicationTitle_; }

  // Runs a handler; an error escaping it is shown in the error box and the
  // window goes on running.
  void RunHandler(const std::function<void()>& handler);
  void ShowErrorBox(const std::wstring& message);

  // Window rules that the show handler applies.
  void HideEmptyTranscodeItems();                       // W4
  void ShowNvencStatus(bool h264Available);             // W5
  void DisableMissingNvenc(bool h264, bool hevc);       // W6
  void FallBackToCpuCodecs(bool h264, bool hevc);       // W7

  // Handlers.
  void FormCreate();
  void Show();
  void Timer1Timer();
  void TimerIntroTimer();
  void Button1Click();  // START: one emulator session
  void Button2Click();  // "Transcode captured video"
  void RadioGroup1Click();  // W1
  void RadioGroup3Click();  // W2
  void Label6Click();       // W3
  void AdvCheckBox1Change();               // "Music mute" toggled by the user
  void MediaPlayer1Notify(WPARAM result);  // a player command has completed

  // Capture folder scan.
  void checkfiles();

  // Artwork: draws the choice, shows the frog in Image2 and the mascot,
  // stretched to its client size, in ImageDravonil and in MascotPicture.
  void LoadArtwork();

  // Intro: makes the display bitmap and the animation from MascotPicture.
  void SetUpIntro();
  // The running animation; null until the pictures exist.
  const IntroAnimation* intro() const { return intro_.get(); }

  // Music and sounds: the mute rule, and the completion sound.
  void StopMusic();
  void ApplyMuteRule();
  void PlayCompletionSound();
  // How often the completion sound was asked for, played or not.
  int completion_sounds_requested() const { return completionSounds_; }

  // Controls, in the order they are created (which is also the tab order).
  PictureBox ImageDravonil;
  Label Label1, Label2, Label3, Label4, Label5, Label6;
  PictureBox Image2;
  Label Label7;
  PictureBox ImageIntro;
  Label Label8, Label9;
  PushButton Button1, Button2;
  RadioGroup RadioGroup1, RadioGroup2, RadioGroup3, RadioGroup4;
  GroupBox GroupBox1;
  CheckBox CheckBox1, CheckBox2;
  RadioGroup RadioGroup5;
  GroupBox GroupBox2;
  CheckBox CheckBox3, CheckBox4;
  GroupBox GroupBox3;
  CheckBox CheckBox5, CheckBox6;
  NameList FileListBox1;
  CheckBox AdvCheckBox1;
  Placeholder MediaPlayer1;
  WindowTimer Timer1, TimerIntro;
  // The music behind MediaPlayer1: open from start-up on when a wave-out
  // device existed then, else (or after a failed start-up) null.
  std::unique_ptr<MusicPlayer> Player;

  // State the window's handlers share. Paths, encoder name and NVENC flags are
  // set once at creation; the presets at every showing.
  FolderLayout Paths;
  std::wstring FfmpegName;
  bool NvencH264Available = false;
  bool NvencHevcAvailable = false;
  tavi::CapturePresets CapturePresets;
  tavi::TranscodePresets TranscodePresets;
  unsigned char IntroRunning = 1;
  // Draws the artwork and the intro's particles; seeded from the clock.
  ClockSeededRandom Random;
  // The pictures this run shows, chosen once at creation.
  ArtworkChoice Artwork;
  // The chosen mascot stretched to ImageDravonil's client size (194 x 207 at
  // 96 dpi); the intro takes its top left part. Kept after ImageDravonil goes.
  Picture MascotPicture;
  int ScanCount = 0;

  // True while an emulator session or a transcode batch runs: neither button
  // can start another one then.
  bool long_job_running() const { return longJobRunning_; }
  // A close was asked for while a long job ran; it goes ahead once the job has ended.
  bool close_requested() const { return closeRequested_; }

  int dpi() const { return typeface_.dpi; }
  HFONT font() const { return typeface_.font; }
  HFONT link_font() const { return typeface_.linkFont; }

 private:
  static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void MakeFonts(int dpi);
  void ApplyDpi(int dpi, const RECT* suggested);
  void OnCommand(int id, int code);
  // Start-up steps.
  void DecideBitness();
  void ProbeNvenc();
  void LoadSettingsFile();
  void LoadEmulatorValues();
  void WriteMusicFile();
  void SetUpPlayer();
  template <typename F>
  void ForEachControl(F f);

  // Saving choices: both buttons save the transcode effects.
  void SaveTranscodeEffects(const IniFile& settings) const;
  void SaveTranscodeChoices() const;
  // Capture session steps.
  void SaveCaptureChoices() const;
  void ConfigureEmulator();
  // Long jobs: what LongJobGuard switches off and brings back.
  friend class LongJobGuard;
  void BeginLongJob();
  void EndLongJob();
  // Transcodes every listed file and ends the batch the same way for both buttons.
  void TranscodeCapturedVideos(LongJobGuard& job, bool report);

  std::wstring applicationTitle_;
  bool longJobRunning_ = false;
  bool closeRequested_ = false;  // a close asked for while a batch runs
  int completionSounds_ = 0;
  // Runs the batches; keeps the job values that carry over from one job to the next.
  TranscodeBatchRunner transcoder_;
  std::wstring lastCaptureParm_;
  HWND hwnd_ = nullptr;
  std::unique_ptr<IntroAnimation> intro_;
  UniqueFont font_;
  UniqueFont linkFont_;
  Typeface typeface_;
};

}  // namespace tavi::ui

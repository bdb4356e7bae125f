#pragma once
// The program's one window: its controls, their rules and its handlers.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "presentation/artwork_choice.h"
#include "presentation/background_music.h"
#include "presentation/picture.h"
#include "presentation/random_source.h"
#include "settings/presets.h"
#include "base/calendar_time.h"
#include "tools/folder_layout.h"
#include "transcode/transcode_job_values.h"
#include "ui/controls.h"
#include "ui/intro_view.h"
#include "ui/settings_binding.h"
#include "base/gdi_handles.h"

namespace tavi {
class IntroAnimation;
}

namespace tavi::ui {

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
  // Puts the window on screen; becoming visible runs the Show handler.
  void MakeVisible();
  HWND hwnd() const { return hwnd_; }
  const std::wstring& application_title() const { return applicationTitle_; }

  // Runs a handler; an error escaping it is shown in the error box and the
  // window goes on running.
  void RunHandler(const std::function<void()>& handler);
  void ShowErrorBox(const std::wstring& message);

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

  // Capture folder scan and transcoding.
  void checkfiles();
  void TranscodeBatch(bool report);
  void TranscodeJob(bool report);
  void fade();
  void codec();
  void acodec();
  void resolution();

  // Artwork: draws the choice, shows the frog in Image2 and the mascot,
  // stretched to its client size, in ImageDravonil and in MascotPicture.
  void LoadArtwork();

  // Intro: makes the display bitmap and the animation from MascotPicture.
  void SetUpIntro();
  IntroView& intro_view() { return intro_; }
  // The running animation; null until the pictures exist.
  const IntroAnimation* intro() const { return intro_.animation(); }

  // Music and sounds: the mute rule, and the completion sound.
  void StopMusic();
  void ApplyMuteRule();
  void PlayCompletionSound();
  BackgroundMusic& music() { return music_; }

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
  // The transcode job's working values; they carry over from job to job.
  int TranscodeIndex = 0;
  std::wstring TranscodeInput;
  CalendarTime CaptureTime;
  std::wstring OutputBase;
  TranscodeJobValues JobValues;

  // True while an emulator session or a transcode batch runs: neither button
  // can start another one then.
  bool long_job_running() const { return longJobRunning_; }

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
  void SaveCaptureChoices() const;
  void SaveTranscodeChoices() const;
  void LoadEmulatorValues();
  void WriteMusicFile();
  void SetUpPlayer();
  template <typename F>
  void ForEachControl(F f);

  // Capture session steps.
  void ConfigureEmulator();
  // Transcode batch helpers.
  void EndLongJob();
  void ShowRenderFinished();

  std::wstring applicationTitle_;
  bool longJobRunning_ = false;
  bool closeRequested_ = false;  // a close asked for while a batch runs
  std::vector<std::wstring> missingOutputs_;  // sources whose encode left no file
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

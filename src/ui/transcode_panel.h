#pragma once
// The transcode batch's side of the window: the size, codec and effects each
// job is encoded with, the button that starts a batch (and, while one runs,
// offers to stop it after the running file), whether a batch leaves out the
// captures transcoded already, what the computer does when a batch is done,
// and the hidden list of what the capture folder holds.
#include <functional>
#include <string>
#include <vector>

#include "settings/presets.h"
#include "transcode/batch_runner.h"
#include "ui/controls.h"
#include "ui/effects_group.h"
#include "ui/tab_order.h"
#include "ui/when_done.h"

namespace tavi::ui {

class SettingsBinding;

inline constexpr wchar_t kTranscodeCaption[] = L"&Transcode captured video";
inline constexpr wchar_t kStopCaption[] = L"S&top after this file";
inline constexpr wchar_t kStoppingCaption[] = L"S&topping after this file";
inline constexpr wchar_t kPauseCaption[] = L"Paus&e";
inline constexpr wchar_t kResumeCaption[] = L"R&esume";
inline constexpr wchar_t kSkipTranscodedCaption[] = L"S&kip captures already transcoded";
// What the Transcode button's tooltip and a press of it say when every
// capture would be skipped.
inline constexpr wchar_t kAllTranscodedText[] =
    L"Every capture has already been transcoded. Uncheck \"Skip captures already transcoded\" to transcode them "
    L"again.";

class TranscodePanel {
 public:
  // What the button offers.
  enum class ButtonMode {
    kTranscode,  // "Transcode captured video", enabled while the list holds a file
    kBusy,       // the same caption, disabled: another long job runs
    kStop,       // "Stop after this file", enabled
    kStopping,   // "Stopping after this file", disabled
  };

  TranscodePanel() = default;
  TranscodePanel(const TranscodePanel&) = delete;
  TranscodePanel& operator=(const TranscodePanel&) = delete;

  void Create(const ControlSite& site);
  void BindSettings(SettingsBinding& settings);
  // A press as the Transcode button, and as the stop button. The stop button
  // says "Stopping after this file" before its handler runs.
  void set_on_transcode(std::function<void()> onTranscode) { onTranscode_ = std::move(onTranscode); }
  void set_on_stop(std::function<void()> onStop) { onStop_ = std::move(onStop); }
  // A press of the pause button, which says "Resume" while paused.
  void set_on_pause(std::function<void()> onPause) { onPause_ = std::move(onPause); }
  // The user toggles "Skip captures already transcoded".
  void set_on_skip_toggled(std::function<void()> onSkipToggled) { onSkipToggled_ = std::move(onSkipToggled); }

  void set_button_mode(ButtonMode mode);
  ButtonMode button_mode() const { return mode_; }
  // The stop button pressed by the program, as for a close request.
  void PressStop();
  // The pause button shows while a batch runs, reading "Resume" while it is paused.
  void ShowPauseButton(bool shown, bool paused = false);

  // The choices as they stand now; each job of a batch asks anew.
  TranscodeChoices Choices() const;
  bool skips_transcoded() const { return skipTranscoded_.checked(); }
  // Asked when a batch has run to its end.
  WhenDone when_done() const;
  // The Transcode button's tooltip says so while every capture would be skipped.
  void ShowEverythingTranscoded(bool everything);
  const TranscodePresets& presets() const { return presets_; }

  // "Resolution for transcode" keeps empty rows so that its choices sit at a
  // normal row height; the rows stay hidden.
  void HideEmptyResolutionItems();
  // The panel's tab stops, each at its place in the window's order.
  void AddTabStops(TabStops& stops) const;

  // The capture folder's videos, as the last scan found them; the button follows.
  void ShowCapturedVideos(const std::vector<std::wstring>& names);
  const std::vector<std::wstring>& captured_videos() const { return capturedVideos_.names(); }

  PushButton& button() { return button_; }
  PushButton& pause_button() { return pauseButton_; }
  RadioGroup& resolution() { return resolution_; }
  RadioGroup& codec() { return codec_; }
  EffectsGroup& effects() { return effects_; }
  NameList& captured_video_list() { return capturedVideos_; }
  CheckBox& skip_transcoded() { return skipTranscoded_; }
  Label& when_done_label() { return whenDoneLabel_; }
  ComboBox& when_done_choice() { return whenDone_; }
  std::wstring button_tooltip() const { return tooltip_.text(button_.hwnd()); }

 private:
  void OnButtonClicked();
  // 8K moves an H.264 choice to H.265.
  void OnResolutionChosen();
  void ShowButton();

  PushButton button_;
  PushButton pauseButton_;
  RadioGroup resolution_;
  RadioGroup codec_;
  EffectsGroup effects_;
  NameList capturedVideos_;
  CheckBox skipTranscoded_;
  Label whenDoneLabel_;
  ComboBox whenDone_;
  Tooltip tooltip_;

  TranscodePresets presets_;
  ButtonMode mode_ = ButtonMode::kTranscode;
  std::function<void()> onTranscode_;
  std::function<void()> onStop_;
  std::function<void()> onPause_;
  std::function<void()> onSkipToggled_;
};

}  // namespace tavi::ui

#pragma once
// START and what it writes for the emulator: the capture size, codec and
// effects, the tape settings and the stereo preset, with the emulator's keys
// beside them.
#include <functional>
#include <string>

#include "base/calendar_time.h"
#include "capture/capture_parameters.h"
#include "settings/presets.h"
#include "ui/controls.h"
#include "ui/effects_group.h"
#include "ui/tab_order.h"

namespace tavi {
class IniFile;
}

namespace tavi::ui {

class SettingsBinding;

class CapturePanel {
 public:
  CapturePanel() = default;
  CapturePanel(const CapturePanel&) = delete;
  CapturePanel& operator=(const CapturePanel&) = delete;

  void Create(const ControlSite& site);
  void BindSettings(SettingsBinding& settings);
  void set_on_start(std::function<void()> onStart) { startButton_.set_on_click(std::move(onStart)); }
  void set_start_enabled(bool enabled) { startButton_.set_enabled(enabled); }

  // The panel's tab stops, each at its place in the window's order.
  void AddTabStops(TabStops& stops) const;

  // The tape settings and the stereo preset as the emulator's file has them.
  void ShowEmulatorValues(const IniFile& emulatorIni);
  // What one START at `now` writes for the emulator. With no size or codec
  // selected there is nothing to compose; the emulator then gets the
  // arguments of the previous START.
  EmulatorSessionValues SessionValues(const CalendarTime& now);

  PushButton& start_button() { return startButton_; }
  RadioGroup& resolution() { return resolution_; }
  RadioGroup& codec() { return codec_; }
  GroupBox& tape_settings() { return tapeSettings_; }
  CheckBox& tape_traps() { return tapeTraps_; }
  CheckBox& tape_auto_start() { return tapeAutoStart_; }
  RadioGroup& stereo_preset() { return stereoPreset_; }
  EffectsGroup& effects() { return effects_; }
  const CapturePresets& presets() const { return presets_; }

 private:
  // The frame size chosen: the codec follows it, and neither codec nor
  // effects apply to the stream copy.
  void OnResolutionChosen();

  Label keysTitle_;
  Label videoKey_;
  Label snapshotKey_;
  PushButton startButton_;
  RadioGroup resolution_;
  RadioGroup codec_;
  GroupBox tapeSettings_;
  CheckBox tapeTraps_;
  CheckBox tapeAutoStart_;
  RadioGroup stereoPreset_;
  // Set from the settings file only: the group stays disabled.
  EffectsGroup effects_;

  CapturePresets presets_;
  std::wstring lastFfmpegParm_;
};

}  // namespace tavi::ui

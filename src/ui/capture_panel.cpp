/*
 * Builds the capture controls, ties them to the saved settings and gathers their state into the
 * values one START hands to the emulator. Create comes first, since the other methods work on the
 * controls it makes. The capture choices and presets go through the settings binding, while the
 * tape and stereo values are read from the emulator's own file. SessionValues reads the controls
 * afresh at each call and keeps only the last composed arguments between calls.
 */
#include "ui/capture_panel.h"

#include "settings/codec_choices.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "settings/settings_texts.h"
#include "ui/choice_captions.h"
#include "ui/settings_binding.h"
#include "ui/window_rules.h"

namespace tavi::ui {

void CapturePanel::Create(const ControlSite& site) {
  keysTitle_.Create(site, {.rect = {8, 8, 122, 13}, .caption = L"Control keys in UnrealTSL"});
  videoKey_.Create(site, {.rect = {8, 30, 182, 13}, .caption = L"CTRL+F8 for start/stop video capture"});
  snapshotKey_.Create(site, {.rect = {8, 49, 128, 13}, .caption = L"ALT+F8 for save snapshot"});
  startButton_.Create(site, {.rect = {28, 79, 145, 25}, .caption = L"&START UnrealTSL"});
  // SessionValues passes on the item's index, not its caption, so the order of the items carries
  // meaning here and in the codec group.
  resolution_.Create(site, {.rect = {208, 8, 129, 223},
                            .caption = L"Reso&lution for capture",
                            .items = CaptionsOf(CaptureResolutionTable),
                            .itemIndex = 0});
  codec_.Create(site, {.rect = {208, 237, 129, 82},
                       .caption = L"&Codec for capture",
                       .items = CaptionsOf(CodecChoices),
                       .itemIndex = 1});
  tapeSettings_.Create(site, {.rect = {478, 8, 131, 65}, .caption = L"Tape settin&gs"});
  // The check boxes are placed inside the group, so its window must exist first; their coordinates
  // count from the group, not from the panel.
  const ControlSite inTape = site.Inside(tapeSettings_.hwnd());
  tapeTraps_.Create(inTape, {.rect = {11, 17, 97, 17}, .caption = L"&Use tape traps", .checked = true});
  tapeAutoStart_.Create(inTape, {.rect = {11, 37, 97, 17}, .caption = L"&Autostart tape"});
  stereoPreset_.Create(site, {.rect = {478, 81, 131, 61},
                              .caption = L"Stereo &Preset",
                              .items = {StereoLayouts.begin(), StereoLayouts.end()},
                              .columns = 2,
                              .itemIndex = kMonoStereoItem});
  // Disabled boxes still count: SessionValues reads their checked state whether or not the user
  // can change it.
  effects_.Create(site, {.rect = {478, 149, 131, 63},
                         .caption = L"Captu&re Effect",
                         .fadeCaption = L"Add fade-&out",
                         .padCaption = L"16:&9",
                         .enabled = false});
  // The handler holds this panel's address, which stays valid because the panel can be neither
  // copied nor moved.
  resolution_.set_on_click([this] { OnResolutionChosen(); });
}

// The tape group stands for its two check boxes, which get no stops of their own here.
void CapturePanel::AddTabStops(TabStops& stops) const {
  stops.insert(stops.end(), {{TabPlace::kStartButton, startButton_.hwnd()},
                             {TabPlace::kCaptureResolution, resolution_.hwnd()},
                             {TabPlace::kCaptureCodec, codec_.hwnd()},
                             {TabPlace::kTapeSettings, tapeSettings_.hwnd()},
                             {TabPlace::kStereoPreset, stereoPreset_.hwnd()},
                             {TabPlace::kCaptureEffects, effects_.box().hwnd()}});
}

void CapturePanel::BindSettings(SettingsBinding& settings) {
  using namespace keys;
  constexpr auto kChoices = SettingsBinding::kCaptureChoices;
  const CapturePresets defaults = DefaultCapturePresets();
  settings.BindItemIndex(kResolution, kCaptureKey, kChoices, resolution_, kDefaultCaptureResolution);
  settings.BindItemIndex(kCodec, kCaptureKey, kChoices, codec_, kDefaultCaptureCodec);
  // The presets have no control on this panel; they are bound straight to presets_, from which
  // SessionValues composes the arguments.
  BindVideoPresets(settings, kCodecsCapture, presets_, defaults);
  settings.BindText(kCodecsCapture, kAudio, SettingsBinding::kPresets, presets_.audio, defaults.audio);
  effects_.BindSettings(settings, kCapture, kChoices, {.fade = kDefaultCaptureFade, .pad = kDefaultCapturePad});
}

void CapturePanel::OnResolutionChosen() {
  const int resolution = resolution_.item_index();
  // The codec now selected is an input as well, so the result depends on both the new size and the
  // codec chosen before it.
  codec_.set_item_index(CaptureCodecAfterResolution(resolution, codec_.item_index()));
  const bool enable = CaptureEncodingChoicesEnabled(resolution);
  codec_.set_group_enabled(enable);
  effects_.set_boxes_enabled(enable);
}

// Changes the controls only and writes nothing to the file; what it shows is what SessionValues
// later picks up unless the user changes it.
void CapturePanel::ShowEmulatorValues(const IniFile& ini) {
  tapeTraps_.set_checked(ini.ReadBool(keys::kMisc, keys::kTapeTraps, keys::kDefaultTapeTraps));
  tapeAutoStart_.set_checked(ini.ReadBool(keys::kMisc, keys::kTapeAutoStart, keys::kDefaultTapeAutoStart));
  // Any text but the four layouts leaves the item shown.
  if (const auto item = StereoItemForText(ini.ReadString(keys::kAy, keys::kStereo, keys::kDefaultStereo)))
    stereoPreset_.set_item_index(*item);
}

EmulatorSessionValues CapturePanel::SessionValues(const CalendarTime& now) {
  // Until a call has composed arguments, lastFfmpegParm_ is empty, and that is what a START with
  // nothing selected passes on.
  if (const auto parm = CaptureFfmpegParm(resolution_.item_index(), codec_.item_index(), effects_.pad_16x9().checked(),
                                          effects_.fade_out().checked(), presets_))
    lastFfmpegParm_ = *parm;
  EmulatorSessionValues values;
  values.TapeTraps = tapeTraps_.checked();
  values.TapeAutoStart = tapeAutoStart_.checked();
  values.StereoItem = stereoPreset_.item_index();
  values.FfmpegParm = lastFfmpegParm_;
  // Made from `now` at each call, even when the arguments are carried over; the raw video item
  // selects a different form of the pattern.
  values.FfmpegVout = CaptureOutputPattern(now, resolution_.item_index() == kRawVideoItem);
  return values;
}

}  // namespace tavi::ui

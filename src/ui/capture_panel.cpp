#include "ui/capture_panel.h"

#include "settings/codec_choices.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "settings/settings_texts.h"
#include "ui/choice_captions.h"
#include "ui/codec_group_rules.h"
#include "ui/settings_binding.h"
#include "ui/window_rules.h"

namespace tavi::ui {

void CapturePanel::Create(const ControlSite& site) {
  keysTitle_.Create(site, {.rect = {8, 8, 122, 13}, .caption = L"Control keys in UnrealTSL"});
  videoKey_.Create(site, {.rect = {8, 30, 182, 13}, .caption = L"CTRL+F8 for start/stop video capture"});
  snapshotKey_.Create(site, {.rect = {8, 49, 128, 13}, .caption = L"ALT+F8 for save snapshot"});
  startButton_.Create(site, {.rect = {28, 79, 145, 25}, .caption = L"START UnrealTSL"});
  resolution_.Create(site, {.rect = {208, 8, 129, 223},
                            .caption = L"Resolution for capture",
                            .items = CaptionsOf(CaptureResolutionTable),
                            .itemIndex = 0});
  codec_.Create(site, {.rect = {208, 237, 129, 82},
                       .caption = L"Codec for capture",
                       .items = CaptionsOf(CodecChoices),
                       .itemIndex = 1});
  tapeSettings_.Create(site, {.rect = {478, 8, 131, 65}, .caption = L"Tape settings"});
  const ControlSite inTape = site.Inside(tapeSettings_.hwnd());
  tapeTraps_.Create(inTape, {.rect = {11, 17, 97, 17}, .caption = L"Use tape traps", .checked = true});
  tapeAutoStart_.Create(inTape, {.rect = {11, 37, 97, 17}, .caption = L"Autostart tape"});
  stereoPreset_.Create(site, {.rect = {478, 81, 131, 61},
                              .caption = L"Stereo Preset",
                              .items = {StereoLayouts.begin(), StereoLayouts.end()},
                              .columns = 2,
                              .itemIndex = kMonoStereoItem});
  effects_.Create(site, {.rect = {478, 149, 131, 63}, .caption = L"Capture Effect", .enabled = false});
  const ControlSite inEffects = site.Inside(effects_.hwnd());
  fadeOut_.Create(inEffects, {.rect = {11, 18, 97, 17}, .caption = L"Add fade-out"});
  pad16x9_.Create(inEffects, {.rect = {11, 37, 97, 17}, .caption = L"16:9"});
  resolution_.set_on_click([this] { OnResolutionChosen(); });
}

void CapturePanel::BindSettings(SettingsBinding& settings) {
  using namespace keys;
  constexpr auto kChoices = SettingsBinding::kCaptureChoices;
  constexpr auto kPresets = SettingsBinding::kPresets;
  const CapturePresets defaults = DefaultCapturePresets();
  settings.BindItemIndex(kResolution, kCaptureKey, kChoices, resolution_, kDefaultCaptureResolution);
  settings.BindItemIndex(kCodec, kCaptureKey, kChoices, codec_, kDefaultCaptureCodec);
  settings.BindText(kCodecsCapture, kX264, kPresets, presets_.x264, defaults.x264);
  settings.BindText(kCodecsCapture, kX265, kPresets, presets_.x265, defaults.x265);
  settings.BindText(kCodecsCapture, kH264, kPresets, presets_.h264, defaults.h264);
  settings.BindText(kCodecsCapture, kH265, kPresets, presets_.h265, defaults.h265);
  settings.BindText(kCodecsCapture, kAudio, kPresets, presets_.audio, defaults.audio);
  settings.BindFlag(kCapture, kFade, kChoices, fadeOut_, kDefaultCaptureFade);
  settings.BindFlag(kCapture, kPad, kChoices, pad16x9_, kDefaultCapturePad);
}

void CapturePanel::OnResolutionChosen() {
  const int resolution = resolution_.item_index();
  codec_.set_item_index(CaptureCodecAfterResolution(resolution, codec_.item_index()));
  const bool enable = CaptureEncodingChoicesEnabled(resolution);
  codec_.set_group_enabled(enable);
  fadeOut_.set_enabled(enable);
  pad16x9_.set_enabled(enable);
}

void CapturePanel::DisableMissingNvenc(NvencSupport support) { ui::DisableMissingNvenc(codec_, support); }

void CapturePanel::EnableWorkingNvenc(NvencSupport support) { ui::EnableWorkingNvenc(codec_, support); }

void CapturePanel::FallBackToCpuCodec(NvencSupport support) { ui::FallBackToCpuCodec(codec_, support); }

void CapturePanel::ShowEmulatorValues(const IniFile& ini) {
  tapeTraps_.set_checked(ini.ReadBool(keys::kMisc, keys::kTapeTraps, keys::kDefaultTapeTraps));
  tapeAutoStart_.set_checked(ini.ReadBool(keys::kMisc, keys::kTapeAutoStart, keys::kDefaultTapeAutoStart));
  // Any text but the four layouts leaves the item shown.
  if (const auto item = StereoItemForText(ini.ReadString(keys::kAy, keys::kStereo, keys::kDefaultStereo)))
    stereoPreset_.set_item_index(*item);
}

EmulatorSessionValues CapturePanel::SessionValues(const CalendarTime& now) {
  if (const auto parm = CaptureFfmpegParm(resolution_.item_index(), codec_.item_index(), pad16x9_.checked(),
                                          fadeOut_.checked(), presets_))
    lastFfmpegParm_ = *parm;
  EmulatorSessionValues values;
  values.TapeTraps = tapeTraps_.checked();
  values.TapeAutoStart = tapeAutoStart_.checked();
  values.StereoItem = stereoPreset_.item_index();
  values.FfmpegParm = lastFfmpegParm_;
  values.FfmpegVout = CaptureOutputPattern(now, resolution_.item_index() == kRawVideoItem);
  return values;
}

}  // namespace tavi::ui

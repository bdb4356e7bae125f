#include "ui/transcode_panel.h"

#include "settings/codec_choices.h"
#include "settings/settings_keys.h"
#include "settings/settings_texts.h"
#include "ui/choice_captions.h"
#include "ui/codec_group_rules.h"
#include "ui/settings_binding.h"
#include "ui/window_rules.h"

namespace tavi::ui {

void TranscodePanel::Create(const ControlSite& site) {
  button_.Create(site, {.rect = {28, 143, 145, 25},
                        .caption = kTranscodeCaption,
                        .laterCaptions = {kStopCaption, kStoppingCaption}});
  // Between START and the Transcode button, where it is at hand during a batch.
  pauseButton_.Create(site, {.rect = {28, 111, 145, 25}, .caption = kPauseCaption, .laterCaptions = {kResumeCaption}});
  pauseButton_.set_visible(false);
  resolution_.Create(site, {.rect = {343, 8, 129, 223},
                            .caption = L"Resolution for transcode",
                            .items = CaptionsOf(TranscodeResolutionTable, kTranscodeItemCount),
                            .itemIndex = 3});
  codec_.Create(site, {.rect = {343, 237, 129, 82},
                       .caption = L"Codec for transcode",
                       .items = CaptionsOf(CodecChoices),
                       .itemIndex = 3});
  effects_.Create(site, {.rect = {478, 237, 131, 63}, .caption = L"Transcode Effect"});
  const ControlSite inEffects = site.Inside(effects_.hwnd());
  fadeOut_.Create(inEffects, {.rect = {11, 18, 97, 17}, .caption = L"Add fade-out"});
  pad16x9_.Create(inEffects, {.rect = {11, 37, 97, 17}, .caption = L"16:9"});
  capturedVideos_.Create(site, {.rect = {8, 252, 145, 97}});
  // Below the Transcode button, which they change.
  skipTranscoded_.Create(site, {.rect = {8, 174, 194, 17},
                                .caption = kSkipTranscodedCaption,
                                .side = CheckBox::CaptionSide::kRight});
  whenDoneLabel_.Create(site, {.rect = {8, 199, 0, 0}, .caption = L"When done"});
  whenDone_.Create(site, {.rect = {72, 195, 101, 21}, .items = {std::begin(kWhenDoneItems), std::end(kWhenDoneItems)}});
  tooltip_.Create(site.parent);
  button_.set_on_click([this] { OnButtonClicked(); });
  skipTranscoded_.set_on_click([this] {
    if (onSkipToggled_) onSkipToggled_();
  });
  pauseButton_.set_on_click([this] {
    if (onPause_) onPause_();
  });
  resolution_.set_on_click([this] { OnResolutionChosen(); });
}

void TranscodePanel::BindSettings(SettingsBinding& settings) {
  using namespace keys;
  constexpr auto kChoices = SettingsBinding::kTranscodeChoices;
  constexpr auto kPresets = SettingsBinding::kPresets;
  const TranscodePresets defaults = DefaultTranscodePresets();
  settings.BindItemIndex(kResolution, kTranscodeKey, kChoices, resolution_, kDefaultTranscodeResolution);
  settings.BindItemIndex(kCodec, kTranscodeKey, kChoices, codec_, kDefaultTranscodeCodec);
  settings.BindText(kCodecsTranscode, kX264, kPresets, presets_.x264, defaults.x264);
  settings.BindText(kCodecsTranscode, kX265, kPresets, presets_.x265, defaults.x265);
  settings.BindText(kCodecsTranscode, kH264, kPresets, presets_.h264, defaults.h264);
  settings.BindText(kCodecsTranscode, kH265, kPresets, presets_.h265, defaults.h265);
  settings.BindText(kCodecsTranscode, kAudioFade, kPresets, presets_.audio_fade, defaults.audio_fade);
  settings.BindText(kCodecsTranscode, kAudioNofade, kPresets, presets_.audio_nofade, defaults.audio_nofade);
  settings.BindFlag(kTranscode, kFade, kChoices, fadeOut_, kDefaultTranscodeFade);
  settings.BindFlag(kTranscode, kPad, kChoices, pad16x9_, kDefaultTranscodePad);
  settings.BindFlag(kTranscode, kSkipTranscoded, kChoices, skipTranscoded_, kDefaultSkipTranscoded);
}

WhenDone TranscodePanel::when_done() const {
  const int item = whenDone_.item_index();
  return item == 1 ? WhenDone::kSleep : item == 2 ? WhenDone::kShutDown : WhenDone::kNothing;
}

void TranscodePanel::ShowEverythingTranscoded(bool everything) {
  tooltip_.SetText(button_.hwnd(), everything ? kAllTranscodedText : L"");
}

TranscodeChoices TranscodePanel::Choices() const {
  return {resolution_.item_index(), codec_.item_index(), fadeOut_.checked(), pad16x9_.checked()};
}

void TranscodePanel::OnResolutionChosen() {
  codec_.set_item_index(TranscodeCodecAfterResolution(resolution_.item_index(), codec_.item_index()));
}

void TranscodePanel::HideEmptyResolutionItems() {
  for (int item = kFirstEmptyTranscodeItem; item < kTranscodeItemCount; ++item)
    resolution_.set_item_visible(item, false);
}

void TranscodePanel::DisableMissingNvenc(NvencSupport support) { ui::DisableMissingNvenc(codec_, support); }

void TranscodePanel::EnableWorkingNvenc(NvencSupport support) { ui::EnableWorkingNvenc(codec_, support); }

void TranscodePanel::FallBackToCpuCodec(NvencSupport support) { ui::FallBackToCpuCodec(codec_, support); }

void TranscodePanel::ShowCapturedVideos(const std::vector<std::wstring>& names) {
  capturedVideos_.Assign(names);
  ShowButton();
}

void TranscodePanel::set_button_mode(ButtonMode mode) {
  mode_ = mode;
  ShowButton();
}

void TranscodePanel::ShowButton() {
  const bool stopping = mode_ == ButtonMode::kStop || mode_ == ButtonMode::kStopping;
  // Disabled before the caption changes: a second press meanwhile does nothing.
  const bool enabled = mode_ == ButtonMode::kStop || (mode_ == ButtonMode::kTranscode && capturedVideos_.count() != 0);
  if (!enabled) button_.set_enabled(false);
  const wchar_t* caption = !stopping ? kTranscodeCaption : mode_ == ButtonMode::kStop ? kStopCaption : kStoppingCaption;
  if (button_.text() != caption) button_.set_text(caption);
  if (enabled) button_.set_enabled(true);
}

void TranscodePanel::PressStop() {
  if (mode_ != ButtonMode::kStop) return;
  set_button_mode(ButtonMode::kStopping);
  if (onStop_) onStop_();
}

void TranscodePanel::ShowPauseButton(bool shown, bool paused) {
  const wchar_t* caption = paused ? kResumeCaption : kPauseCaption;
  if (pauseButton_.text() != caption) pauseButton_.set_text(caption);
  if (pauseButton_.visible() != shown) pauseButton_.set_visible(shown);
}

void TranscodePanel::OnButtonClicked() {
  switch (mode_) {
    case ButtonMode::kTranscode:
      if (onTranscode_) onTranscode_();
      break;
    case ButtonMode::kStop:
      PressStop();
      break;
    default:
      break;
  }
}

}  // namespace tavi::ui

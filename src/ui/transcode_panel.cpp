/*
 * Builds the transcode controls at their design positions, binds them to the settings and passes
 * clicks on to the handlers that the window has set. The text and enabled state of the Transcode
 * button follow from `mode_` and the number of captured videos; ShowButton works both out anew
 * when either is set. Clicks and program calls to stop a batch meet in PressStop, so both take the
 * same path. Create has to run before AddTabStops, which reads the controls' window handles.
 */
#include "ui/transcode_panel.h"

#include "settings/codec_choices.h"
#include "settings/settings_keys.h"
#include "settings/settings_texts.h"
#include "ui/choice_captions.h"
#include "ui/settings_binding.h"
#include "ui/window_rules.h"

namespace tavi::ui {

void TranscodePanel::Create(const ControlSite& site) {
  button_.Create(site, {.rect = {28, 143, 145, 25},
                        .caption = kTranscodeCaption,
                        .laterCaptions = {kStopCaption, kStoppingCaption}});
  // Between START and the Transcode button, where it is at hand during a batch.
  pauseButton_.Create(site, {.rect = {28, 111, 145, 25}, .caption = kPauseCaption, .laterCaptions = {kResumeCaption}});
  // Stays hidden until ShowPauseButton asks for it.
  pauseButton_.set_visible(false);
  resolution_.Create(site, {.rect = {343, 8, 129, 223},
                            .caption = L"Resolut&ion for transcode",
                            .items = CaptionsOf(TranscodeResolutionTable, kTranscodeItemCount),
                            .itemIndex = 3});
  codec_.Create(site, {.rect = {343, 237, 129, 82},
                       .caption = L"Co&dec for transcode",
                       .items = CaptionsOf(CodecChoices),
                       .itemIndex = 3});
  effects_.Create(site, {.rect = {478, 237, 131, 63},
                         .caption = L"Tra&nscode Effect",
                         .fadeCaption = L"Add &fade-out",
                         .padCaption = L"&16:9"});
  capturedVideos_.Create(site, {.rect = {8, 252, 145, 97}});
  // Below the Transcode button, which they change.
  skipTranscoded_.Create(site, {.rect = {8, 174, 194, 17},
                                .caption = kSkipTranscodedCaption,
                                .side = CheckBox::CaptionSide::kRight});
  whenDoneLabel_.Create(site, {.rect = {8, 199, 0, 0}, .caption = L"&When done", .namesChoice = true});
  // The order of the items matters: when_done() reads the choice back by index.
  whenDone_.Create(site, {.rect = {72, 195, 101, 21}, .items = {std::begin(kWhenDoneItems), std::end(kWhenDoneItems)}});
  tooltip_.Create(site.parent);
  button_.set_on_click([this] { OnButtonClicked(); });
  // The handler is looked up at click time, so it may be set after Create, and a click with none
  // set does nothing. Capturing `this` holds because the panel can be neither copied nor moved.
  skipTranscoded_.set_on_click([this] {
    if (onSkipToggled_) onSkipToggled_();
  });
  pauseButton_.set_on_click([this] {
    if (onPause_) onPause_();
  });
  resolution_.set_on_click([this] { OnResolutionChosen(); });
}

// Appends to `stops`, so entries already there are kept.
void TranscodePanel::AddTabStops(TabStops& stops) const {
  stops.insert(stops.end(), {{TabPlace::kPauseButton, pauseButton_.hwnd()},
                             {TabPlace::kTranscodeButton, button_.hwnd()},
                             {TabPlace::kSkipTranscoded, skipTranscoded_.hwnd()},
                             {TabPlace::kWhenDoneLabel, whenDoneLabel_.hwnd()},
                             {TabPlace::kWhenDone, whenDone_.hwnd()},
                             {TabPlace::kTranscodeResolution, resolution_.hwnd()},
                             {TabPlace::kTranscodeCodec, codec_.hwnd()},
                             {TabPlace::kTranscodeEffects, effects_.box().hwnd()},
                             {TabPlace::kCapturedVideos, capturedVideos_.hwnd()}});
}

// `whenDone_` has no binding, which keeps its choice from being stored: a shutdown picked for one
// batch does not come back at the next start.
void TranscodePanel::BindSettings(SettingsBinding& settings) {
  using namespace keys;
  constexpr auto kChoices = SettingsBinding::kTranscodeChoices;
  constexpr auto kPresets = SettingsBinding::kPresets;
  const TranscodePresets defaults = DefaultTranscodePresets();
  settings.BindItemIndex(kResolution, kTranscodeKey, kChoices, resolution_, kDefaultTranscodeResolution);
  settings.BindItemIndex(kCodec, kTranscodeKey, kChoices, codec_, kDefaultTranscodeCodec);
  BindVideoPresets(settings, kCodecsTranscode, presets_, defaults);
  settings.BindText(kCodecsTranscode, kAudioFade, kPresets, presets_.audio_fade, defaults.audio_fade);
  settings.BindText(kCodecsTranscode, kAudioNofade, kPresets, presets_.audio_nofade, defaults.audio_nofade);
  effects_.BindSettings(settings, kTranscode, kChoices, {.fade = kDefaultTranscodeFade, .pad = kDefaultTranscodePad});
  settings.BindFlag(kTranscode, kSkipTranscoded, kChoices, skipTranscoded_, kDefaultSkipTranscoded);
}

// An index other than 1 or 2, a negative one included, means kNothing, so sleep and shutdown need
// an explicit choice.
WhenDone TranscodePanel::when_done() const {
  const int item = whenDone_.item_index();
  return item == 1 ? WhenDone::kSleep : item == 2 ? WhenDone::kShutDown : WhenDone::kNothing;
}

void TranscodePanel::ShowEverythingTranscoded(bool everything) {
  tooltip_.SetText(button_.hwnd(), everything ? kAllTranscodedText : L"");
}

// The values go by position, so their order has to match TranscodeChoices: resolution, codec,
// fade-out, 16:9.
TranscodeChoices TranscodePanel::Choices() const {
  return {resolution_.item_index(), codec_.item_index(), effects_.fade_out().checked(), effects_.pad_16x9().checked()};
}

// The move goes one way: 8K turns H.264 NVENC into H.265 NVENC, and going back to a smaller size
// leaves H.265 chosen.
void TranscodePanel::OnResolutionChosen() {
  codec_.set_item_index(TranscodeCodecAfterResolution(resolution_.item_index(), codec_.item_index()));
}

// With four sizes in the table, rows 4 to 11 are hidden.
void TranscodePanel::HideEmptyResolutionItems() {
  for (int item = kFirstEmptyTranscodeItem; item < kTranscodeItemCount; ++item)
    resolution_.set_item_visible(item, false);
}

// The list is replaced first because ShowButton reads its count: an empty scan disables the
// Transcode button, while a stop button stays enabled.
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
  // Left alone when unchanged, so a repeated scan does not set the same text again.
  if (button_.text() != caption) button_.set_text(caption);
  // Enabled last, once the caption says what a press now does.
  if (enabled) button_.set_enabled(true);
}

// Does nothing outside kStop, so a second press cannot run the handler again.
void TranscodePanel::PressStop() {
  if (mode_ != ButtonMode::kStop) return;
  // Changed before the handler runs, so a press arriving during the handler already fails the test
  // above.
  set_button_mode(ButtonMode::kStopping);
  if (onStop_) onStop_();
}

// The caption is set before the button is shown, so it does not appear with the text of an earlier
// batch.
void TranscodePanel::ShowPauseButton(bool shown, bool paused) {
  const wchar_t* caption = paused ? kResumeCaption : kPauseCaption;
  if (pauseButton_.text() != caption) pauseButton_.set_text(caption);
  if (pauseButton_.visible() != shown) pauseButton_.set_visible(shown);
}

void TranscodePanel::OnButtonClicked() {
  switch (mode_) {
    case ButtonMode::kTranscode:
      // The mode is not changed here; whoever starts the batch has to set kStop.
      if (onTranscode_) onTranscode_();
      break;
    case ButtonMode::kStop:
      PressStop();
      break;
    // kBusy and kStopping: the button is disabled, and a click that arrives all the same is
    // ignored.
    default:
      break;
  }
}

}  // namespace tavi::ui

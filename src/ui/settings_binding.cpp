#include "ui/settings_binding.h"

#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "settings/settings_texts.h"
#include "ui/controls.h"

namespace tavi::ui {

namespace {

template <typename... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

}  // namespace

SettingsBinding::SettingsBinding(const Targets& t) {
  using namespace keys;
  const CapturePresets capture = DefaultCapturePresets();
  const TranscodePresets transcode = DefaultTranscodePresets();
  CapturePresets& cp = t.capturePresets;
  TranscodePresets& tp = t.transcodePresets;
  rows_ = {
      {kResolution, kCaptureKey, kCaptureChoices, ItemIndex{&t.captureResolution, kDefaultCaptureResolution}},
      {kResolution, kTranscodeKey, kTranscodeChoices, ItemIndex{&t.transcodeResolution, kDefaultTranscodeResolution}},
      {kCodec, kCaptureKey, kCaptureChoices, ItemIndex{&t.captureCodec, kDefaultCaptureCodec}},
      {kCodec, kTranscodeKey, kTranscodeChoices, ItemIndex{&t.transcodeCodec, kDefaultTranscodeCodec}},
      {kCodecsCapture, kX264, kPresets, Text{&cp.x264, capture.x264}},
      {kCodecsCapture, kX265, kPresets, Text{&cp.x265, capture.x265}},
      {kCodecsCapture, kH264, kPresets, Text{&cp.h264, capture.h264}},
      {kCodecsCapture, kH265, kPresets, Text{&cp.h265, capture.h265}},
      {kCodecsCapture, kAudio, kPresets, Text{&cp.audio, capture.audio}},
      {kCodecsTranscode, kX264, kPresets, Text{&tp.x264, transcode.x264}},
      {kCodecsTranscode, kX265, kPresets, Text{&tp.x265, transcode.x265}},
      {kCodecsTranscode, kH264, kPresets, Text{&tp.h264, transcode.h264}},
      {kCodecsTranscode, kH265, kPresets, Text{&tp.h265, transcode.h265}},
      {kCodecsTranscode, kAudioFade, kPresets, Text{&tp.audio_fade, transcode.audio_fade}},
      {kCodecsTranscode, kAudioNofade, kPresets, Text{&tp.audio_nofade, transcode.audio_nofade}},
      {kCapture, kFade, kCaptureChoices, Flag{&t.captureFade, kDefaultCaptureFade}},
      {kCapture, kPad, kCaptureChoices, Flag{&t.capturePad, kDefaultCapturePad}},
      {kTranscode, kFade, kTranscodeChoices, Flag{&t.transcodeFade, kDefaultTranscodeFade}},
      {kTranscode, kPad, kTranscodeChoices, Flag{&t.transcodePad, kDefaultTranscodePad}},
      // Setting the box from here reports no change to the mute handler.
      {kGeneral, kMusic, kMusicMute, Flag{&t.musicMuted, kDefaultMusicMuted}},
  };
}

void SettingsBinding::Load(const IniFile& ini) const {
  for (const Row& row : rows_) {
    std::visit(Overloaded{
                   [&](const ItemIndex& b) { b.group->set_item_index(ini.ReadInteger(row.section, row.key, b.defaultIndex)); },
                   [&](const Flag& b) { b.box->set_checked(ini.ReadBool(row.section, row.key, b.defaultValue)); },
                   [&](const Text& b) { *b.target = ini.ReadString(row.section, row.key, b.defaultText); },
               },
               row.target);
    Save(ini, row);
  }
}

void SettingsBinding::Save(const IniFile& ini, unsigned groups) const {
  for (const Row& row : rows_)
    if (row.group & groups) Save(ini, row);
}

void SettingsBinding::Save(const IniFile& ini, const Row& row) {
  std::visit(Overloaded{
                 [&](const ItemIndex& b) { ini.WriteInteger(row.section, row.key, b.group->item_index()); },
                 [&](const Flag& b) { ini.WriteBool(row.section, row.key, b.box->checked()); },
                 [&](const Text& b) { ini.WriteString(row.section, row.key, *b.target); },
             },
             row.target);
}

}  // namespace tavi::ui

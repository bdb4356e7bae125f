// Loading both INI files into the window at every showing. Each value is
// written back right after it is applied, so a first run creates every key
// with its default and out-of-range values are stored as the window shows them.
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "settings/settings_texts.h"
#include "tools/ffmpeg_commands.h"
#include "ui/main_window.h"

namespace tavi::ui {

void MainWindow::LoadSettingsFile() {
  const IniFile ini(Paths.SettingsFile);
  const auto itemIndex = [&](const wchar_t* section, const wchar_t* key, int defaultIndex, RadioGroup& group) {
    group.set_item_index(ini.ReadInteger(section, key, defaultIndex));  // may run W1 or W2
    ini.WriteInteger(section, key, group.item_index());
  };
  const auto text = [&](const wchar_t* section, const wchar_t* key, const std::wstring& defaultText,
                        std::wstring& target) {
    target = ini.ReadString(section, key, defaultText);
    ini.WriteString(section, key, target);
  };
  const auto flag = [&](const wchar_t* section, const wchar_t* key, bool defaultValue, CheckBox& box) {
    box.set_checked(ini.ReadBool(section, key, defaultValue));
    ini.WriteBool(section, key, box.checked());
  };
  const tavi::CapturePresets captureDefaults = DefaultCapturePresets();
  const tavi::TranscodePresets transcodeDefaults = DefaultTranscodePresets();

  itemIndex(keys::kResolution, keys::kCaptureKey, keys::kDefaultCaptureResolution, RadioGroup1);
  itemIndex(keys::kResolution, keys::kTranscodeKey, keys::kDefaultTranscodeResolution, RadioGroup3);
  itemIndex(keys::kCodec, keys::kCaptureKey, keys::kDefaultCaptureCodec, RadioGroup2);
  itemIndex(keys::kCodec, keys::kTranscodeKey, keys::kDefaultTranscodeCodec, RadioGroup4);
  text(keys::kCodecsCapture, keys::kX264, captureDefaults.x264, CapturePresets.x264);
  text(keys::kCodecsCapture, keys::kX265, captureDefaults.x265, CapturePresets.x265);
  text(keys::kCodecsCapture, keys::kH264, captureDefaults.h264, CapturePresets.h264);
  text(keys::kCodecsCapture, keys::kH265, captureDefaults.h265, CapturePresets.h265);
  text(keys::kCodecsCapture, keys::kAudio, captureDefaults.audio, CapturePresets.audio);
  text(keys::kCodecsTranscode, keys::kX264, transcodeDefaults.x264, TranscodePresets.x264);
  text(keys::kCodecsTranscode, keys::kX265, transcodeDefaults.x265, TranscodePresets.x265);
  text(keys::kCodecsTranscode, keys::kH264, transcodeDefaults.h264, TranscodePresets.h264);
  text(keys::kCodecsTranscode, keys::kH265, transcodeDefaults.h265, TranscodePresets.h265);
  text(keys::kCodecsTranscode, keys::kAudioFade, transcodeDefaults.audio_fade, TranscodePresets.audio_fade);
  text(keys::kCodecsTranscode, keys::kAudioNofade, transcodeDefaults.audio_nofade, TranscodePresets.audio_nofade);
  flag(keys::kCapture, keys::kFade, keys::kDefaultCaptureFade, CheckBox5);
  flag(keys::kCapture, keys::kPad, keys::kDefaultCapturePad, CheckBox6);
  flag(keys::kTranscode, keys::kFade, keys::kDefaultTranscodeFade, CheckBox3);
  flag(keys::kTranscode, keys::kPad, keys::kDefaultTranscodePad, CheckBox4);
  flag(keys::kGeneral, keys::kMusic, keys::kDefaultMusicMuted, AdvCheckBox1);  // setting the box reports no change
}

void MainWindow::LoadEmulatorValues() {
  const IniFile ini(Paths.EmulatorIni);
  CheckBox1.set_checked(ini.ReadBool(keys::kMisc, keys::kTapeTraps, keys::kDefaultTapeTraps));
  CheckBox2.set_checked(ini.ReadBool(keys::kMisc, keys::kTapeAutoStart, keys::kDefaultTapeAutoStart));
  // Any text but the four layouts leaves the item shown.
  if (const auto item = StereoItemForText(ini.ReadString(keys::kAy, keys::kStereo, keys::kDefaultStereo))) RadioGroup5.set_item_index(*item);
  ini.WriteString(keys::kVideo, keys::kFfmpegExec, EncoderIniValue(FfmpegName));
}

}  // namespace tavi::ui

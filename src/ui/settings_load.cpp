// Loading both INI files into the window at every showing. Each value is
// written back right after it is applied, so a first run creates every key
// with its default and out-of-range values are stored as the window shows them.
#include "settings/ini_file.h"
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

  itemIndex(L"RESOLUTION", L"capture", 8, RadioGroup1);
  itemIndex(L"RESOLUTION", L"transcode", 3, RadioGroup3);
  itemIndex(L"CODEC", L"capture", 0, RadioGroup2);
  itemIndex(L"CODEC", L"transcode", 1, RadioGroup4);
  text(L"CODECS_CAPTURE", L"x264", captureDefaults.x264, CapturePresets.x264);
  text(L"CODECS_CAPTURE", L"x265", captureDefaults.x265, CapturePresets.x265);
  text(L"CODECS_CAPTURE", L"h264", captureDefaults.h264, CapturePresets.h264);
  text(L"CODECS_CAPTURE", L"h265", captureDefaults.h265, CapturePresets.h265);
  text(L"CODECS_CAPTURE", L"audio", captureDefaults.audio, CapturePresets.audio);
  text(L"CODECS_TRANSCODE", L"x264", transcodeDefaults.x264, TranscodePresets.x264);
  text(L"CODECS_TRANSCODE", L"x265", transcodeDefaults.x265, TranscodePresets.x265);
  text(L"CODECS_TRANSCODE", L"h264", transcodeDefaults.h264, TranscodePresets.h264);
  text(L"CODECS_TRANSCODE", L"h265", transcodeDefaults.h265, TranscodePresets.h265);
  text(L"CODECS_TRANSCODE", L"audio_fade", transcodeDefaults.audio_fade, TranscodePresets.audio_fade);
  text(L"CODECS_TRANSCODE", L"audio_nofade", transcodeDefaults.audio_nofade, TranscodePresets.audio_nofade);
  flag(L"CAPTURE", L"fade", false, CheckBox5);
  flag(L"CAPTURE", L"pad", false, CheckBox6);
  flag(L"TRANSCODE", L"fade", true, CheckBox3);
  flag(L"TRANSCODE", L"pad", false, CheckBox4);
  flag(L"GENERAL", L"music", false, AdvCheckBox1);  // setting the box reports no change
}

void MainWindow::LoadEmulatorValues() {
  const IniFile ini(Paths.EmulatorIni);
  CheckBox1.set_checked(ini.ReadBool(L"MISC", L"TapeTraps", false));
  CheckBox2.set_checked(ini.ReadBool(L"MISC", L"TapeAutoStart", false));
  // Any text but the four layouts leaves the item shown.
  if (const auto item = StereoItemForText(ini.ReadString(L"AY", L"Stereo", L"ABC"))) RadioGroup5.set_item_index(*item);
  ini.WriteString(L"VIDEO", L"ffmpeg.exec", EncoderIniValue(FfmpegName));
}

}  // namespace tavi::ui

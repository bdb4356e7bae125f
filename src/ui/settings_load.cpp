// The window's two INI files: its own settings, loaded at every showing and
// saved by the buttons, and the emulator's values it shows.
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "settings/settings_texts.h"
#include "tools/ffmpeg_commands.h"
#include "ui/main_window.h"

namespace tavi::ui {

void MainWindow::LoadSettingsFile() { settings_.Load(IniFile(Paths.SettingsFile)); }

// START saves every choice of the window, the transcode ones included: a
// batch may follow the session.
void MainWindow::SaveCaptureChoices() const {
  settings_.Save(IniFile(Paths.SettingsFile), SettingsBinding::kCaptureChoices | SettingsBinding::kTranscodeChoices);
}

void MainWindow::SaveTranscodeChoices() const {
  settings_.Save(IniFile(Paths.SettingsFile), SettingsBinding::kTranscodeChoices);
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

// The creation and show handlers: they bring the window up in a fixed order,
// on which the later handlers rely (paths and NVENC results exist before the
// first showing; the settings are loaded after the NVENC rules).
#include <windows.h>

#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "tools/ffmpeg_commands.h"
#include "tools/nvenc_probe.h"
#include "tools/windows_bitness.h"
#include "transcode/capture_folder_scan.h"
#include "ui/main_window.h"

namespace tavi::ui {

namespace {

std::wstring CurrentDirectory() {
  std::wstring directory(MAX_PATH + 1, L'\0');
  const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(directory.size()), directory.data());
  directory.resize(length < directory.size() ? length : 0);
  return directory;
}

}  // namespace

void MainWindow::DecideBitness() {
  const bool windows64 = IsWindows64();
  SetWindowTextW(hwnd_, (std::wstring(kWindowCaption) + (windows64 ? L" (64 bit)" : L" (32 bit)")).c_str());
  ffmpegName_ = windows64 ? L"ffmpeg64" : L"ffmpeg";
}

void MainWindow::OnCreate() {
  DecideBitness();
  // The pictures are chosen first, before anything draws from the random generator.
  presentation_.ShowArtwork();
  scanTimer_.set_enabled(true);
  paths_ = FolderLayoutFor(CurrentDirectory());
  // Before the first showing: the Transcode button and the list match the
  // folder from the first moment, not from the first tick.
  ScanCaptureFolder();
  nvenc_ = ProbeNvenc(paths_.FfmpegDir, ffmpegName_);
  presentation_.WriteMusicFile(paths_.MusicFileName);
  presentation_.StartIntroTimer();
  presentation_.OpenMusic(paths_.MusicFileName, hwnd_);
  presentation_.SetUpIntro();
}

void MainWindow::OnShow() {
  transcode_.HideEmptyResolutionItems();
  status_.ShowNvencStatus(nvenc_.h264);
  capture_.DisableMissingNvenc(nvenc_);
  transcode_.DisableMissingNvenc(nvenc_);
  settings_.Load(IniFile(paths_.SettingsFile));
  presentation_.ApplyMuteRule();
  const IniFile emulator(paths_.EmulatorIni);
  capture_.ShowEmulatorValues(emulator);
  emulator.WriteString(keys::kVideo, keys::kFfmpegExec, EncoderIniValue(ffmpegName_));
  capture_.FallBackToCpuCodec(nvenc_);
  transcode_.FallBackToCpuCodec(nvenc_);
}

void MainWindow::ScanCaptureFolder() { transcode_.ShowCapturedVideos(ListCapturedVideos(paths_.CaptureDir)); }

void MainWindow::SaveSettings(unsigned groups) const { settings_.Save(IniFile(paths_.SettingsFile), groups); }

// The box is stored at once, not only with the other choices.
void MainWindow::OnMuteToggled() {
  SaveSettings(SettingsBinding::kMusicMute);
  presentation_.ApplyMuteRule();
}

}  // namespace tavi::ui

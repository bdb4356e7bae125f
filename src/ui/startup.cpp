// The creation and show handlers: they bring the window up in a fixed order,
// on which the later handlers rely (the paths exist before the first showing;
// the settings are loaded after the NVENC rules). The NVENC test encodes
// begin once the window has shown, so that they do not hold up its first
// drawing, and run on a thread of their own; their results apply when they end.
#include <windows.h>

#include "base/executable_folder.h"
#include "base/file_status.h"
#include "base/text_of_any_length.h"
#include "settings/ini_file.h"
#include "settings/settings_file_guard.h"
#include "settings/settings_keys.h"
#include "tools/ffmpeg_commands.h"
#include "tools/nvenc_probe.h"
#include "tools/windows_bitness.h"
#include "tools/folder_layout.h"
#include "transcode/capture_folder_scan.h"
#include "ui/codec_group_rules.h"
#include "ui/main_window.h"
#include "ui/nvenc_status_text.h"
#include "ui/window_messages.h"

namespace tavi::ui {

namespace {

std::wstring CurrentDirectory() {
  return TextOfAnyLength([](wchar_t* buffer, DWORD capacity) { return GetCurrentDirectoryW(capacity, buffer); });
}

std::wstring WindowsDirectory() {
  return TextOfAnyLength([](wchar_t* buffer, DWORD capacity) { return GetWindowsDirectoryW(buffer, capacity); });
}

}  // namespace

void MainWindow::ShowBitness() {
  windows64_ = IsWindows64();
  SetWindowTextW(hwnd_, (std::wstring(kWindowCaption) + (windows64_ ? L" (64 bit)" : L" (32 bit)")).c_str());
}

void MainWindow::ChooseEncoder() {
  ffmpegName_ = EncoderName(windows64_, StatusOfFile(EncoderProgramPath(paths_.FfmpegDir, L"ffmpeg64")).has_value(),
                            StatusOfFile(EncoderProgramPath(paths_.FfmpegDir, L"ffmpeg")).has_value());
}

void MainWindow::OnCreate() {
  ShowBitness();
  // The pictures are chosen first, before anything draws from the random generator.
  presentation_.ShowArtwork();
  scanTimer_.set_enabled(true);
  paths_ = FolderLayoutFor(ChooseBaseDir(CurrentDirectory(), WindowsDirectory(), RunningExecutableFolder()));
  ChooseEncoder();
  // Before the first listing: a change after it shows at a later tick.
  captureFolderWatch_.emplace(paths_.CaptureDir);
  // Before the first showing: the Transcode button and the list match the
  // folder from the first moment, not from the first tick.
  ScanCaptureFolder();
  presentation_.WriteMusicFile(paths_.MusicFileName);
  presentation_.StartIntroTimer();
  presentation_.OpenMusic(paths_.MusicFileName, hwnd_);
  presentation_.SetUpIntro();
}

// While the test encodes run, neither NVENC line shows and every NVENC
// choice is off (nvenc_ says none works yet); START and the Transcode button
// wait for them too.
void MainWindow::OnShow() {
  if (!shownOnce_) {
    shownOnce_ = true;
    // Posted: the showing and the first drawing come first.
    PostMessageW(hwnd_, kStartNvencTests, 0, 0);
  }
  transcode_.HideEmptyResolutionItems();
  if (nvenc_testing()) {
    status_.HideNvencStatus();
    capture_.set_start_enabled(false);
    transcode_.set_button_mode(TranscodePanel::ButtonMode::kBusy);
  } else {
    status_.ShowNvencStatus(nvenc_.h264);
  }
  for (RadioGroup* codecs : CodecGroups()) DisableMissingNvenc(*codecs, nvenc_);
  // Set aside before loading: the load then writes the defaults to a new file.
  const std::wstring setAside = SetAsideUnreadableSettings(paths_.SettingsFile);
  settings_.Load(IniFile(paths_.SettingsFile));
  if (!setAside.empty()) ShowWarningBox(setAside);
  ShowWhetherEverythingTranscoded();
  presentation_.ApplyMuteRule();
  // The emulator's file is the user's: one that cannot be read is left as it is.
  RequireReadableSettings(paths_.EmulatorIni);
  const IniFile emulator(paths_.EmulatorIni);
  capture_.ShowEmulatorValues(emulator);
  emulator.WriteString(keys::kVideo, keys::kFfmpegExec, EncoderIniValue(ffmpegName_));
  if (!nvenc_testing()) {
    for (RadioGroup* codecs : CodecGroups()) FallBackToCpuCodec(*codecs, nvenc_);
  }
}

void MainWindow::StartNvencTests() {
  if (nvencTest_ || nvencTested_) return;  // posted once by the first showing; a repeat does nothing
  nvencCancel_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const HANDLE cancel = nvencCancel_.get();
  nvencTest_ = std::make_unique<BackgroundJob>(hwnd_, kNvencTested, [this, cancel] {
    nvencResults_ = ProbeNvenc(paths_.FfmpegDir, ffmpegName_, cancel);
  });
}

void MainWindow::OnNvencTested() {
  if (!nvencTest_) return;  // a stray or repeated message: no test encode ran
  std::exchange(nvencTest_, nullptr)->Finish();
  nvencTested_ = true;
  nvenc_ = nvencResults_.support();
  status_.SetNvencDetails(NvencStatusDetails(nvencResults_, paths_.FfmpegDir + L"\\" + kNvencProbeInputName,
                                             NvencProbeOutput(paths_.FfmpegDir)));
  ApplyNvencResults();
}

// What the show handler applies when the results are known, and the buttons
// that waited for them.
void MainWindow::ApplyNvencResults() {
  status_.ShowNvencStatus(nvenc_.h264);
  for (RadioGroup* codecs : CodecGroups()) EnableWorkingNvenc(*codecs, nvenc_);
  for (RadioGroup* codecs : CodecGroups()) FallBackToCpuCodec(*codecs, nvenc_);
  if (!long_job_running()) {
    capture_.set_start_enabled(true);
    transcode_.set_button_mode(TranscodePanel::ButtonMode::kTranscode);
  }
  OfferToContinueInterruptedBatch();
}

// The window is going: a running test encode is ended, not waited for.
void MainWindow::EndNvencTests() {
  if (nvencCancel_) SetEvent(nvencCancel_.get());
  nvencTest_.reset();
}

void MainWindow::ScanCaptureFolder() {
  const std::vector<std::wstring> captures = ListCapturedVideos(paths_.CaptureDir);
  const bool changed = captures != transcode_.captured_videos();
  transcode_.ShowCapturedVideos(captures);
  if (changed) ShowWhetherEverythingTranscoded();
}

void MainWindow::RescanIfFolderChanged() {
  if (!captureFolderWatch_ || captureFolderWatch_->ListAgain()) ScanCaptureFolder();
}

void MainWindow::SaveSettings(unsigned groups) const { settings_.Save(IniFile(paths_.SettingsFile), groups); }

// The box is stored at once, not only with the other choices.
void MainWindow::OnMuteToggled() {
  SaveSettings(SettingsBinding::kMusicMute);
  // A job keeps the music off; its end applies the box as it is then.
  if (!long_job_running()) presentation_.ApplyMuteRule();
}

}  // namespace tavi::ui

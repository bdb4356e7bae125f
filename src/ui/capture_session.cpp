// START: one emulator session, from saving the choices to the offer of
// transcoding what was captured.
#include "ui/capture_session.h"

#include "capture/capture_parameters.h"
#include "base/local_time.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "tools/ffmpeg_commands.h"
#include "tools/process_runner.h"
#include "ui/long_job.h"
#include "ui/main_window.h"
#include "ui/window_rules.h"

namespace tavi::ui {

CaptureSession::CaptureSession(HWND window, const FolderLayout& paths, const std::wstring& applicationTitle)
    : window_(window), paths_(paths), applicationTitle_(applicationTitle) {}

void CaptureSession::RunEmulator() const {
  ShowWindow(window_, SW_HIDE);
  CreateDirectoryW(paths_.CaptureDir.c_str(), nullptr);
  // The emulator resolves its relative paths against its own folder; the
  // program's own paths are absolute, so the directory stays there.
  SetCurrentDirectoryW(paths_.EmulatorDir.c_str());
  RunAndWait(EmulatorCommandLine(paths_.EmulatorDir), SW_SHOW);
  ShowWindow(window_, SW_SHOW);
}

bool CaptureSession::OfferToTranscode(int listed) const {
  return listed > 0 && MessageBoxW(window_, L"Transcode the captured video?", applicationTitle_.c_str(),
                                   MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void MainWindow::ConfigureEmulator() {
  // With no size or codec selected there is nothing to compose; the emulator
  // then gets the arguments of the previous START.
  if (const auto parm = CaptureFfmpegParm(RadioGroup1.item_index(), RadioGroup2.item_index(), CheckBox6.checked(),
                                          CheckBox5.checked(), CapturePresets))
    lastCaptureParm_ = *parm;
  EmulatorSessionValues values;
  values.TapeTraps = CheckBox1.checked();
  values.TapeAutoStart = CheckBox2.checked();
  values.StereoItem = RadioGroup5.item_index();
  values.FfmpegParm = lastCaptureParm_;
  values.FfmpegVout = CaptureOutputPattern(LocalNow(), RadioGroup1.item_index() == kRawVideoItem);
  const IniFile emulator(Paths.EmulatorIni);
  for (const IniWrite& write : EmulatorSessionWrites(values)) emulator.WriteString(write.section, write.key, write.value);
}

void MainWindow::Button1Click() {
  if (longJobRunning_) return;
  LongJobGuard job(*this);
  SaveCaptureChoices();
  ConfigureEmulator();
  const CaptureSession session(hwnd_, Paths, applicationTitle_);
  session.RunEmulator();
  StopMusic();  // the show handler may have started it
  checkfiles();
  if (session.OfferToTranscode(FileListBox1.count())) TranscodeCapturedVideos(job, /*report=*/false);
}

}  // namespace tavi::ui

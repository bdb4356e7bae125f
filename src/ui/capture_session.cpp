// START: one emulator session, from saving the choices to the offer of
// transcoding what was captured.
#include <windows.h>

#include "capture/capture_parameters.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "base/local_time.h"
#include "tools/ffmpeg_commands.h"
#include "tools/process_runner.h"
#include "ui/main_window.h"
#include "ui/window_rules.h"

namespace tavi::ui {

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
  StopMusic();
  Timer1.set_enabled(false);
  try {
    SaveCaptureChoices();
    ConfigureEmulator();
    longJobRunning_ = true;
    Button1.set_enabled(false);
    Button2.set_enabled(false);
    missingOutputs_.clear();
    ShowWindow(hwnd_, SW_HIDE);
    CreateDirectoryW(Paths.CaptureDir.c_str(), nullptr);
    // The emulator resolves its relative paths against its own folder; the
    // program's own paths are absolute, so the directory stays there.
    SetCurrentDirectoryW(Paths.EmulatorDir.c_str());
    RunAndWait(EmulatorCommandLine(Paths.EmulatorDir), SW_SHOW);
    ShowWindow(hwnd_, SW_SHOW);  // runs the show handler again
    StopMusic();
    checkfiles();
    if (FileListBox1.count() > 0 &&
        MessageBoxW(hwnd_, L"Transcode the captured video?", applicationTitle_.c_str(),
                    MB_YESNO | MB_ICONQUESTION) == IDYES) {
      intro_.set_running(false);
      TranscodeBatch(/*report=*/false);
      if (!closeRequested_) {
        PlayCompletionSound();
        intro_.set_running(true);
        ShowRenderFinished();
      }
    }
  } catch (...) {
    EndLongJob();
    throw;
  }
  EndLongJob();
}

}  // namespace tavi::ui

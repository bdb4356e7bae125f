// The capture folder scan, the transcode job and the batch of the
// "Transcode captured video" button.
#include <windows.h>

#include "base/app_error.h"
#include "base/executable_folder.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "base/local_time.h"
#include "tools/ffmpeg_commands.h"
#include "tools/process_runner.h"
#include "transcode/capture_folder_scan.h"
#include "transcode/fade_filter.h"
#include "transcode/output_names.h"
#include "ui/main_window.h"

namespace tavi::ui {

namespace {

// The source's last write in local time, as the packed file date keeps it.
CalendarTime PackedLastWriteTime(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  FILETIME local{};
  SYSTEMTIME calendar{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes) ||
      !FileTimeToLocalFileTime(&attributes.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &calendar))
    throw AppError(L"Invalid argument to date encode");
  const auto packed = PackedFileDateTime(CalendarTimeOf(calendar));
  if (!packed) throw AppError(L"Invalid argument to date encode");
  return *packed;
}

bool FileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

void MainWindow::checkfiles() {
  const std::vector<std::wstring> names = ListCapturedVideos(Paths.CaptureDir);
  FileListBox1.Assign(names);
  ScanCount = static_cast<int>(names.size());
  Button2.set_enabled(ScanCount != 0 && !longJobRunning_);
}

void MainWindow::Timer1Timer() { checkfiles(); }

void MainWindow::fade() {
  if (!CheckBox3.checked()) {
    JobValues.FadeFilter.clear();
    return;
  }
  std::string probeOutput;
  RunCaptureOutput(DurationProbeProgram(Paths.FfmpegDir), DurationProbeArguments(TranscodeInput), probeOutput);
  JobValues.FadeFilter = FadeFilterFromProbeOutput(probeOutput);
}

void MainWindow::codec() { JobValues.ApplyCodec(RadioGroup4.item_index(), TranscodePresets); }

void MainWindow::acodec() {
  JobValues.ApplyAudio(CheckBox3.checked(), FileListBox1.at(TranscodeIndex), TranscodePresets);
}

void MainWindow::resolution() { JobValues.ApplyResolution(RadioGroup3.item_index()); }

void MainWindow::TranscodeJob(bool report) {
  const std::wstring entry = FileListBox1.at(TranscodeIndex);
  TranscodeInput = TranscodeInputPath(Paths.CaptureDir, entry);
  CaptureTime = PackedLastWriteTime(TranscodeInput);
  OutputBase = tavi::OutputBase(Paths.TranscodeDir, entry, CaptureTime);
  fade();
  codec();
  acodec();
  resolution();
  TranscodeCommand command;
  command.ExecutableFolder = RunningExecutableFolder();
  command.FfmpegName = FfmpegName;
  command.Report = report;
  command.Input = TranscodeInput;
  command.ScaleFilter = JobValues.ScaleFilter(CheckBox4.checked());
  command.FadeFilter = JobValues.FadeFilter;
  command.VideoArgs = JobValues.VideoArgs;
  command.AudioArgs = JobValues.AudioArgs;
  command.OutputBase = OutputBase;
  // The log's name goes to this encoder alone, so no later probe or capture
  // overwrites the log by inheriting it.
  const EnvironmentVariable report_file{L"FFREPORT", FfreportValue(OutputBase)};
  const ULONGLONG encodeStart = GetTickCount64();
  RunAndWait(TranscodeCommandLine(command), SW_SHOW, report_file);
  const auto elapsed = static_cast<long long>(GetTickCount64() - encodeStart);
  const std::wstring encoded = EncodedOutputPath(OutputBase);
  if (!FileExists(encoded)) {
    missingOutputs_.push_back(entry + L" (log: " + OutputBase + L".log)");
    return;
  }
  // Never replaces a file: when the final name exists, the output keeps its first name.
  MoveFileW(encoded.c_str(), FinalOutputPath(OutputBase, elapsed).c_str());
}

void MainWindow::TranscodeBatch(bool report) {
  const int count = FileListBox1.count();
  if (count < 1) return;
  CreateDirectoryW(Paths.TranscodeDir.c_str(), nullptr);
  TranscodeIndex = 0;
  for (int job = 0; job < count && !closeRequested_; ++job) {
    TranscodeJob(report);
    ++TranscodeIndex;
  }
}

void MainWindow::ShowRenderFinished() {
  if (missingOutputs_.empty()) {
    MessageBoxW(hwnd_, L"Render is FINISHED!!!", applicationTitle_.c_str(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  std::wstring text = L"Render is FINISHED!!!\n\nThese files produced no output:";
  for (const std::wstring& missing : missingOutputs_) text += L"\n" + missing;
  MessageBoxW(hwnd_, text.c_str(), applicationTitle_.c_str(), MB_OK | MB_ICONWARNING);
}

// Brings back everything a long job switched off; also runs when an error
// ends the job, before the error box is shown.
void MainWindow::EndLongJob() {
  longJobRunning_ = false;
  if (!IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_SHOW);
  intro_.set_running(true);
  Timer1.set_enabled(true);
  Button1.set_enabled(true);
  Button2.set_enabled(ScanCount != 0);
  ApplyMuteRule();
  if (closeRequested_) PostMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void MainWindow::Button2Click() {
  if (longJobRunning_) return;
  StopMusic();
  Timer1.set_enabled(false);
  intro_.set_running(false);
  longJobRunning_ = true;
  Button1.set_enabled(false);
  Button2.set_enabled(false);
  missingOutputs_.clear();
  try {
    SaveTranscodeChoices();
    TranscodeBatch(/*report=*/true);
  } catch (...) {
    EndLongJob();
    throw;
  }
  if (closeRequested_) {
    EndLongJob();
    return;
  }
  intro_.set_running(true);
  PlayCompletionSound();
  ShowRenderFinished();
  EndLongJob();
}

}  // namespace tavi::ui

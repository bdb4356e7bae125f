// The creation and show handlers: they bring the window up in a fixed order,
// on which the later handlers rely (paths and NVENC flags exist before the
// first showing; the settings are loaded after the NVENC rules).
#include <windows.h>

#include <utility>

#include "tools/windows_bitness.h"
#include "tools/ffmpeg_commands.h"
#include "tools/process_runner.h"
#include "ui/main_window.h"

namespace tavi::ui {

namespace {

std::wstring CurrentDirectory() {
  std::wstring directory(MAX_PATH + 1, L'\0');
  const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(directory.size()), directory.data());
  directory.resize(length < directory.size() ? length : 0);
  return directory;
}

// A probe passed when its output exists and is not empty.
bool FileHasContent(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  const bool hasContent = GetFileSizeEx(file, &size) && size.QuadPart > 0;
  CloseHandle(file);
  return hasContent;
}

}  // namespace

void MainWindow::DecideBitness() {
  const bool windows64 = IsWindows64();
  SetWindowTextW(hwnd_, (std::wstring(kWindowCaption) + (windows64 ? L" (64 bit)" : L" (32 bit)")).c_str());
  FfmpegName = windows64 ? L"ffmpeg64" : L"ffmpeg";
}

// Each probe judges only the file its own encode wrote: a file left from an
// earlier run, or from the other probe, is removed before the encode starts.
void MainWindow::ProbeNvenc() {
  const std::wstring testFile = NvencProbeOutput(Paths.FfmpegDir);
  const std::pair<bool*, const wchar_t*> probes[] = {{&NvencH264Available, kNvencH264Encoder},
                                                     {&NvencHevcAvailable, kNvencHevcEncoder}};
  for (const auto& [flag, encoder] : probes) {
    DeleteFileW(testFile.c_str());
    RunAndWait(NvencProbeCommandLine(Paths.FfmpegDir, FfmpegName, encoder), SW_HIDE);
    if (FileHasContent(testFile)) *flag = true;
  }
  DeleteFileW(testFile.c_str());
}

void MainWindow::FormCreate() {
  DecideBitness();
  // Artwork is chosen here, before anything draws from the random generator.
  LoadArtwork();
  Timer1.set_enabled(true);
  Paths = FolderLayoutFor(CurrentDirectory());
  // Before the first showing: the Transcode button and the list match the
  // folder from the first moment, not from the first tick.
  checkfiles();
  ProbeNvenc();
  WriteMusicFile();
  TimerIntro.set_enabled(true);
  SetUpPlayer();
  SetUpIntro();
  ImageDravonil.Destroy();
  intro_.set_running(true);
}

void MainWindow::Show() {
  HideEmptyTranscodeItems();
  ShowNvencStatus(NvencH264Available);
  DisableMissingNvenc(NvencH264Available, NvencHevcAvailable);
  LoadSettingsFile();
  ApplyMuteRule();
  LoadEmulatorValues();
  FallBackToCpuCodecs(NvencH264Available, NvencHevcAvailable);
}

}  // namespace tavi::ui

#include "batch_work.h"

#include <chrono>

#include "tools/windows_bitness.h"
#include "settings/settings_texts.h"
#include "base/local_time.h"
#include "tools/ffmpeg_commands.h"
#include "tools/process_runner.h"
#include "transcode/capture_folder_scan.h"
#include "transcode/fade_filter.h"
#include "transcode/output_names.h"
#include "transcode/transcode_job_values.h"

namespace tavi::bench {

namespace {

TranscodePresets Presets() {
  TranscodePresets presets = DefaultTranscodePresets();
  presets.x264 = BenchX264();
  return presets;
}

// The source's last write in local time, through the packed file date.
CalendarTime CaptureTimeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  FILETIME local{};
  SYSTEMTIME t{};
  GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes);
  FileTimeToLocalFileTime(&attributes.ftLastWriteTime, &local);
  FileTimeToSystemTime(&local, &t);
  return PackedFileDateTime(CalendarTimeOf(t)).value_or(CalendarTime{});
}

// One job's work, composed as the job composes it.
void TranscodeDirectly(const Folders& folders, const TranscodePresets& presets, const std::wstring& entry) {
  const std::wstring input = TranscodeInputPath(folders.capture, entry);
  const std::wstring outputBase = OutputBase(folders.transcode, entry, CaptureTimeOf(input));
  std::string probeOutput;
  RunCaptureOutput(DurationProbeProgram(folders.ffmpeg), DurationProbeArguments(input), probeOutput);
  TranscodeJobValues values;
  values.FadeFilter = FadeFilterFromProbeOutput(probeOutput);
  values.ApplyCodec(0, presets);
  values.ApplyAudio(true, entry, presets);
  values.ApplyResolution(0);

  TranscodeCommand command;
  command.ExecutableFolder = folders.base + L"\\";
  command.FfmpegName = IsWindows64() ? L"ffmpeg64" : L"ffmpeg";
  command.Report = true;
  command.Input = input;
  command.ScaleFilter = values.ScaleFilter(true);
  command.FadeFilter = values.FadeFilter;
  command.VideoArgs = values.VideoArgs;
  command.AudioArgs = values.AudioArgs;
  command.OutputBase = outputBase;
  const ULONGLONG start = GetTickCount64();
  RunAndWait(TranscodeCommandLine(command), SW_SHOW, EnvironmentVariable{L"FFREPORT", FfreportValue(outputBase)});
  const auto elapsed = static_cast<long long>(GetTickCount64() - start);
  MoveFileW(EncodedOutputPath(outputBase).c_str(), FinalOutputPath(outputBase, elapsed).c_str());
}

}  // namespace

std::wstring BenchX264() {
  wchar_t value[1024] = {};
  const DWORD length = GetEnvironmentVariableW(L"TAVI_BENCH_X264", value, static_cast<DWORD>(std::size(value)));
  const std::wstring chosen = length && length < std::size(value) ? std::wstring(value, length) : L"";
  if (chosen.empty()) return kQuickX264;
  return chosen == L"builtin" ? DefaultTranscodePresets().x264 : chosen;
}

std::string SettingsText() {
  const std::wstring x264 = BenchX264();
  return "[RESOLUTION]\r\ntranscode=0\r\n[CODEC]\r\ntranscode=0\r\n[CODECS_TRANSCODE]\r\nx264=" +
         std::string(x264.begin(), x264.end()) + "\r\n[TRANSCODE]\r\nfade=1\r\npad=1\r\n";
}

Folders FoldersAt(const std::wstring& base) {
  return {base, base + L"\\ffmpeg", base + L"\\capture_video", base + L"\\transcode_video"};
}

std::wstring OutputBaseOf(const Folders& folders, const std::wstring& entry) {
  return OutputBase(folders.transcode, entry, CaptureTimeOf(TranscodeInputPath(folders.capture, entry)));
}

DWORD DirectBatchMilliseconds(const std::wstring& base) {
  const Folders folders = FoldersAt(base);
  const TranscodePresets presets = Presets();
  try {
    const auto start = std::chrono::steady_clock::now();
    // As the batch does, the folder is made first and the list is taken once.
    CreateDirectoryW(folders.transcode.c_str(), nullptr);
    for (const std::wstring& entry : ListCapturedVideos(folders.capture)) TranscodeDirectly(folders, presets, entry);
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  } catch (...) {
    return static_cast<DWORD>(-1);
  }
}

}  // namespace tavi::bench

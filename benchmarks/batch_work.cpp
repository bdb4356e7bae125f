#include "batch_work.h"

#include <chrono>

#include "base/local_time.h"
#include "settings/settings_texts.h"
#include "tools/windows_bitness.h"
#include "transcode/batch_runner.h"
#include "transcode/capture_folder_scan.h"
#include "transcode/output_names.h"
#include "transcode/windows_transcode_platform.h"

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

// The batch's own choices: 1280*720, H.264 on the processor, fade-out, 16:9.
class FixedChoices : public TranscodeBatchHost {
 public:
  TranscodeChoices CurrentChoices() override { return {0, 0, true, true}; }
};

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
    // The program's own batch runner on the same system calls, without the window.
    TranscodeBatchSettings settings;
    settings.Paths = FolderLayoutFor(folders.base);
    settings.Presets = presets;
    settings.FfmpegName = IsWindows64() ? L"ffmpeg64" : L"ffmpeg";
    settings.ExecutableFolder = folders.base + L"\\";
    settings.Report = true;
    WindowsTranscodePlatform platform;
    FixedChoices choices;
    const TranscodeBatchReport report =
        TranscodeBatchRunner().Run(settings, ListCapturedVideos(folders.capture), platform, choices);
    if (report.AnyFailed()) return static_cast<DWORD>(-1);
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  } catch (...) {
    return static_cast<DWORD>(-1);
  }
}

}  // namespace tavi::bench

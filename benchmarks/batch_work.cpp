#include "batch_work.h"

#include <optional>
#include <utility>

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

// Runs the duration probes for real (the fade-out needs their numbers) and
// writes each step of the batch as a line of a batch file instead of doing it.
class ComposingPlatform : public WindowsTranscodePlatform {
 public:
  explicit ComposingPlatform(std::wstring probeOutput) : probeOutput_(std::move(probeOutput)) {
    script_ = "@echo off\r\n";
  }

  bool ok() const { return ok_; }
  const std::string& script() const { return script_; }

  DurationProbeRun RunDurationProbe(const std::wstring& program, const std::wstring& arguments) override {
    DurationProbeRun run = WindowsTranscodePlatform::RunDurationProbe(program, arguments);
    if (run.TimedOut || run.Printed.empty()) ok_ = false;
    // In its own folder, as the program runs it.
    Line(L"cd /d \"" + program.substr(0, program.find_last_of(L'\\')) + L"\"");
    Line(L"\"" + program + L"\" " + arguments + L" >\"" + probeOutput_ + L"\" 2>&1");
    return run;
  }

  // The job's command line without "-progress".
  std::optional<std::wstring> OpenProgressChannel() override { return std::nullopt; }

  bool CreateNewFile(const std::wstring& path) override {
    if (!WindowsTranscodePlatform::CreateNewFile(path)) return false;
    reserved_ = path;
    return true;
  }

  EncoderExit RunEncoder(const std::wstring& commandLine, const std::wstring& ffreport, const std::wstring& workingDir,
                         EncoderProgressSink&) override {
    // The output is the command line's last word, quoted.
    const size_t close = commandLine.find_last_of(L'"');
    const size_t open = close == std::wstring::npos || close == 0 ? std::wstring::npos
                                                                   : commandLine.find_last_of(L'"', close - 1);
    if (open == std::wstring::npos) {
      ok_ = false;
      return {};
    }
    const std::wstring output = commandLine.substr(open + 1, close - open - 1);
    const std::wstring outputBase = output.substr(0, output.size() - 4);  // without ".mp4"
    const auto nameOf = [](const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); };
    Line(L"cd /d \"" + workingDir + L"\"");
    Line(L"set \"FFREPORT=" + ffreport + L"\"");
    Line(L"start \"\" /wait " + commandLine);
    Line(L"set FFREPORT=");
    Line(L"ren \"" + output + L"\" \"" + nameOf(FinalOutputPath(outputBase, 0)) + L"\"");
    Line(L"ren \"" + reserved_ + L"\" \"" + nameOf(outputBase) + L".log\"");
    return {};  // nothing ran: the job then finds no output and removes its empty report
  }

 private:
  // One line; a batch file reads "%" as the start of a variable, and its
  // text in the console's code page, so only plain ASCII is written.
  void Line(const std::wstring& text) {
    for (wchar_t c : text) {
      if (c > 0x7e || c < 0x20) ok_ = false;
      if (c == L'%') script_ += '%';
      script_ += static_cast<char>(c);
    }
    script_ += "\r\n";
  }

  std::wstring probeOutput_;
  std::wstring reserved_;  // the report name the job reserved last
  std::string script_;
  bool ok_ = true;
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

std::string DirectBatchFile(const std::wstring& base) {
  const Folders folders = FoldersAt(base);
  TranscodeBatchSettings settings;
  settings.Paths = FolderLayoutFor(folders.base);
  settings.Presets = Presets();
  settings.FfmpegName = IsWindows64() ? L"ffmpeg64" : L"ffmpeg";
  settings.ExecutableFolder = folders.base + L"\\";
  settings.Report = true;
  ComposingPlatform platform(folders.base + L"\\probe.txt");
  FixedChoices choices;
  try {
    TranscodeBatchRunner().Run(settings, ListCapturedVideos(folders.capture), platform, choices);
  } catch (...) {
    return {};
  }
  return platform.ok() ? platform.script() : std::string{};
}

}  // namespace tavi::bench

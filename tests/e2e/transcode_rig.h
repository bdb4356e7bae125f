#pragma once
// A base folder with the program, the real FFmpeg tools and captured clips,
// and the steps every transcode test takes through the window.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <utility>

#include "base_folder.h"
#include "uia.h"

namespace tavi::test {

struct StreamFacts {
  std::string videoCodec, audioCodec;
  int width = 0, height = 0;
  double duration = 0;
};

// Calls `take` with each "key=value" line of ffprobe's default output.
template <typename Take>
void ForEachProbedValue(const std::string& text, Take take) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto eq = line.find('=');
    if (eq != std::string::npos) take(line.substr(0, eq), line.substr(eq + 1));
  }
}

class TranscodeRig {
 public:
  // `settings`: the text of tavimorunder.ini before the start; the program
  // lies in `programFolder` inside the test's folder, or in that folder
  // itself, named as it ships whichever build `builtProgram` names.
  explicit TranscodeRig(const std::string& settings, const fs::path& programFolder = {},
                        const std::wstring& builtProgram = L"Tavimorunder.exe")
      : base(programFolder) {
    base.MakeDirs(L"UNREAL");
    base.MakeDirs(L"capture_video");
    exe = base.CopyProgram(L"Tavimorunder.exe", builtProgram);
    ready = base.InstallRealFfmpeg();
    base.WriteFile(L"tavimorunder.ini", settings);
  }

  // Copies a test clip into capture_video under `name`, last written at the given local time.
  fs::path AddClip(const std::wstring& fixture, const std::wstring& name, WORD year = 2023, WORD month = 4,
                   WORD day = 7, WORD hour = 14, WORD minute = 5, WORD second = 9) const {
    const fs::path target = base / L"capture_video" / name;
    fs::copy_file(BinDir().parent_path() / L"fixtures" / fixture, target, fs::copy_options::overwrite_existing);
    SetLocalWriteTime(target.wstring(), year, month, day, hour, minute, second);
    return target;
  }

  // Writes `bytes` into capture_video under `name`, last written when AddClip's clips are.
  void AddFile(const std::wstring& name, const std::string& bytes) const {
    base.WriteFile(fs::path(L"capture_video") / name, bytes);
    SetLocalWriteTime((base / L"capture_video" / name).wstring(), 2023, 4, 7, 14, 5, 9);
  }

  // Every source's bytes and last write time: a batch must change none.
  std::map<std::wstring, std::pair<std::string, std::uint64_t>> Sources() const {
    std::map<std::wstring, std::pair<std::string, std::uint64_t>> sources;
    for (const std::wstring& name : base.List(L"capture_video"))
      sources[name] = {base.ReadFile(fs::path(L"capture_video") / name),
                       LastWriteTicks(base / L"capture_video" / name)};
    return sources;
  }

  // The last write time as the system keeps it, in 100 ns steps: the MinGW
  // build of std::filesystem reads a date as late as 2110 as some other time.
  static std::uint64_t LastWriteTicks(const fs::path& file) {
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &attributes)) return 0;
    return (std::uint64_t{attributes.ftLastWriteTime.dwHighDateTime} << 32) | attributes.ftLastWriteTime.dwLowDateTime;
  }

  // Starts the program and waits until its start-up checks have ended.
  HWND Start() {
    program = std::make_unique<Program>(exe.wstring(), base.path().wstring());
    window = program->WaitForWindow();
    if (window && !WaitForStartUpChecks(window)) window = nullptr;
    return window;
  }

  HWND TranscodeButton() const { return FindControl(window, L"Transcode captured video"); }

  bool WaitForTranscodeButton(bool enabled, Duration timeout = 10s) const {
    const HWND button = TranscodeButton();
    return WaitUntil([&] { return (IsWindowEnabled(button) != FALSE) == enabled; }, timeout);
  }

  // Presses "Transcode captured video" and returns the box that ends the batch.
  std::optional<MessageBoxInfo> RunBatch(Duration timeout = 300s) {
    if (!WaitForTranscodeButton(true) || !PressAsync(TranscodeButton())) return {};
    return program->WaitForMessageBox(timeout);
  }

  // Presses "Stop after this file" during a batch: the button then reads
  // "Stopping after this file" and can no longer be pressed.
  void PressStopAfterThisFile(HWND button) const {
    EXPECT_EQ(CaptionOf(button), L"Stop after this file");
    ASSERT_TRUE(PressAsync(button));
    EXPECT_TRUE(WaitUntil([&] { return CaptionOf(button) == L"Stopping after this file"; }, 10s));
    EXPECT_FALSE(IsWindowEnabled(button));
  }

  // Waits until the encoder works on the source `stem` (captured at AddClip's
  // default time): its output has appeared under its first name and holds at
  // least `bytes` bytes.
  bool WaitUntilEncoding(const std::wstring& stem, std::uintmax_t bytes = 0, Duration timeout = 120s) const {
    const fs::path output = base / L"transcode_video" / (stem + L"_07.04.2023_14-05-08.mp4");
    return WaitUntil(
        [&] {
          std::error_code error;
          const std::uintmax_t size = fs::file_size(output, error);
          return !error && size >= bytes;
        },
        timeout);
  }

  // The window between long jobs: START enabled, the Transcode button enabled
  // by the next scan (the sources stay in the capture folder).
  void ExpectIdle() const {
    EXPECT_TRUE(IsWindowEnabled(FindControl(window, L"START UnrealTSL")));
    EXPECT_TRUE(WaitForTranscodeButton(true));
  }

  // What transcode_video holds of the batches' making: every name but the
  // program's hidden record of the captures it transcoded.
  std::vector<std::wstring> TranscodeFolder() const {
    std::vector<std::wstring> names = base.List(L"transcode_video");
    std::erase(names, L".tavimorunder-transcoded");
    return names;
  }

  // Names in transcode_video matching `pattern` (an ECMAScript regex over the whole name).
  std::vector<std::wstring> Outputs(const std::wstring& pattern) const {
    std::vector<std::wstring> matches;
    const std::wregex re(pattern);
    for (const std::wstring& name : base.List(L"transcode_video"))
      if (std::regex_match(name, re)) matches.push_back(name);
    return matches;
  }

  fs::path Tool(const wchar_t* name) const { return base / L"ffmpeg" / name; }

  // A probe that printed nothing at all is run once more: on a busy machine
  // Wine now and then fails to start a tool, and the test measures the file,
  // not that start.
  StreamFacts Probe(const fs::path& file) const {
    const auto probe = [&] {
      return RunTool(Tool(L"ffprobe.exe").wstring(),
                     L"-v error -show_entries stream=codec_type,codec_name,width,height:format=duration -of "
                     L"default=noprint_wrappers=1 \"" + file.wstring() + L"\"");
    };
    std::string text = probe();
    if (text.empty()) text = probe();
    StreamFacts facts;
    std::string codec;
    ForEachProbedValue(text, [&](const std::string& key, const std::string& value) {
      if (key == "codec_name") codec = value;
      if (key == "codec_type" && value == "video") facts.videoCodec = codec;
      if (key == "codec_type" && value == "audio") facts.audioCodec = codec;
      if (key == "width") facts.width = std::atoi(value.c_str());
      if (key == "height") facts.height = std::atoi(value.c_str());
      if (key == "duration") facts.duration = std::atof(value.c_str());
    });
    return facts;
  }

  // Mean brightness (0-255) of the frame at `seconds`, or of the last frames
  // when `seconds` is negative (counted from the end).
  double Brightness(const fs::path& file, double seconds) const {
    const std::wstring position = seconds < 0 ? L"-sseof " + std::to_wstring(seconds) : L"-ss " + std::to_wstring(seconds);
    const std::wstring frames = seconds < 0 ? L"" : L" -frames:v 1";
    const std::string text = RunTool(Tool(L"ffmpeg64.exe").wstring(),
                                     L"-hide_banner -loglevel info " + position + L" -i \"" + file.wstring() +
                                         L"\"" + frames + L" -an -vf signalstats,metadata=print -f null -");
    double last = -1;
    const std::string key = "lavfi.signalstats.YAVG=";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
      last = std::atof(text.c_str() + at + key.size());
    return last;
  }

  BaseFolder base;
  fs::path exe;
  bool ready = false;
  std::unique_ptr<Program> program;
  HWND window = nullptr;
};

// What AddClip's default capture time puts after an output's stem.
inline const std::wstring kStamp = L"_07.04.2023_14-05-08";

// `text` with the characters that mean something in a regular expression escaped.
inline std::wstring RegexEscaped(const std::wstring& text) {
  return std::regex_replace(text, std::wregex(LR"([.^$|()\[\]{}*+?\\])"), L"\\$&");
}

// Settings with quick encoder arguments, so tests that are not about the
// built-in arguments run fast.
inline std::string QuickSettings(bool fade, bool pad) {
  return std::string("[RESOLUTION]\r\ntranscode=0\r\n[CODEC]\r\ntranscode=0\r\n") +
         "[CODECS_TRANSCODE]\r\nx264=-c:v libx264 -preset ultrafast -pix_fmt yuv420p -r 25\r\n" +
         "[TRANSCODE]\r\nfade=" + (fade ? "1" : "0") + "\r\npad=" + (pad ? "1" : "0") + "\r\n";
}

}  // namespace tavi::test

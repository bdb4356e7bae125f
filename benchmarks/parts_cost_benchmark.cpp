// What encoding a long file in parts costs an uninterrupted encode: the
// program's own command lines for one clip, once as one piece and once in
// parts of a minute followed by their join, in alternating rounds, each
// encoder hidden in the clip's folder. Prints each side's median wall time
// with min-max and the median of the per-round ratio (parts + join against
// one piece).
//
//   export TAVI_FFMPEG_DIR='Z:\path\to\ffmpeg-win64'
//   wine64 tavi_parts_cost_benchmark.exe [rounds (4)] [clip (clip_130s.mp4)] [x264 arguments (the program's own)]
//
// The clip comes from the end-to-end tests' fixtures; the fade-out is on, as
// a new settings file has it. The join is an uninterrupted job's: it copies
// the parts' video and sound.
#include <windows.h>

#include <chrono>
#include <functional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "settings/settings_texts.h"
#include "summary.h"
#include "tools/ffmpeg_commands.h"
#include "tools/process_runner.h"
#include "transcode/encode_parts.h"
#include "transcode/fade_filter.h"
#include "transcode/transcode_job_values.h"

namespace fs = std::filesystem;
using namespace tavi;

namespace {

std::wstring Environment(const wchar_t* name) {
  wchar_t value[4096] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, static_cast<DWORD>(std::size(value)));
  return length && length < std::size(value) ? value : L"";
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? _wtoi(argv[1]) : 4;
  const std::wstring clipName = argc > 2 ? argv[2] : L"clip_130s.mp4";
  const std::wstring ffmpegDir = Environment(L"TAVI_FFMPEG_DIR");
  if (ffmpegDir.empty() || !fs::exists(fs::path(ffmpegDir) / L"ffmpeg64.exe")) {
    std::printf("TAVI_FFMPEG_DIR must name a folder with ffmpeg64.exe\n");
    return 2;
  }
  wchar_t exe[MAX_PATH * 4] = {};
  GetModuleFileNameW(nullptr, exe, static_cast<DWORD>(std::size(exe)));
  const fs::path clip = fs::path(exe).parent_path().parent_path() / L"fixtures" / clipName;
  const fs::path work = fs::temp_directory_path() / L"tavi-parts-bench";
  fs::remove_all(work);
  fs::create_directories(work / L"ffmpeg");
  fs::copy_file(fs::path(ffmpegDir) / L"ffmpeg64.exe", work / L"ffmpeg" / L"ffmpeg64.exe");
  fs::copy_file(clip, work / L"clip.mp4");

  // The clip's length decides the fade and the parts; the fixtures' names carry it.
  const double seconds = std::wcstod(clipName.c_str() + clipName.find(L'_') + 1, nullptr);
  TranscodeJobValues values;
  TranscodePresets presets = DefaultTranscodePresets();
  if (argc > 3) presets.x264 = argv[3];
  values.ApplyCodec(0, presets);
  values.ApplyAudio(true, L"clip.mp4", presets);
  values.ApplyResolution(0);
  const long long fadeStart = static_cast<long long>(seconds) - 1;

  TranscodeCommand command;
  command.ExecutableFolder = work.wstring() + L"\\";
  command.FfmpegName = L"ffmpeg64";
  command.Input = (work / L"clip.mp4").wstring();
  command.ScaleFilter = values.ScaleFilter(false);
  command.FadeFilter = FadeFilterFor(fadeStart);
  command.VideoArgs = values.VideoArgs;
  command.AudioArgs = values.AudioArgs;
  command.OutputBase = (work / L"one").wstring();
  const std::wstring onePiece = TranscodeCommandLine(command);
  command.PartsOutput = EncodePartsArguments(kPartSeconds, L"parts\\run1.csv", L"parts\\part%05d.mp4", 0, 0);
  const std::wstring inParts = TranscodeCommandLine(command);
  const std::size_t partCount = static_cast<std::size_t>((static_cast<long long>(seconds) + kPartSeconds - 1) / kPartSeconds);
  // As an uninterrupted job joins: one encode made every part.
  const std::wstring join = JoinPartsCommandLine({.EncoderPath = (work / L"ffmpeg" / L"ffmpeg64.exe").wstring(),
                                                  .ListFile = L"parts/join.ffconcat",
                                                  .SoundFromParts = true,
                                                  .Movflags = MovflagsArgument(values.VideoArgs),
                                                  .Output = (work / L"joined.mp4").wstring()});
  const RunOptions options{.workingDir = work.wstring()};

  std::vector<double> one, parts, joins, ratios;
  for (int round = 0; round < rounds; ++round) {
    double joinSeconds = 0;
    const auto encodeInOnePiece = [&] {
      fs::remove(work / L"one.mp4");
      one.push_back(Seconds([&] { RunAndWait(onePiece, SW_HIDE, options); }));
    };
    const auto encodeInParts = [&] {
      fs::remove_all(work / L"parts");
      fs::remove(work / L"joined.mp4");
      fs::create_directories(work / L"parts");
      std::ofstream(work / L"parts" / L"join.ffconcat", std::ios::binary)
          << JoinListText(partCount, JoinedStreams::kAll);
      parts.push_back(Seconds([&] {
        RunAndWait(inParts, SW_HIDE, options);
        joinSeconds = Seconds([&] { RunCollectingOutput(join, work.wstring()); });
      }));
    };
    // Each side goes first in every other round, so that neither always
    // meets a cold cache or a warm processor.
    if (round % 2 == 0) {
      encodeInOnePiece();
      encodeInParts();
    } else {
      encodeInParts();
      encodeInOnePiece();
    }
    joins.push_back(joinSeconds);
    ratios.push_back(parts.back() / one.back());
    std::printf("round %d: one piece %.2f s, parts + join %.2f s (join %.2f s), ratio %.4f\n", round + 1, one.back(),
                parts.back(), joinSeconds, ratios.back());
    std::fflush(stdout);
  }
  const Summary a = Summarize(one), b = Summarize(parts), j = Summarize(joins), r = Summarize(ratios);
  std::printf("one piece:     median %.2f s (%.2f-%.2f)\n", a.median, a.min, a.max);
  std::printf("parts + join:  median %.2f s (%.2f-%.2f), of which the join %.2f s (%.2f-%.2f)\n", b.median, b.min,
              b.max, j.median, j.min, j.max);
  std::printf("ratio:         median %.4f (%.4f-%.4f) over %d rounds\n", r.median, r.min, r.max, rounds);
  std::error_code error;
  fs::remove_all(work, error);
  return 0;
}

// What a transcode batch costs beyond the FFmpeg work it orders. The goal is
// a batch at most 2 % slower than running the same tools directly.
//
// (a) The program, in a base folder with the real FFmpeg tools and four
//     copies of a test clip (3 s unless another is chosen), runs "Transcode captured video" with
//     1280*720, 16:9, fade-out and a quick x264 preset: timed from the press
//     until the last output has its final name (the "Render is FINISHED!!!"
//     box that follows is the window's message, not batch work).
// (b) The same work run directly, one clip after another, by the helper
//     tavi_batch_direct_helper in the same base folder: the duration probe and
//     the encode with the very command line the job composes, then the rename.
//     The helper is a window program started like the program, since how a
//     tool gets its console and standard handles costs time of its own.
// Both runs write "-report" logs; the command lines they record must be
// identical, or the comparison would be of different work. The runs alternate
// (a b, b a, ...) so a slow drift of the machine weighs on both, and the
// median of the per-round ratios a/b is reported.
//
// Build the Windows preset (the test clips come with it), then run under an X
// display (Xvfb) with the folder of the Windows FFmpeg tools (ffmpeg64.exe,
// ffprobe.exe):
//   export TAVI_FFMPEG_DIR='Z:\path\to\ffmpeg-win64'
//   /usr/lib/wine/wine64 build/win64/bin/tavi_batch_overhead_benchmark.exe [rounds, default 5] [x264] [clip] 2>/dev/null
// where x264 is "builtin" for the program's own (slow, realistic) H.264
// arguments, or any argument text ("" for the default); without it a quick
// preset keeps runs short. clip names the test clip (default clip_3s.mp4;
// clip_10s.mp4 gives the encoder's progress report time to matter).
// The clips are taken from ..\fixtures beside the bin folder. Under Wine the
// tools' own progress output reaches standard error; 2>/dev/null hides it.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#include "batch_work.h"
#include "transcode/capture_folder_scan.h"
#include "transcode_rig.h"

namespace {

using namespace tavi::test;
using tavi::bench::Folders;
using Clock = std::chrono::steady_clock;

constexpr int kClips = 4;

struct BoxSearch {
  DWORD pid;
  HWND found = nullptr;
};

BOOL CALLBACK MatchMessageBox(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<BoxSearch*>(param);
  DWORD owner = 0;
  wchar_t cls[16] = {};
  GetWindowThreadProcessId(window, &owner);
  GetClassNameW(window, cls, 16);
  if (owner == search.pid && IsWindowVisible(window) && std::wcscmp(cls, L"#32770") == 0) search.found = window;
  return search.found == nullptr;
}

HWND FindMessageBox(DWORD pid) {
  BoxSearch search{pid};
  EnumWindows(MatchMessageBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The finished outputs (renamed with their encode time) in the transcode folder.
int FinishedOutputs(const TranscodeRig& rig) {
  int finished = 0;
  for (const std::wstring& name : rig.base.List(L"transcode_video"))
    if (name.find(L"_Uptime_") != std::wstring::npos) ++finished;
  return finished;
}

// (a): seconds from the press until the last clip has its final name (the
// batch's work; the closing box is the window's message after it), or a
// negative number when the batch did not end as it should.
double TimeProgramBatch(TranscodeRig& rig) {
  if (!rig.WaitForTranscodeButton(true)) return -1;
  const auto start = Clock::now();
  if (!PressAsync(rig.TranscodeButton())) return -1;
  // A 10 ms poll: fine enough for batches of seconds, light on the processor
  // the encoder needs.
  const auto deadline = start + std::chrono::minutes(10);
  while (FinishedOutputs(rig) < kClips) {
    if (Clock::now() > deadline || !rig.program->running() || FindMessageBox(rig.program->pid())) return -1;
    Sleep(10);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const auto box = rig.program->WaitForMessageBox(60s);
  if (!box || box->text != L"Render is FINISHED!!!") return -1;
  AnswerMessageBox(*box, IDOK);
  return seconds;
}

// (b): seconds as the helper measured them, or a negative number on failure.
double TimeDirectBatch(const Folders& folders) {
  Program helper((BinDir() / L"tavi_batch_direct_helper.exe").wstring(), folders.base,
                 L"\"" + folders.base + L"\"");
  DWORD milliseconds = static_cast<DWORD>(-1);
  if (!helper.WaitForExit(10min, &milliseconds) || milliseconds == static_cast<DWORD>(-1)) return -1;
  return milliseconds / 1000.0;
}

// The encoder's command lines as its logs recorded them, in list order, and
// the count of finished outputs; the transcode folder is emptied afterwards.
struct Harvest {
  std::vector<std::string> commandLines;
  int outputs = 0;
};

Harvest HarvestAndClear(const TranscodeRig& rig, const Folders& folders) {
  Harvest harvest;
  for (const std::wstring& entry : tavi::ListCapturedVideos(folders.capture)) {
    const fs::path log = tavi::bench::OutputBaseOf(folders, entry) + L".log";
    const std::string text = rig.base.ReadFile(log.lexically_relative(rig.base.path()));
    // The log is written in text mode: its lines end in CR LF on Windows.
    const std::string marker = "Command line:";
    const auto at = text.find(marker);
    const auto begin = at == std::string::npos ? std::string::npos : text.find_first_not_of("\r\n", at + marker.size());
    const std::string line =
        begin == std::string::npos ? "" : text.substr(begin, text.find_first_of("\r\n", begin) - begin);
    // The progress pipe's name is new for every encode; the rest must match.
    harvest.commandLines.push_back(
        std::regex_replace(line, std::regex("tavimorunder-progress-[0-9]+-[0-9]+"), "tavimorunder-progress-*"));
  }
  for (const std::wstring& name : rig.base.List(L"transcode_video")) {
    if (name.find(L"_Uptime_") != std::wstring::npos) ++harvest.outputs;
    std::error_code ignored;
    fs::remove(rig.base / L"transcode_video" / name, ignored);
  }
  return harvest;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10))) : 5;
  // The helper that runs the tools directly inherits the choice.
  if (argc > 2 && *argv[2]) SetEnvironmentVariableW(L"TAVI_BENCH_X264", argv[2]);
  const std::wstring clip = argc > 3 ? argv[3] : L"clip_3s.mp4";
  TranscodeRig rig(tavi::bench::SettingsText());
  if (!rig.ready) {
    std::printf("TAVI_FFMPEG_DIR must name a folder with ffmpeg64.exe and ffprobe.exe\n");
    return 2;
  }
  for (int i = 0; i < kClips; ++i) rig.AddClip(clip, L"take " + std::to_wstring(i + 1) + L".mp4");
  if (!rig.Start()) {
    std::printf("the program did not show its window\n");
    return 1;
  }
  const Folders folders = tavi::bench::FoldersAt(rig.base.path().wstring());

  std::printf("%d copies of %ls, 1280*720 with 16:9 and fade-out, x264 \"%ls\"\n", kClips, clip.c_str(),
              tavi::bench::BenchX264().c_str());
  std::vector<double> ratios, programTimes, directTimes;
  bool identical = true;
  for (int round = 0; round < rounds; ++round) {
    double program = 0, direct = 0;
    Harvest fromProgram, fromDirect;
    const auto runProgram = [&] {
      program = TimeProgramBatch(rig);
      fromProgram = HarvestAndClear(rig, folders);
    };
    const auto runDirect = [&] {
      direct = TimeDirectBatch(folders);
      fromDirect = HarvestAndClear(rig, folders);
    };
    if (round % 2 == 0) {
      runProgram();
      runDirect();
    } else {
      runDirect();
      runProgram();
    }
    if (program < 0 || direct < 0 || fromProgram.outputs != kClips || fromDirect.outputs != kClips) {
      std::printf("round %d: a batch did not finish all %d clips (program %d, direct %d)\n", round + 1, kClips,
                  fromProgram.outputs, fromDirect.outputs);
      return 1;
    }
    const bool allRead = std::none_of(fromProgram.commandLines.begin(), fromProgram.commandLines.end(),
                                      [](const std::string& line) { return line.empty(); });
    if (!allRead || fromProgram.commandLines != fromDirect.commandLines) {
      identical = false;
      for (size_t i = 0; i < fromProgram.commandLines.size(); ++i)
        std::printf("  program: %s\n  direct:  %s\n", fromProgram.commandLines[i].c_str(),
                    fromDirect.commandLines[i].c_str());
    }
    if (round == 0) std::printf("first encode as both logs recorded it:\n  %s\n", fromProgram.commandLines[0].c_str());
    programTimes.push_back(program);
    directTimes.push_back(direct);
    ratios.push_back(program / direct);
    std::printf("round %d (%s first): program %.3f s, direct %.3f s, ratio %.4f\n", round + 1,
                round % 2 == 0 ? "program" : "direct", program, direct, program / direct);
    std::fflush(stdout);
  }
  std::printf("median: program %.3f s, direct %.3f s, ratio %.4f (goal <= 1.02)\n", Median(programTimes),
              Median(directTimes), Median(ratios));
  std::printf("encoder command lines in the logs: %s\n", identical ? "identical" : "DIFFERENT");
  return identical ? 0 : 1;
}

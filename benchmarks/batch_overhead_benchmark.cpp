// What a transcode batch costs beyond the FFmpeg work it orders, and what the
// program's own process spends on the processor meanwhile and at idle. The
// goals: a batch at most 3 % slower than a plain batch file doing the same
// work; the program's own processor time under 1 % of one core during a batch
// and at idle with the music muted.
//
// (a) The program, in a base folder with the real FFmpeg tools and four
//     copies of a test clip (3 s unless another is chosen), started as a user
//     starts it, runs "Transcode captured video" with 1280*720, 16:9,
//     fade-out and a quick x264 preset: timed from the press until the last
//     output has its final name (the "Render is FINISHED!!!" box that follows
//     is the window's message, not batch work). The program's own processor
//     time (user + kernel, from GetProcessTimes; not its tools') over that
//     span is given as a share of one core (see ProcessorClock).
// (b) The same work as a batch file run by "cmd /c" in the same base folder,
//     composed by the program's own batch runner (see DirectBatchFile): per
//     clip the duration probe, a plain call with its output redirected, then
//     the encoder in a console of its own (start "" /wait) and the renames.
//     cmd runs in this benchmark's console, so the batch file itself pays for
//     no console: the stricter limit. Timed from cmd's start to its end.
// Both write "-report" logs; the encoder command lines they record must be
// identical but for the program's "-progress" channel, or the comparison
// would be of different work. The runs alternate (a b, b a, ...) so a slow
// drift of the machine weighs on both; the per-round ratios a/b are reported
// as median and min-max.
// (c) Idle: the program started with "Music mute" checked and, separately,
//     unchecked, left alone once its start-up checks have ended; its own
//     processor time over the idle span, as a share of one core.
//
// Build the Windows preset (the test clips come with it), then run under an X
// display (Xvfb) with the folder of the Windows FFmpeg tools (ffmpeg64.exe,
// ffprobe.exe):
//   export TAVI_FFMPEG_DIR='Z:\path\to\ffmpeg-win64'
//   /usr/lib/wine/wine64 build/win64/bin/tavi_batch_overhead_benchmark.exe [rounds] [x264] [clip] [idle s] 2>/dev/null
// rounds defaults to 8 (0 measures the idle program alone); x264 is "builtin"
// for the program's own (slow, realistic) H.264 arguments, or any argument
// text ("" for the default); without it a quick preset keeps runs short. clip
// names the test clip (default clip_3s.mp4; clip_10s.mp4 gives the encoder's
// progress report time to matter). idle s is the idle span of each of the two
// idle programs (default 20).
// The clips are taken from ..\fixtures beside the bin folder. Under Wine the
// tools' own progress output reaches standard error; 2>/dev/null hides it.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <sstream>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#include "summary.h"
#include "batch_work.h"
#include "processor_clock.h"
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

struct Timed {
  double seconds = -1;    // negative: the batch did not end as it should
  double coreShare = 0;   // the program's own processor time over that span
};

// (a): from the press until the last clip has its final name (the batch's
// work; the closing box is the window's message after it).
Timed TimeProgramBatch(TranscodeRig& rig) {
  if (!rig.WaitForTranscodeButton(true)) return {};
  const ProcessorClock clock(rig.program->process(), rig.exe);
  const double cpuBefore = clock.Seconds();
  const auto start = Clock::now();
  if (!PressAsync(rig.TranscodeButton())) return {};
  // A 10 ms poll: fine enough for batches of seconds, light on the processor
  // the encoder needs.
  const auto deadline = start + std::chrono::minutes(10);
  while (FinishedOutputs(rig) < kClips) {
    if (Clock::now() > deadline || !rig.program->running() || FindMessageBox(rig.program->pid())) return {};
    Sleep(10);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = clock.Seconds() - cpuBefore;
  const auto box = rig.program->WaitForMessageBox(60s);
  if (!box || box->text != L"Render is FINISHED!!!") return {};
  AnswerMessageBox(*box, IDOK);
  return {seconds, cpu / seconds};
}

// (b): from the start of "cmd /c" on the batch file until it has ended, or a
// negative number on failure.
double TimeBatchFile(const Folders& folders, const std::wstring& batchFile) {
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring cmd = std::wstring(system) + L"\\cmd.exe";
  std::wstring commandLine = L"\"" + cmd + L"\" /c \"" + batchFile + L"\"";
  STARTUPINFOW startup{sizeof(startup)};
  PROCESS_INFORMATION info{};
  const auto start = Clock::now();
  if (!CreateProcessW(cmd.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folders.base.c_str(),
                      &startup, &info))
    return -1;
  CloseHandle(info.hThread);
  const bool ended = WaitForSingleObject(info.hProcess, 10 * 60 * 1000) == WAIT_OBJECT_0;
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!ended) TerminateProcess(info.hProcess, 1);
  CloseHandle(info.hProcess);
  return ended ? seconds : -1;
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
    // The program's progress channel is the one thing the batch file has not;
    // and "start" names the encoder with its ".exe", which CreateProcess adds
    // for the program.
    const std::string same = std::regex_replace(line, std::regex(" -progress (\"[^\"]*\"|[^ ]+)"), "");
    harvest.commandLines.push_back(std::regex_replace(same, std::regex("^(\"[^\"]*?)\\.exe\""), "$1\""));
  }
  for (const std::wstring& name : rig.base.List(L"transcode_video")) {
    if (name.find(L"_Uptime_") != std::wstring::npos) ++harvest.outputs;
    std::error_code ignored;
    fs::remove(rig.base / L"transcode_video" / name, ignored);
  }
  return harvest;
}

// The program's own processor time, as a share of one core, over `seconds`
// of idle after its start-up checks and a few seconds of settling.
double IdleCoreShare(const std::string& settings, int seconds) {
  TranscodeRig rig(settings);
  if (!rig.Start()) return -1;
  Sleep(3000);
  const ProcessorClock clock(rig.program->process(), rig.exe);
  const double cpuBefore = clock.Seconds();
  const auto start = Clock::now();
  Sleep(static_cast<DWORD>(seconds) * 1000);
  const double cpu = clock.Seconds() - cpuBefore;
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  return rig.program->running() ? cpu / wall : -1;
}

// The two idle programs, alternating which goes first, `rounds` times.
void MeasureIdle(int seconds, int rounds) {
  const std::string muted = "[GENERAL]\r\nmusic=1\r\n", unmuted = "[GENERAL]\r\nmusic=0\r\n";
  std::vector<double> mutedShares, unmutedShares;
  for (int round = 0; round < rounds; ++round) {
    for (int which = 0; which < 2; ++which) {
      const bool mute = (round + which) % 2 == 0;
      const double share = IdleCoreShare(mute ? muted : unmuted, seconds);
      if (share < 0) {
        std::printf("idle %s: the program did not show its window or ended\n", mute ? "muted" : "unmuted");
        continue;
      }
      (mute ? mutedShares : unmutedShares).push_back(share);
      std::printf("idle %ds, %s: program %.2f %% of a core\n", seconds, mute ? "music muted" : "music playing",
                  share * 100);
      std::fflush(stdout);
    }
  }
  for (const bool mute : {true, false}) {
    const std::vector<double>& shares = mute ? mutedShares : unmutedShares;
    if (shares.empty()) continue;
    const Summary s = Summarize(shares);
    std::printf("idle, %s: program median %.2f %% of a core (%.2f-%.2f)%s\n", mute ? "music muted" : "music playing",
                s.median * 100, s.min * 100, s.max * 100, mute ? " (goal < 1 %)" : "");
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? std::max(0, static_cast<int>(std::wcstol(argv[1], nullptr, 10))) : 8;
  // The batch file is composed with the same choice.
  if (argc > 2 && *argv[2]) SetEnvironmentVariableW(L"TAVI_BENCH_X264", argv[2]);
  const std::wstring clip = argc > 3 ? argv[3] : L"clip_3s.mp4";
  const int idleSeconds = argc > 4 ? std::max(1, static_cast<int>(std::wcstol(argv[4], nullptr, 10))) : 20;
  if (rounds == 0) {
    MeasureIdle(idleSeconds, 2);
    return 0;
  }

  TranscodeRig rig(tavi::bench::SettingsText());
  if (!rig.ready) {
    std::printf("TAVI_FFMPEG_DIR must name a folder with ffmpeg64.exe and ffprobe.exe\n");
    return 2;
  }
  for (int i = 0; i < kClips; ++i) rig.AddClip(clip, L"take " + std::to_wstring(i + 1) + L".mp4");
  const Folders folders = tavi::bench::FoldersAt(rig.base.path().wstring());
  fs::create_directories(folders.transcode);
  const std::string script = tavi::bench::DirectBatchFile(folders.base);
  if (script.empty()) {
    std::printf("the batch file could not be composed (a probe failed, or a path is not plain ASCII)\n");
    return 1;
  }
  const std::wstring batchFile = folders.base + L"\\direct.bat";
  std::ofstream(fs::path(batchFile), std::ios::binary) << script;
  if (!rig.Start()) {
    std::printf("the program did not show its window\n");
    return 1;
  }

  std::printf("%d copies of %ls, 1280*720 with 16:9 and fade-out, x264 \"%ls\"\n", kClips, clip.c_str(),
              tavi::bench::BenchX264().c_str());
  std::vector<double> ratios, programTimes, directTimes, programShares;
  bool identical = true;
  for (int round = 0; round < rounds; ++round) {
    Timed program;
    double direct = 0;
    Harvest fromProgram, fromDirect;
    const auto runProgram = [&] {
      program = TimeProgramBatch(rig);
      fromProgram = HarvestAndClear(rig, folders);
    };
    const auto runDirect = [&] {
      direct = TimeBatchFile(folders, batchFile);
      fromDirect = HarvestAndClear(rig, folders);
    };
    if (round % 2 == 0) {
      runProgram();
      runDirect();
    } else {
      runDirect();
      runProgram();
    }
    if (program.seconds < 0 || direct < 0 || fromProgram.outputs != kClips || fromDirect.outputs != kClips) {
      std::printf("round %d: a batch did not finish all %d clips (program %d, batch file %d)\n", round + 1, kClips,
                  fromProgram.outputs, fromDirect.outputs);
      return 1;
    }
    const bool allRead = std::none_of(fromProgram.commandLines.begin(), fromProgram.commandLines.end(),
                                      [](const std::string& line) { return line.empty(); });
    if (!allRead || fromProgram.commandLines != fromDirect.commandLines) {
      identical = false;
      for (size_t i = 0; i < fromProgram.commandLines.size(); ++i)
        std::printf("  program:    %s\n  batch file: %s\n", fromProgram.commandLines[i].c_str(),
                    fromDirect.commandLines[i].c_str());
    }
    if (round == 0) std::printf("first encode as both logs recorded it:\n  %s\n", fromProgram.commandLines[0].c_str());
    programTimes.push_back(program.seconds);
    directTimes.push_back(direct);
    ratios.push_back(program.seconds / direct);
    programShares.push_back(program.coreShare);
    std::printf("round %d (%s first): program %.3f s, batch file %.3f s, ratio %.4f; program's own CPU %.2f %% of a core\n",
                round + 1, round % 2 == 0 ? "program" : "batch file", program.seconds, direct, program.seconds / direct,
                program.coreShare * 100);
    std::fflush(stdout);
  }
  const Summary p = Summarize(programTimes), d = Summarize(directTimes), r = Summarize(ratios),
                c = Summarize(programShares);
  std::printf("program:    median %.3f s (%.3f-%.3f)\n", p.median, p.min, p.max);
  std::printf("batch file: median %.3f s (%.3f-%.3f)\n", d.median, d.min, d.max);
  std::printf("ratio:      median %.4f (%.4f-%.4f) (goal <= 1.03)\n", r.median, r.min, r.max);
  std::printf("program's own CPU during the batch: median %.2f %% of a core (%.2f-%.2f) (goal < 1 %%)\n",
              c.median * 100, c.min * 100, c.max * 100);
  std::printf("encoder command lines in the logs: %s\n", identical ? "identical" : "DIFFERENT");
  std::fflush(stdout);
  rig.program->Close();
  MeasureIdle(idleSeconds, 1);
  return identical ? 0 : 1;
}

// How long the program takes from its launch until its main window is
// visible, with the real FFmpeg tools in ffmpeg\ and without them. The goal:
// with the tools present, within 0.1 s of the start without them (the NVENC
// test encodes run after the window shows, so nothing about them should delay it).
//
// Two base folders, one with the tools and one without, otherwise alike (the
// program and an empty settings file). Each round starts the program once in
// each, alternating which goes first, and times CreateProcess until a visible
// top-level window of class "TForm1" of that process exists (polled every
// 2 ms). The program is then closed and waited for before the next start, so
// no start overlaps another program or its test encodes.
//
// Build the Windows preset, then run under an X display with the folder of the
// Windows FFmpeg tools:
//   export TAVI_FFMPEG_DIR='Z:\path\to\ffmpeg-win64'
//   /usr/lib/wine/wine64 build/win64/bin/tavi_startup_benchmark.exe [rounds, default 10] 2>/dev/null
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "summary.h"
#include "base_folder.h"
#include "uia.h"

namespace {

using namespace tavi::test;
using Clock = std::chrono::steady_clock;

// Seconds from the launch until the window shows, or a negative number when
// it did not within a minute.
double TimeToWindow(const BaseFolder& base) {
  const auto start = Clock::now();
  Program program((base / L"Tavimorunder.exe").wstring(), base.path().wstring());
  const auto deadline = start + std::chrono::minutes(1);
  double seconds = -1;
  while (Clock::now() < deadline && program.running()) {
    if (FindTopLevelWindow(program.pid(), L"TForm1")) {
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      break;
    }
    Sleep(2);
  }
  // Closing also ends the test encodes it may still run.
  program.Close(20s);
  return seconds;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10))) : 10;
  BaseFolder withTools, withoutTools;
  for (const BaseFolder* base : {&withTools, &withoutTools}) {
    // Laid out as the end-to-end tests lay out a user's folder.
    base->MakeDirs(L"UNREAL");
    base->MakeDirs(L"capture_video");
    base->CopyProgram();
    base->WriteFile(L"tavimorunder.ini", "");
  }
  if (!withTools.InstallRealFfmpeg()) {
    std::printf("TAVI_FFMPEG_DIR must name a folder with ffmpeg64.exe and ffprobe.exe\n");
    return 2;
  }
  // One start of each first, not counted: the first start after a build reads
  // the program from disk.
  if (TimeToWindow(withTools) < 0 || TimeToWindow(withoutTools) < 0) {
    std::printf("the program did not show its window\n");
    return 1;
  }

  std::vector<double> with, without, differences;
  for (int round = 0; round < rounds; ++round) {
    double a = 0, b = 0;
    if (round % 2 == 0) {
      a = TimeToWindow(withTools);
      b = TimeToWindow(withoutTools);
    } else {
      b = TimeToWindow(withoutTools);
      a = TimeToWindow(withTools);
    }
    if (a < 0 || b < 0) {
      std::printf("round %d: the program did not show its window\n", round + 1);
      return 1;
    }
    with.push_back(a);
    without.push_back(b);
    differences.push_back(a - b);
    std::printf("round %d (%s first): with FFmpeg %.3f s, without %.3f s, difference %+.3f s\n", round + 1,
                round % 2 == 0 ? "with" : "without", a, b, a - b);
    std::fflush(stdout);
  }
  const Summary w = Summarize(with), wo = Summarize(without), d = Summarize(differences);
  std::printf("with FFmpeg:    median %.3f s (%.3f-%.3f)\n", w.median, w.min, w.max);
  std::printf("without FFmpeg: median %.3f s (%.3f-%.3f)\n", wo.median, wo.min, wo.max);
  std::printf("difference per round: median %+.3f s (%+.3f to %+.3f) (goal <= +0.100)\n", d.median, d.min, d.max);
  return 0;
}

// What a capture folder of thousands of files costs the idle window: the
// program with 10,000 captures against the same program with one. The goals:
// with 10,000 the window answers every message within 50 ms and the program's
// own processor time stays under 1 % of one core.
//
// Each program starts as a user starts it (the real FFmpeg tools, the music
// muted, so that only the window's own work is measured), in a base folder
// whose capture folder holds that many empty ".mp4" files, and is left alone
// once its start-up checks have ended and the list holds every capture. Over
// one idle span this benchmark reads the program's own processor time (user +
// kernel, see ProcessorClock) as a share of one core; over a second one it
// sends it WM_NULL about every 10 ms and times each round trip
// (SendMessageTimeout, median and worst). The two sizes alternate (1 then 10,000, then 10,000 then 1, ...)
// so a slow drift of the machine weighs on both.
//
// Build the Windows preset, then run under an X display (Xvfb) with the folder
// of the Windows FFmpeg tools (ffmpeg64.exe, ffprobe.exe):
//   export TAVI_FFMPEG_DIR='Z:\path\to\ffmpeg-win64'
//   /usr/lib/wine/wine64 build/win64/bin/tavi_idle_window_benchmark.exe [idle s] [rounds] [program] 2>/dev/null
// idle s defaults to 30, rounds to 2; program names another build of the
// program in the bin folder (default Tavimorunder.exe), such as a copy of an
// earlier one to compare against.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "processor_clock.h"
#include "summary.h"
#include "transcode_rig.h"

namespace {

using namespace tavi::test;
using Clock = std::chrono::steady_clock;

constexpr DWORD kAnswerLimitMs = 10000;

struct Idle {
  bool measured = false;
  double coreShare = 0;
  std::vector<double> answersMs;  // one round trip each
  int unanswered = 0;             // no answer within kAnswerLimitMs
};

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The rows of the program's list box, or -1 when it does not answer in time.
LRESULT RowsOf(HWND list) {
  DWORD_PTR rows = 0;
  return SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, kAnswerLimitMs, &rows)
             ? static_cast<LRESULT>(rows)
             : -1;
}

Idle MeasureIdle(const std::wstring& program, int captures, int seconds) {
  Idle idle;
  TranscodeRig rig("[GENERAL]\r\nmusic=1\r\n", {}, program);
  if (!rig.ready) return idle;
  for (int i = 0; i < captures; ++i)
    rig.base.WriteFile(L"capture_video\\capture_" + std::to_wstring(100000 + i) + L".mp4", "");
  if (!rig.Start()) return idle;
  const HWND list = FindControl(rig.window, L"", L"ListBox");
  if (!WaitUntil([&] { return RowsOf(list) == captures; }, 60s)) return idle;
  Sleep(3000);  // the start-up's last work settles

  // The processor time over a span in which nothing touches the program, as a
  // user leaves it: the round trips below cost the program time of their own
  // (about half a millisecond each under Wine, some 4 % of a core at 100 a
  // second), which would hide what the window itself spends.
  const ProcessorClock clock(rig.program->process(), rig.exe);
  const double cpuBefore = clock.Seconds();
  const auto untouched = Clock::now();
  Sleep(static_cast<DWORD>(seconds) * 1000);
  idle.coreShare = (clock.Seconds() - cpuBefore) / std::chrono::duration<double>(Clock::now() - untouched).count();

  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    const auto sent = Clock::now();
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(rig.window, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerLimitMs, &answer)) {
      idle.answersMs.push_back(Milliseconds(Clock::now() - sent));
    } else {
      ++idle.unanswered;
    }
    Sleep(10);
  }
  idle.measured = rig.program->running() && !idle.answersMs.empty();
  return idle;
}

void Report(int captures, int seconds, const Idle& idle) {
  const Summary answers = Summarize(idle.answersMs);
  std::printf("%6d captures, %d s idle twice: program %.2f %% of a core; WM_NULL answered in median %.2f ms, worst %.2f ms "
              "(%zu answers, %d not within %lu ms)\n",
              captures, seconds, idle.coreShare * 100, answers.median, answers.max, idle.answersMs.size(),
              idle.unanswered, static_cast<unsigned long>(kAnswerLimitMs));
  std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int seconds = argc > 1 ? std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10))) : 30;
  const int rounds = argc > 2 ? std::max(1, static_cast<int>(std::wcstol(argv[2], nullptr, 10))) : 2;
  const std::wstring program = argc > 3 ? argv[3] : L"Tavimorunder.exe";
  std::printf("The idle window with one capture and with 10,000 (goal with 10,000: every answer within 50 ms, "
              "under 1 %% of a core)\n");
  for (int round = 0; round < rounds; ++round) {
    for (int which = 0; which < 2; ++which) {
      const int captures = (round + which) % 2 == 0 ? 1 : 10000;
      const Idle idle = MeasureIdle(program, captures, seconds);
      if (!idle.measured) {
        std::printf("%6d captures: the program did not show its window, list its captures or stay running\n",
                    captures);
        continue;
      }
      Report(captures, seconds, idle);
    }
  }
  return 0;
}

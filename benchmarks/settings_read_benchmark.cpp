// How long start-up spends on the settings file: the time from the launch
// until the program shows something (its window, or the box that tells of a
// settings file set aside), for settings files of several kinds against an
// empty one. The goal: no kind costs more than a second over the empty file.
//
// Kinds: empty; 64 KB of valid settings (the largest file that is read: a few
// of the program's keys and then keys of a section of notes, so that the load
// writes the other keys back into it); 1 MB and 10 MB of valid settings and
// 10 MB of random bytes (all set aside unread). Each round starts the
// program once with each kind, in a folder of its own, and times CreateProcess
// until a visible window of the program exists (polled every 2 ms); the
// program is then closed and waited for.
//
// Build the Windows preset, then run under an X display:
//   /usr/lib/wine/wine64 build/win64/bin/tavi_settings_read_benchmark.exe [rounds, default 5] 2>/dev/null
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <random>
#include <string>
#include <vector>

#include "base_folder.h"
#include "summary.h"
#include "uia.h"

namespace {

using namespace tavi::test;
using Clock = std::chrono::steady_clock;

std::string ValidSettings(std::size_t size) {
  std::string text = "[RESOLUTION]\r\ncapture=8\r\ntranscode=3\r\n[GENERAL]\r\nmusic=1\r\n[NOTES]\r\n";
  for (int i = 0; text.size() < size; ++i) text += "note" + std::to_string(i) + "=kept for later\r\n";
  text.resize(size);
  return text;
}

std::string Garbled(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Seconds until a window or a box of the program shows, or a negative number
// when none did within two minutes.
double TimeToShow(const BaseFolder& base, const std::string& settings) {
  base.WriteFile(L"tavimorunder.ini", settings);
  for (const std::wstring& name : base.List())
    if (name.find(L".unreadable") != std::wstring::npos) std::filesystem::remove(base / name);
  const auto start = Clock::now();
  Program program((base / L"Tavimorunder.exe").wstring(), base.path().wstring());
  const auto deadline = start + std::chrono::minutes(2);
  double seconds = -1;
  while (Clock::now() < deadline && program.running()) {
    if (FindTopLevelWindow(program.pid(), nullptr)) {
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      break;
    }
    Sleep(2);
  }
  program.Close(20s);
  return seconds;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10))) : 5;
  struct Kind {
    const char* name;
    std::string bytes;
    std::vector<double> seconds;
  };
  std::vector<Kind> kinds;
  kinds.push_back({"empty", "", {}});
  kinds.push_back({"64 KB valid", ValidSettings(64 * 1024), {}});
  kinds.push_back({"1 MB valid", ValidSettings(1024 * 1024), {}});
  kinds.push_back({"10 MB valid", ValidSettings(10 * 1024 * 1024), {}});
  kinds.push_back({"10 MB garbled", Garbled(10 * 1024 * 1024), {}});
  BaseFolder base;
  base.MakeDirs(L"UNREAL");
  base.CopyProgram();
  // Not counted: the first start after a build reads the program from disk.
  TimeToShow(base, "");
  for (int round = 0; round < rounds; ++round) {
    for (Kind& kind : kinds) {
      const double seconds = TimeToShow(base, kind.bytes);
      if (seconds < 0) {
        std::printf("round %d, %s: nothing showed within two minutes\n", round + 1, kind.name);
        return 1;
      }
      kind.seconds.push_back(seconds);
      std::printf("round %d, %s: %.3f s\n", round + 1, kind.name, seconds);
      std::fflush(stdout);
    }
  }
  const double empty = Summarize(kinds[0].seconds).median;
  for (const Kind& kind : kinds) {
    const Summary s = Summarize(kind.seconds);
    std::printf("%-14s median %.3f s (%.3f-%.3f), over the empty file %+.3f s (goal <= +1.000)\n", kind.name,
                s.median, s.min, s.max, s.median - empty);
  }
  return 0;
}

// Closes the program's window and starts it again at once, again and again,
// and counts what each new start showed: its window, the one-copy box, or
// nothing. Every start must show one of the first two.
//
// Build the Windows preset, then run under an X display, with Wine's errors
// and each line's process id in the log:
//   WINEDEBUG=+pid,err+all /usr/lib/wine/wine64 build/win64/bin/tavi_quick_restart_loop.exe [tries, default 30] 2>wine.log
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "quick_restart.h"

int wmain(int argc, wchar_t** argv) {
  using namespace tavi::test;
  const int tries = argc > 1 ? std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10))) : 30;
  BaseFolder base;
  base.MakeDirs(L"UNREAL");
  const fs::path exe = base.CopyProgram();
  const std::vector<RestartOutcome> outcomes = QuickRestarts(exe, base.path(), tries);
  int counts[3] = {};
  int unended = 0;
  for (const RestartOutcome& outcome : outcomes) {
    ++counts[static_cast<int>(outcome.shown)];
    if (!outcome.closedEnded) ++unended;
  }
  std::printf("%zu tries: window %d, one-copy box %d, nothing %d; closed copies that did not end: %d\n",
              outcomes.size(), counts[0], counts[1], counts[2], unended);
  return counts[2] == 0 && unended == 0 && static_cast<int>(outcomes.size()) == tries ? 0 : 1;
}

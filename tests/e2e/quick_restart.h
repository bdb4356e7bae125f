#pragma once
// Closing the window and starting the program again at once, as an
// impatient user does, and what each new start showed: its window, the
// one-copy box, or nothing at all.
#include <cstdio>
#include <memory>
#include <vector>

#include "base_folder.h"
#include "uia.h"

namespace tavi::test {

enum class RestartShown { kWindow, kOneCopyBox, kNothing };

struct RestartOutcome {
  RestartShown shown = RestartShown::kNothing;
  DWORD closedExitCode = 0;  // of the copy that was closed
  DWORD newExitCode = 0;     // of the new copy, once it has ended (after its box, or by itself)
  bool closedEnded = false;
};

inline const char* NameOf(RestartShown shown) {
  switch (shown) {
    case RestartShown::kWindow:
      return "window";
    case RestartShown::kOneCopyBox:
      return "one-copy box";
    default:
      return "nothing";
  }
}

// `tries` rounds of: close the running copy's window, start a new copy at
// once (not waiting for the closed one to end), see what it shows. A new copy
// that shows its window runs on into the next round; otherwise a fresh copy
// is started and waited for first. Every wait is bounded.
inline std::vector<RestartOutcome> QuickRestarts(const fs::path& exe, const fs::path& folder, int tries) {
  std::vector<RestartOutcome> outcomes;
  auto running = std::make_unique<Program>(exe.wstring(), folder.wstring());
  HWND window = running->WaitForWindow(L"TForm1", 60s);
  for (int i = 0; i < tries && window; ++i) {
    RestartOutcome outcome;
    PostMessageW(window, WM_CLOSE, 0, 0);
    auto next = std::make_unique<Program>(exe.wstring(), folder.wstring());
    HWND nextWindow = nullptr;
    WaitUntil(
        [&] {
          nextWindow = FindTopLevelWindow(next->pid(), L"TForm1");
          if (nextWindow) outcome.shown = RestartShown::kWindow;
          else if (FindMessageBox(next->pid())) outcome.shown = RestartShown::kOneCopyBox;
          return nextWindow || outcome.shown == RestartShown::kOneCopyBox || !next->running();
        },
        30s);
    outcome.closedEnded = running->WaitForExit(30s, &outcome.closedExitCode);
    if (outcome.shown == RestartShown::kOneCopyBox) {
      if (const auto box = next->WaitForMessageBox(5s)) AnswerMessageBox(*box, IDOK);
      next->WaitForExit(30s, &outcome.newExitCode);
    } else if (outcome.shown == RestartShown::kNothing) {
      next->WaitForExit(1s, &outcome.newExitCode);
    }
    std::printf("try %d: %s; the closed copy %s with exit code %lu", i + 1, NameOf(outcome.shown),
                outcome.closedEnded ? "ended" : "did NOT end", static_cast<unsigned long>(outcome.closedExitCode));
    if (outcome.shown != RestartShown::kWindow)
      std::printf("; the new copy ended with exit code 0x%08lX", static_cast<unsigned long>(outcome.newExitCode));
    std::printf("\n");
    std::fflush(stdout);
    outcomes.push_back(outcome);
    if (outcome.shown == RestartShown::kWindow) {
      running = std::move(next);
      window = nextWindow;
    } else {
      next.reset();
      running = std::make_unique<Program>(exe.wstring(), folder.wstring());
      window = running->WaitForWindow(L"TForm1", 60s);
    }
  }
  return outcomes;
}

}  // namespace tavi::test

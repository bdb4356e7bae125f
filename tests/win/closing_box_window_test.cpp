// The closing box as the system shows it: however many lines its names and
// reasons wrap into, it lies in its screen's work area, naming fewer files
// where twenty would not fit, and a box that fits is left as it is.
#include "ui/closing_box_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "message_box.h"
#include "uia.h"

namespace tavi::test {
namespace {

struct Seen {
  MessageBoxInfo box;
  RECT rect{};
  RECT work{};
};

RECT WorkAreaOf(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

BOOL CALLBACK PressOk(HWND window, LPARAM) {
  PostMessageW(window, WM_COMMAND, IDOK, 0);
  return TRUE;
}

// Shows the box that `naming` makes on this thread, as the window does, while
// another thread, as the user, reads every box that shows and presses OK.
// `asked` gets every number of files the box was asked to name, in order.
// Nothing when no box showed; the last one shown otherwise.
std::optional<Seen> ShowAndRead(const std::function<ClosingBox(std::size_t)>& naming, std::vector<std::size_t>& asked,
                                int& boxesSeen) {
  std::optional<Seen> seen;
  std::atomic<bool> returned{false};
  boxesSeen = 0;
  const DWORD thread = GetCurrentThreadId();
  std::thread user([&] {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!returned && std::chrono::steady_clock::now() < deadline) {
      const auto box = WaitForMessageBox(GetCurrentProcessId(), 100ms);
      if (!box) continue;
      Seen read{*box, {}, WorkAreaOf(box->hwnd)};
      GetWindowRect(box->hwnd, &read.rect);
      seen = read;
      ++boxesSeen;
      AnswerMessageBox(*box, IDOK);
    }
    // The call has not returned in time: every dialog it still runs is ended, so that the test does not hang.
    while (!returned) {
      EnumThreadWindows(thread, &PressOk, 0);
      std::this_thread::sleep_for(100ms);
    }
  });
  ui::ShowClosingBox(
      nullptr, L"Tavitest",
      [&](std::size_t mostNamed) {
        asked.push_back(mostNamed);
        return naming(mostNamed);
      },
      [] {});
  returned = true;
  user.join();
  return seen;
}

// Twenty failed files whose lines are about `line` letters long: a short
// name and a reason of many words, or a name and a reason of one word each.
TranscodeBatchReport FailedFiles(std::size_t line, bool spaces) {
  TranscodeBatchReport report;
  for (int i = 0; i < 20; ++i) {
    TranscodeJobOutcome job;
    job.Entry = std::to_wstring(i) + std::wstring(spaces ? 10 : line / 2, L'n') + L".mp4";
    job.Result = JobResult::kEncodeFailed;
    if (spaces) {
      for (std::size_t word = 0; word < line / 20; ++word) job.Reason += L"reasoning ";
    } else {
      job.Reason.assign(line / 2, L'r');
    }
    report.Jobs.push_back(job);
  }
  return report;
}

bool Inside(const RECT& rect, const RECT& work) {
  return rect.left >= work.left && rect.top >= work.top && rect.right <= work.right && rect.bottom <= work.bottom;
}

// What showing the closing box of `report` did: the last box seen, the
// numbers of files it was asked to name, in order, and how many boxes showed.
struct Shown {
  std::optional<Seen> seen;
  std::vector<std::size_t> asked;
  int boxes = 0;
};

Shown ShowFor(const TranscodeBatchReport& report) {
  Shown shown;
  shown.seen = ShowAndRead([&](std::size_t most) { return ClosingBoxFor(report, most); }, shown.asked, shown.boxes);
  return shown;
}

TEST(ClosingBoxWindow, LiesInTheWorkAreaNamingFewerFilesWhereTwentyWouldNotFit) {
  const TranscodeBatchReport report = FailedFiles(1200, /*spaces=*/true);
  const auto [seen, asked, boxes] = ShowFor(report);
  ASSERT_TRUE(seen.has_value()) << "asked for " << asked.size() << " boxes";
  EXPECT_EQ(boxes, 1) << "only the box that fits shows";
  EXPECT_TRUE(Inside(seen->rect, seen->work))
      << "box " << seen->rect.left << "," << seen->rect.top << " to " << seen->rect.right << "," << seen->rect.bottom
      << " in a work area to " << seen->work.right << "," << seen->work.bottom;
  ASSERT_GE(asked.size(), 2u) << "twenty such lines cannot fit";
  EXPECT_EQ(asked.front(), kClosingBoxMostNamed);
  EXPECT_EQ(seen->box.text, ClosingBoxFor(report, asked.back()).text) << "the last box made is shown";
  EXPECT_EQ(seen->box.buttons, (std::vector<std::wstring>{L"OK", L"Open folder"}));
}

// A name of one word wider than the screen makes every box as wide, whichever
// files it names: the box still names all twenty and lies in the work area
// from its left edge down, its caption and its first letters on the screen.
TEST(ClosingBoxWindow, NamesWiderThanTheScreenAreAllNamedFromTheWorkAreasLeftEdge) {
  const TranscodeBatchReport report = FailedFiles(600, /*spaces=*/false);
  const auto [seen, asked, boxes] = ShowFor(report);
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(asked, std::vector<std::size_t>{kClosingBoxMostNamed}) << "naming fewer would not make it narrower";
  EXPECT_EQ(seen->box.text, ClosingBoxFor(report).text);
  EXPECT_EQ(seen->rect.left, seen->work.left);
  EXPECT_GE(seen->rect.top, seen->work.top);
  EXPECT_LE(seen->rect.bottom, seen->work.bottom);
}

TEST(ClosingBoxWindow, ABoxThatFitsIsShownAsMadeNamingTwenty) {
  const TranscodeBatchReport report = FailedFiles(20, true);
  const auto [seen, asked, boxes] = ShowFor(report);
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(asked, std::vector<std::size_t>{kClosingBoxMostNamed});
  EXPECT_EQ(seen->box.text, ClosingBoxFor(report).text);
  EXPECT_TRUE(Inside(seen->rect, seen->work));
}

}  // namespace
}  // namespace tavi::test

// The taskbar button's progress under the shell the tests run with.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

#include "ui/taskbar_progress.h"

namespace tavi::test {
namespace {

// The shell's taskbar interface as Wine has it: either it is there and takes
// the calls, or connecting fails cleanly and the calls do nothing.
TEST(TaskbarProgress, ConnectsOrFailsCleanly) {
  const HWND window = CreateWindowExW(0, L"STATIC", L"taskbar test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  ui::TaskbarProgress taskbar;
  const bool connected = taskbar.Connect(window);
  std::printf("taskbar interface under this shell: %s\n", connected ? "connected" : "not available");
  RecordProperty("taskbar", connected ? "connected" : "not available");
  EXPECT_EQ(taskbar.connected(), connected);
  taskbar.Show(500, 3000, false);
  taskbar.Show(1500, 3000, true);
  taskbar.Clear();
  EXPECT_EQ(taskbar.Connect(window), connected) << "connecting again, as after the shell restarts";
  DestroyWindow(window);
}

}  // namespace
}  // namespace tavi::test

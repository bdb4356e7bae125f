#pragma once
// Bounded waits that keep this thread's windows live: every wait in a test
// dispatches the thread's messages while it polls, so timers, the player's
// reports and posted clicks are handled meanwhile.
#include <windows.h>

#include <chrono>

namespace tavi::test {

using namespace std::chrono_literals;
using Duration = std::chrono::milliseconds;

inline constexpr Duration kDefaultWait = 30s;

// Dispatches every message waiting for this thread.
inline void DispatchWaitingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Polls `condition` every 20 ms, dispatching this thread's messages, until it
// holds or `timeout` has passed.
template <typename Condition>
bool WaitUntil(Condition condition, Duration timeout = kDefaultWait) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    DispatchWaitingMessages();
    Sleep(20);
  }
}

// Lets `span` pass while this thread's messages are dispatched: whatever the
// test's windows and players do meanwhile happens as in a running program.
inline void PumpMessagesFor(Duration span) {
  WaitUntil([] { return false; }, span);
}

}  // namespace tavi::test

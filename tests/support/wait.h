#pragma once
// Bounded waits that keep this thread's windows live: every wait in a test
// dispatches the thread's messages while it polls, so timers, the player's
// reports and posted clicks are handled meanwhile.
#include <windows.h>

#include <algorithm>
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

// Polls `condition` until it holds or `timeout` has passed, handling this
// thread's messages as they arrive, so its windows' timers and paints keep
// their pace. The condition is polled every 20 ms for the first five seconds,
// when most waits end, then every 100 ms: a test that waits minutes for an
// encode, reading another process's window or files at each poll, then
// leaves the machine to the encode and to the tests beside it.
template <typename Condition>
bool WaitUntil(Condition condition, Duration timeout = kDefaultWait) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto deadline = start + timeout;
  for (;;) {
    if (condition()) return true;
    const auto now = Clock::now();
    if (now >= deadline) return false;
    const auto nextPoll = std::min(deadline, now + (now - start < 5s ? 20ms : 100ms));
    while (Clock::now() < nextPoll) {
      DispatchWaitingMessages();
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(nextPoll - Clock::now()).count();
      // Wakes for messages that came since the dispatch, or when the poll is due.
      if (left > 0) MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left), QS_ALLINPUT, 0);
    }
    DispatchWaitingMessages();
  }
}

// Lets `span` pass while this thread's messages are dispatched: whatever the
// test's windows and players do meanwhile happens as in a running program.
inline void PumpMessagesFor(Duration span) {
  WaitUntil([] { return false; }, span);
}

}  // namespace tavi::test

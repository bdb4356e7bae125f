#pragma once
// A box that counts down the seconds before something happens, with a
// Cancel button: the user at the computer can still say no.
#include <windows.h>

#include <functional>
#include <string>

namespace tavi::ui {

struct Countdown {
  std::wstring caption;
  int seconds = 60;
  unsigned tickMs = 1000;  // how long each of those seconds lasts
  std::function<std::wstring(int secondsLeft)> text;
};

// Shows the box, modal to `owner`, until the count has run out (true) or the
// user cancelled it (false). A box that cannot be shown counts as cancelled.
bool RunCountdownBox(HWND owner, const Countdown& countdown);

}  // namespace tavi::ui

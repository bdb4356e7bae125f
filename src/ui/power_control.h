#pragma once
// The seam between the window and the system's power: the window is given
// one and asks it to sleep or shut down once a batch is done. The program's
// own does exactly that; a test gives one that only notes what was asked.
#include <memory>
#include <string>

#include "ui/when_done.h"

namespace tavi::ui {

class PowerControl {
 public:
  virtual ~PowerControl() = default;
  // Empty when the system took the request, else why it refused.
  virtual std::wstring Apply(PowerAction action) = 0;
  // How long a second of the countdown before the action lasts: a real
  // second, unless a test hurries it.
  virtual unsigned CountdownTickMs() const { return 1000; }
};

// Sleeps through SetSuspendState; shuts down through ExitWindowsEx as a
// planned shutdown that asks every program to close and forces none.
std::unique_ptr<PowerControl> MakeSystemPowerControl();

}  // namespace tavi::ui

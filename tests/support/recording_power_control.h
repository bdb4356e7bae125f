#pragma once
// A power control that notes what the window asks of it and asks the system
// nothing; its countdown runs at 100 ticks a second.
#include <vector>

#include "ui/power_control.h"

namespace tavi::test {

class RecordingPowerControl : public ui::PowerControl {
 public:
  std::wstring Apply(PowerAction action) override {
    asked.push_back(action);
    return refusal;
  }
  unsigned CountdownTickMs() const override { return 10; }

  std::vector<PowerAction> asked;
  std::wstring refusal;  // what the system says, empty when it takes the request
};

}  // namespace tavi::test

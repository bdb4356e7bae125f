#pragma once
// The program from its start to its end, given what it asks of the
// computer's power when a batch is done.
#include "ui/power_control.h"

namespace tavi {

// One copy per logon session, one window, one message loop; the exit code.
int RunProgram(ui::PowerControl& power);

}  // namespace tavi

// Program entry: the program with the system's own power control.
#include <windows.h>

#include "app/program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::unique_ptr<tavi::ui::PowerControl> power = tavi::ui::MakeSystemPowerControl();
  return tavi::RunProgram(*power);
}

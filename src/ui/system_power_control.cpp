/*
 * Carries out the chosen power action through Windows and returns an empty string on success, or
 * the system's reason for a failure. Sleeping is requested directly; any other action shuts down,
 * after the privilege for it is switched on.
 */
#include <windows.h>
#include <powrprof.h>

#include "base/system_error_text.h"
#include "base/unique_handle.h"
#include "ui/power_control.h"

namespace tavi::ui {

namespace {

// Shutting down is a privilege that a process holds but has to switch on.
// Where it cannot, the shutdown itself says why.
void EnableShutdownPrivilege() {
  HANDLE opened = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &opened)) return;
  const UniqueHandle token(opened);
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  // The privilege's identifier can differ between systems and restarts, so it is looked up by
  // name; without it nothing is adjusted.
  if (LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid))
    AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
}

class SystemPowerControl : public PowerControl {
 public:
  std::wstring Apply(PowerAction action) override {
    if (action == PowerAction::kSleep) {
      // The first FALSE asks for sleep instead of hibernation.
      if (SetSuspendState(FALSE, FALSE, FALSE)) return {};
      return SystemErrorReason(GetLastError());
    }
    EnableShutdownPrivilege();
    // Success means only that the shutdown has begun: the call returns while the program is still
    // running.
    if (ExitWindowsEx(EWX_SHUTDOWN | EWX_POWEROFF, SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_MINOR_MAINTENANCE |
                                                       SHTDN_REASON_FLAG_PLANNED))
      return {};
    return SystemErrorReason(GetLastError());
  }
};

}  // namespace

std::unique_ptr<PowerControl> MakeSystemPowerControl() { return std::make_unique<SystemPowerControl>(); }

}  // namespace tavi::ui

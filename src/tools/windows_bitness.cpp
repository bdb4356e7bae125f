#include "tools/windows_bitness.h"

#include <windows.h>

namespace tavi {

bool IsWindows64() {
#if defined(_WIN64)
  // A 64-bit process runs only on 64-bit Windows.
  return true;
#else
  using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
  BOOL wow64 = FALSE;
  const auto isWow64Process = reinterpret_cast<IsWow64ProcessFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
  if (isWow64Process) isWow64Process(GetCurrentProcess(), &wow64);
  return wow64 != FALSE;
#endif
}

}  // namespace tavi

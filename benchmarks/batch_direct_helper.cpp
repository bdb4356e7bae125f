// The direct side of the batch overhead benchmark. It is a window-subsystem
// program without a console, started the way the benchmark starts the
// program, so the tools it runs get their consoles and standard handles as the
// program's do. Its exit code is the milliseconds the work took.
//   tavi_batch_direct_helper.exe <base folder>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "batch_work.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const DWORD result = argv && argc == 2 ? tavi::bench::DirectBatchMilliseconds(argv[1]) : static_cast<DWORD>(-1);
  LocalFree(argv);
  return static_cast<int>(result);
}

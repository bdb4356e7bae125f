/*
 * Asks the system for the running program's path, retrying with a larger buffer until the whole
 * path fits.
 */
#include <windows.h>

#include "base/executable_folder.h"
#include "base/text_of_any_length.h"

namespace tavi {

std::wstring RunningExecutablePath() {
  return TextOfAnyLength([](wchar_t* buffer, DWORD capacity) { return GetModuleFileNameW(nullptr, buffer, capacity); });
}

std::wstring RunningExecutableFolder() { return ExecutableFolder(RunningExecutablePath()); }

}  // namespace tavi

#include <windows.h>

#include "base/executable_folder.h"

namespace tavi {

std::wstring RunningExecutableFolder() {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return ExecutableFolder(path);
}

}  // namespace tavi

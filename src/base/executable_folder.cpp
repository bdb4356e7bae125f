/*
 * Cuts a path after its last backslash, so a file name can be appended directly.
 */
#include "base/executable_folder.h"

namespace tavi {

std::wstring ExecutableFolder(const std::wstring& executablePath) {
  const auto slash = executablePath.rfind(L'\\');
  return slash == std::wstring::npos ? std::wstring() : executablePath.substr(0, slash + 1);
}

}  // namespace tavi

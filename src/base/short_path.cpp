#include "base/short_path.h"

#include <windows.h>

#include "base/text_of_any_length.h"

namespace tavi {

std::wstring PathWithinMaxPath(const std::wstring& path) {
  if (path.size() < MAX_PATH) return path;
  const auto slash = path.rfind(L'\\');
  if (slash == std::wstring::npos) return path;
  const std::wstring folder = path.substr(0, slash);
  const std::wstring shortFolder = TextOfAnyLength(
      [&](wchar_t* buffer, DWORD capacity) { return GetShortPathNameW(folder.c_str(), buffer, capacity); });
  return shortFolder.empty() ? path : shortFolder + path.substr(slash);
}

}  // namespace tavi

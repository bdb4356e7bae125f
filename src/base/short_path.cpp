/*
 * Swaps a folder for its 8.3 form when a path is too long, and falls back to the original when
 * that yields nothing.
 */
#include "base/short_path.h"

#include <windows.h>

#include "base/text_of_any_length.h"

namespace tavi {

namespace {

std::wstring ShortForm(const std::wstring& path) {
  return TextOfAnyLength(
      [&](wchar_t* buffer, DWORD capacity) { return GetShortPathNameW(path.c_str(), buffer, capacity); });
}

}  // namespace

std::wstring PathWithinMaxPath(const std::wstring& path) {
  // MAX_PATH counts the closing null, so 259 characters still fit.
  if (path.size() < MAX_PATH) return path;
  const auto slash = path.rfind(L'\\');
  if (slash == std::wstring::npos) return path;
  const std::wstring shortFolder = ShortForm(path.substr(0, slash));
  return shortFolder.empty() ? path : shortFolder + path.substr(slash);
}

std::wstring WorkingFolderWithinMaxPath(const std::wstring& folder) {
  // One less than above: 258 characters plus the backslash make 259.
  if (folder.size() < MAX_PATH - 1) return folder;
  const std::wstring shortFolder = ShortForm(folder);
  return shortFolder.empty() ? folder : shortFolder;
}

}  // namespace tavi

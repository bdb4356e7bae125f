/*
 * Looks up a file's attributes by name and turns them into a size and write time.
 */
#include "base/file_status.h"

namespace tavi {

std::optional<FileStatus> StatusOfFile(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes)) return std::nullopt;
  if (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
  // Widened before the shift, or the high half would be lost: high 1 and low 5 make 4294967301.
  return FileStatus{(static_cast<std::uint64_t>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow,
                    attributes.ftLastWriteTime};
}

}  // namespace tavi

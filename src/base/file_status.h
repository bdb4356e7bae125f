#pragma once
// What the system says of a file without opening it: its size and its last
// write (Win32 only).
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tavi {

struct FileStatus {
  std::uint64_t size = 0;
  FILETIME lastWrite{};
};

// Nothing for a folder, or for a name the system cannot look up.
std::optional<FileStatus> StatusOfFile(const std::wstring& path);

}  // namespace tavi

#pragma once
// Paths for the system calls that still take at most MAX_PATH characters
// (the profile functions, the media player), however deep the program's
// folder lies (Win32 only).
#include <string>

namespace tavi {

// `path` itself when it is short enough; otherwise the same file named
// through the short (8.3) form of its folder, which must exist. The file
// itself need not exist yet. Unchanged when the volume keeps no short names:
// the call then fails as it would have.
std::wstring PathWithinMaxPath(const std::wstring& path);

}  // namespace tavi

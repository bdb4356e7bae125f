#pragma once
// Paths for the system calls that still take at most MAX_PATH characters
// (the profile functions, a working directory), however deep the program's
// folder lies (Win32 only).
#include <string>

namespace tavi {

// `path` itself when it is short enough; otherwise the same file named
// through the short (8.3) form of its folder, which must exist. The file
// itself need not exist yet. Unchanged when the volume keeps no short names:
// the call then fails as it would have.
std::wstring PathWithinMaxPath(const std::wstring& path);

// `folder` itself when the system takes it as a working directory (with room
// for its closing backslash); otherwise its short (8.3) form, which may still
// be too long. The folder must exist.
std::wstring WorkingFolderWithinMaxPath(const std::wstring& folder);

}  // namespace tavi

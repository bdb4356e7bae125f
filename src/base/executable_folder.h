#pragma once
// The folder of an executable, where the program finds what ships beside it.
#include <string>

namespace tavi {

// The folder part of an executable's full path, up to and including the last
// backslash (empty when there is none).
std::wstring ExecutableFolder(const std::wstring& executablePath);

// The running program's full path, however long (Win32 only).
std::wstring RunningExecutablePath();
// The running program's own folder, ending in "\" (Win32 only).
std::wstring RunningExecutableFolder();

}  // namespace tavi

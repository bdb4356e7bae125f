#pragma once
// Keeps the profile reader away from settings files it cannot read: checked
// before every load, so start-up neither hangs on nor rewrites such a file
// (Win32 only).
#include <string>

#include "settings/settings_file_text.h"

namespace tavi {

// A file that is missing or cannot be opened counts as readable: the profile
// functions deal with it as they always have.
SettingsFileState StateOfSettingsFile(const std::wstring& path);

// For the program's own settings file. An unreadable one is moved to the
// first free SetAsideName (never over an existing file), so that the next
// load writes the defaults into a new one; returns the box's text then, and
// nothing when the file was readable. Throws AppError when it cannot be moved.
std::wstring SetAsideUnreadableSettings(const std::wstring& path);

// For a settings file that is the user's (the emulator's): throws AppError
// when it is unreadable, before anything reads or writes it.
void RequireReadableSettings(const std::wstring& path);

}  // namespace tavi
